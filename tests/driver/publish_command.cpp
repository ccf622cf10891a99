// merxly-driver publish FILE OUTDIR [--new]: reads the project file into a
// freshly started project and publishes it into OUTDIR ("Publish All", or
// "Publish New" with --new). Prints one line per category and the index
// files written; exit code 0 when the run finished without problems, 1
// otherwise, 2 on bad arguments.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "project/publish_run.h"

#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;

namespace merxly::driver {
namespace {

int publish(const QStringList& arguments) {
    QStringList positional = arguments;
    const bool onlyChanged = positional.removeAll(QStringLiteral("--new")) > 0;
    if (positional.size() != 2 || positional.at(0).startsWith(u"--") ||
        positional.at(1).startsWith(u"--")) {
        std::fprintf(stderr, "usage: merxly-driver publish FILE OUTDIR [--new]\n");
        return 2;
    }
    Project project;
    ProjectDocument document(project);
    LoadArguments load;
    load.files = {positional.at(0)};
    if (const int code = loadProjects(document, load))
        return code;
    // The output folder given here replaces the project's own.
    project.settings.set(keys::Main2::outputfolderText, positional.at(1));

    project::PublishOptions options;
    options.onlyChanged = onlyChanged;
    options.refreshDederXml = [&document](const QString&) {
        return document.saveProjectFile(true);
    };
    const project::PublishResult result =
        project::PublishSite(project, options, platform::noProgress());

    const std::pair<const QList<int>*, const char*> groups[] = {
        {&result.written, "written"},
        {&result.failed, "failed"},
        {&result.skippedLocked, "locked"},
        {&result.skippedUnchanged, "unchanged"},
    };
    for (const auto& [positions, label] : groups) {
        for (const int position : *positions)
            std::printf("cat%d %s\n", position, label);
    }
    if (result.dederXmlRefreshed)
        std::printf("project copy refreshed\n");
    if (!result.indexPage.isEmpty())
        std::printf("index %s\n", qUtf8Printable(result.indexPage));
    if (!result.searchList.isEmpty())
        std::printf("search %s\n", qUtf8Printable(result.searchList));
    return result.finished() && result.problems.isEmpty() ? 0 : 1;
}

const RegisterCommand publishCommand(QStringLiteral("publish"), publish);

} // namespace
} // namespace merxly::driver
