// merxly-driver: runs the headless core from the command line so that
// end-to-end tests can load, save and publish projects. Messages meant for
// the user go to standard error.
#include "platform/application_identity.h"
#include "platform/scripted_interaction.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using Command = std::function<int(const QStringList& arguments)>;

int printVersion(const QStringList&) {
    std::printf("%s\n", qUtf8Printable(merxly::platform::versionText()));
    return 0;
}

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table{
        {QStringLiteral("version"), printVersion},
    };
    return table;
}

int usage() {
    std::fprintf(stderr, "usage: merxly-driver COMMAND [ARGUMENTS]\ncommands:");
    for (const auto& [name, command] : commands())
        std::fprintf(stderr, " %s", qUtf8Printable(name));
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    merxly::platform::setApplicationIdentity();

    merxly::platform::ScriptedInteraction interaction;
    interaction.echoToStandardError = true;
    const merxly::platform::ScopedInteraction installed(interaction);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const auto command = commands().find(arguments.takeFirst());
    if (command == commands().end())
        return usage();
    return command->second(arguments);
}
