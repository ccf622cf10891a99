#include "project/site_template.h"

#include "platform/file_io.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"

#include <QFileInfo>

using merxly::settings::Settings;

namespace merxly::project {
namespace {

// Far above any page template; the project names the file, and a device
// such as /dev/zero must not be read into memory.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;

} // namespace

SiteTemplate cutSiteTemplate(const Settings& settings) {
    if (settings.get(keys::prefs::BasicBox))
        return {site::pages::cutTemplate(site::pages::builtInTemplate()), {}};
    QString text;
    // A path naming nothing gives no template, which the check below
    // reports; one naming something unreadable is an error of its own.
    const QString path = settings.get(keys::prefs::CustomPathField);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const platform::ReadResult read = platform::readNamedFile(path, kMaxTemplateBytes);
        if (!read.bytes) {
            return {{},
                    QStringLiteral("An Error occured in Load Custom: ") + path +
                        QStringLiteral(" could not be read: ") + read.error + u'.'};
        }
        text = site::pages::userTemplateForPages(platform::decodeText(*read.bytes));
    }
    SiteTemplate result{site::pages::cutTemplate(text), {}};
    if (result.pieces.lacksMarkers()) {
        result.problem = site::pages::missingMarkersMessage();
        result.builtInNext = true;
    }
    return result;
}

void keepBuiltInTemplate(Settings& settings) {
    // Seen by the user, who was told to insert the markers and try again:
    // the options window then shows the built-in template chosen, and the
    // project keeps it.
    settings.set(keys::prefs::CustomPathField, QString());
    settings.set(keys::prefs::BasicBox, true);
}

SiteTemplate loadCustom(Settings& settings) {
    SiteTemplate cut = cutSiteTemplate(settings);
    if (cut.builtInNext)
        keepBuiltInTemplate(settings);
    return cut;
}

} // namespace merxly::project
