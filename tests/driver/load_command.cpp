/*
 * Registers the load command, which parses its arguments, loads the named files into one project
 * and emits that project's text. A failing step ends the run with its own exit code, so text is
 * emitted only after loadProjects has returned 0.
 */
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "platform/file_io.h"

#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;

namespace merxly::driver {
namespace {

int loadUsage() {
    std::fprintf(stderr,
                 "usage: merxly-driver load FILE... [--save-as OUT] [--image-folder DIR]...\n"
                 "Loads each project file in turn into a freshly started project, merging as\n"
                 "the Load command does, then writes the project text to OUT (standard output\n"
                 "without --save-as). Each --image-folder answers one question of the\n"
                 "missing-image search, in order; unanswered questions cancel the load.\n");
    return 2;
}

const RegisterCommand loadCommand(QStringLiteral("load"), [](const QStringList& arguments) {
    const auto parsed = parseLoadArguments(arguments, true);
    // An empty file list is refused just like arguments that do not parse; both give exit code 2.
    if (!parsed || parsed->files.isEmpty())
        return loadUsage();
    Project project;
    ProjectDocument document(project);
    if (const int code = loadProjects(document, *parsed))
        return code;
    return emitProjectText(document, *parsed);
});

} // namespace
} // namespace merxly::driver
