// merxly-driver friend-pages PROJECT|- OUTDIR [--set NAME=VALUE]...: writes
// the pages a shopper sends data to as a published site holds them: the
// e-mail-a-friend pages into OUTDIR/cat0/pages, the search page into
// OUTDIR/cat0 and the project's search list at the root. Prints the path of
// each file written.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "driver/setting_override.h"
#include "driver/site_files.h"
#include "site/output/site_output.h"
#include "site/pages/email_friend.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"
#include "site/pages/search_page.h"
#include "site/scripts/search_list.h"

#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::Settings;

namespace merxly::driver {
namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: merxly-driver friend-pages PROJECT|- OUTDIR [--set NAME=VALUE]...\n");
    return 2;
}

int friendPages(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments.at(1).startsWith(u"--"))
        return usage();
    Project project;
    ProjectDocument document(project);
    if (const int code = loadProjectArgument(document, arguments.at(0)))
        return code;
    Settings& settings = project.settings;
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        if (arguments.at(i) != u"--set" || i + 1 >= arguments.size())
            return usage();
        if (!applySettingOverride(settings, arguments.at(i + 1)))
            return 2;
    }
    const site::pages::TemplatePieces pieces =
        site::pages::cutTemplate(site::pages::builtInTemplate());
    if (settings.get(keys::prefs::bodyField).isEmpty())
        settings.set(keys::prefs::bodyField, QStringLiteral("<body>"));

    const site::pages::PageFrame frame = site::pages::buildPageFrame(settings, pieces).frame;
    QList<std::pair<QString, QString>> files = {
        {QStringLiteral("cat0/pages/EmailMe.php"), site::pages::emailMePage(settings, frame, {})},
        {QStringLiteral("cat0/pages/SentMe.php"), site::pages::sentMePage(settings, frame)},
        {site::scripts::fileName(), site::scripts::JSCreateSearchList(project)},
    };
    const site::pages::SearchPage search = site::pages::CreateSearchPage(settings, frame);
    if (search.problem) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(search.problem->text));
        return 1;
    }
    files.append({QStringLiteral("cat0/") + site::pages::searchPageName(frame), search.text});
    return writeSiteFiles(
        arguments.at(1), files, [](const auto& file) { return file.first; },
        [](const auto& file) { return file.second.toUtf8(); });
}

const RegisterCommand friendPagesCommand(QStringLiteral("friend-pages"), friendPages);

} // namespace
} // namespace merxly::driver
