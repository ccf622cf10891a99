/*
 * Builds the page frame of the built-in template; an empty body setting is first given a plain
 * tag, which stays in the caller's settings afterwards.
 */
#include "driver/site_command.h"
#include "settings/keys/application/output.h"
#include "site/pages/page_template.h"

namespace merxly::driver {

site::pages::PageFrame builtInFrame(settings::Settings& settings) {
    if (settings.get(keys::prefs::bodyField).isEmpty())
        settings.set(keys::prefs::bodyField, QStringLiteral("<body>"));
    return site::pages::buildPageFrame(settings,
                                       site::pages::cutTemplate(site::pages::builtInTemplate()))
        .frame;
}

} // namespace merxly::driver
