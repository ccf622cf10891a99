// merxly-driver order-scripts PROJECT|- OUTDIR [--set NAME=VALUE]...
//   [--category FOLDER]: writes the order scripts of the chosen order method
// into OUTDIR as a published site holds them (the category's scripts in
// FOLDER, "cat0" by default; the counters at the root). The settings are the
// factory ones ("-") or the project file's, with the given ones laid over
// (values as the project file writes them). The page is cut from the
// built-in template. Prints the path of each file written.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "driver/setting_override.h"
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

int usage() {
    std::fprintf(stderr,
                 "usage: merxly-driver order-scripts PROJECT|- OUTDIR [--set NAME=VALUE]... "
                 "[--category FOLDER]\n");
    return 2;
}

int orderScripts(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments.at(1).startsWith(u"--"))
        return usage();
    Project project;
    ProjectDocument document(project);
    if (const int code = loadProjectArgument(document, arguments.at(0)))
        return code;
    Settings& settings = project.settings;
    QString category = QStringLiteral("cat0");
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (i + 1 >= arguments.size())
            return usage();
        const QString value = arguments.at(++i);
        if (option == u"--set") {
            if (!applySettingOverride(settings, value))
                return 2;
        } else if (option == u"--category") {
            category = value;
        } else {
            return usage();
        }
    }
    const site::pages::TemplatePieces pieces =
        site::pages::cutTemplate(site::pages::builtInTemplate());
    if (settings.get(keys::prefs::bodyField).isEmpty())
        settings.set(keys::prefs::bodyField, QStringLiteral("<body>"));

    const auto files = site::scripts::orderScriptFiles(
        site::scripts::readOrderScriptSettings(settings,
                                               site::pages::buildPageFrame(settings, pieces).frame),
        category);
    return writeSiteFiles(
        arguments.at(1), files, [](const auto& file) { return file.path; },
        [](const auto& file) { return file.bytes; });
}

const RegisterCommand orderScriptsCommand(QStringLiteral("order-scripts"), orderScripts);

} // namespace
} // namespace merxly::driver
