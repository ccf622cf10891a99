#pragma once

// What the commands that write a piece of a site share: their command line
// "PROJECT|- OUTDIR [--set NAME=VALUE]... [OPTION VALUE]..." and the page
// frame of the built-in template.
#include "driver/project_loading.h"
#include "driver/setting_override.h"
#include "site/pages/page_frame.h"

#include <QHash>
#include <QStringList>

namespace merxly::driver {

struct SiteArguments {
    QString outDir;
    // The command's own options by name ("--category"), with their values.
    QHash<QString, QString> options;
};

// Loads the project (factory settings for "-"), lays every --set over its
// settings and collects the options named in `ownOptions`. Returns the exit
// code: 2 for a malformed line (after printing `usage`), 1 when loading
// failed, 0 when the command may go on.
inline int readSiteArguments(const QStringList& arguments, model::ProjectDocument& document,
                             const QStringList& ownOptions, const char* usage,
                             SiteArguments& parsed) {
    const auto malformed = [usage] {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    };
    if (arguments.size() < 2 || arguments.at(1).startsWith(u"--"))
        return malformed();
    if (const int code = loadProjectArgument(document, arguments.at(0)))
        return code;
    parsed.outDir = arguments.at(1);
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        if (i + 1 >= arguments.size())
            return malformed();
        const QString& value = arguments.at(i + 1);
        if (option == u"--set") {
            if (!applySettingOverride(document.project().settings, value))
                return 2;
        } else if (ownOptions.contains(option)) {
            parsed.options.insert(option, value);
        } else {
            return malformed();
        }
    }
    return 0;
}

// The page frame of the built-in template, with the body tag a publish run
// saves before it writes any page. Defined in site_command.cpp, so that the
// commands that call it do not compile again when an output setting changes.
site::pages::PageFrame builtInFrame(settings::Settings& settings);

} // namespace merxly::driver
