// merxly-driver order-scripts PROJECT|- OUTDIR [--set NAME=VALUE]...
//   [--category FOLDER]: writes the order scripts of the chosen order method
// into OUTDIR as a published site holds them (the category's scripts in
// FOLDER, "cat0" by default; the counters at the root). The settings are the
// factory ones ("-") or the project file's, with the given ones laid over
// (values as the project file writes them). The page is cut from the
// built-in template. Prints the path of each file written.
#include "driver/driver_command.h"
#include "driver/site_command.h"
#include "driver/site_files.h"
#include "site/output/site_output.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"
#include "site/scripts/order_files.h"

#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::Settings;

namespace merxly::driver {
namespace {

int orderScripts(const QStringList& arguments) {
    Project project;
    ProjectDocument document(project);
    SiteArguments parsed;
    if (const int code =
            readSiteArguments(arguments, document, {QStringLiteral("--category")},
                              "merxly-driver order-scripts PROJECT|- OUTDIR [--set NAME=VALUE]... "
                              "[--category FOLDER]",
                              parsed))
        return code;
    Settings& settings = project.settings;
    const QString category =
        parsed.options.value(QStringLiteral("--category"), QStringLiteral("cat0"));
    const site::pages::PageFrame frame = builtInFrame(settings);

    const auto files = site::scripts::orderScriptFiles(
        site::scripts::readOrderScriptSettings(settings, frame), category);
    return writeSiteFiles(
        parsed.outDir, files, [](const auto& file) { return file.path; },
        [](const auto& file) { return file.bytes; });
}

const RegisterCommand orderScriptsCommand(QStringLiteral("order-scripts"), orderScripts);

} // namespace
} // namespace merxly::driver
