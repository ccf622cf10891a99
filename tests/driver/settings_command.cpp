/*
 * Loads project files and dumps the registered settings as escaped name=value lines. The arguments
 * are parsed, the loader fills a Project through its document, and the settings are read back in
 * registry order. A malformed line ends with the usage text and code 2, a failed load with the
 * loader's own code, both before the first setting is printed.
 */
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "settings/settings_registry.h"

#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::PropertyDecl;
using merxly::settings::SettingsRegistry;

namespace merxly::driver {
namespace {

int settingsUsage() {
    std::fprintf(stderr,
                 "usage: merxly-driver settings [FILE...] [--image-folder DIR]...\n"
                 "Loads the project files as \"load\" does, then prints every setting as\n"
                 "name=value, one a line, in the order of the settings table: the application\n"
                 "part's elements, the shopping-cart part's, then the settings no element\n"
                 "carries. Values are written as the project file holds them, with a\n"
                 "backslash written \\\\, a carriage return \\r and a line feed \\n, so that\n"
                 "every setting stays on one line.\n");
    return 2;
}

// Escapes the backslash along with the two line breaks, which keeps the output reversible: a real
// line feed becomes \n, while a backslash followed by the letter n becomes \\n.
QString visible(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else
            text += c;
    }
    return text;
}

const RegisterCommand settingsCommand(QStringLiteral("settings"), [](const QStringList& arguments) {
    const auto parsed = parseLoadArguments(arguments, false);
    if (!parsed)
        return settingsUsage();
    Project project;
    // Loading goes through the document, but the loop below reads the project itself, which is
    // declared first so that it outlives the document.
    ProjectDocument document(project);
    if (const int code = loadProjects(document, *parsed))
        return code;
    // The registry lists the element tables' properties in row order, then
    // the declared ones, each once.
    for (const PropertyDecl& property : SettingsRegistry::instance().properties()) {
        std::printf("%s=%s\n", qUtf8Printable(property.key),
                    qUtf8Printable(visible(project.settings.encoded(property.key))));
    }
    return 0;
});

} // namespace
} // namespace merxly::driver
