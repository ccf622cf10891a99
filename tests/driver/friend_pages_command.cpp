// merxly-driver friend-pages PROJECT|- OUTDIR [--set NAME=VALUE]...: writes
// the pages a shopper sends data to as a published site holds them: the
// e-mail-a-friend pages into OUTDIR/cat0/pages, the search page into
// OUTDIR/cat0 and the project's search list at the root. Prints the path of
// each file written.
#include "driver/driver_command.h"
#include "driver/site_command.h"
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

int friendPages(const QStringList& arguments) {
    Project project;
    ProjectDocument document(project);
    SiteArguments parsed;
    if (const int code = readSiteArguments(
            arguments, document, {},
            "merxly-driver friend-pages PROJECT|- OUTDIR [--set NAME=VALUE]...", parsed))
        return code;
    Settings& settings = project.settings;
    const site::pages::PageFrame frame = builtInFrame(settings);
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
        parsed.outDir, files, [](const auto& file) { return file.first; },
        [](const auto& file) { return file.second.toUtf8(); });
}

const RegisterCommand friendPagesCommand(QStringLiteral("friend-pages"), friendPages);

} // namespace
} // namespace merxly::driver
