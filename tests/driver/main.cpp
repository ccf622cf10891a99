// merxly-driver: runs the headless core from the command line so that
// end-to-end tests can load, save and publish projects.
#include "driver/driver_command.h"
#include "platform/application_identity.h"
#include "platform/image_reading.h"
#include "platform/scripted_interaction.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

namespace merxly::driver {

// The table is built on the first call, so static objects in other source files can use it before
// main starts, whatever their initialization order.
std::map<QString, Command>& commandTable() {
    static std::map<QString, Command> table;
    return table;
}

} // namespace merxly::driver

namespace {

int usage() {
    std::fprintf(stderr, "usage: merxly-driver COMMAND [ARGUMENTS]\ncommands:");
    for (const auto& entry : merxly::driver::commandTable())
        std::fprintf(stderr, " %s", qUtf8Printable(entry.first));
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must come before the application object, whose constructor picks the platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    merxly::platform::setApplicationIdentity();
    merxly::platform::configureImageReading();

    merxly::platform::ScriptedInteraction interaction;
    interaction.echoToStandardError = true;
    // Declared after interaction, so it is destroyed first and never outlives the object it was
    // given.
    const merxly::platform::ScopedInteraction installed(interaction);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const auto& table = merxly::driver::commandTable();
    // takeFirst also removes the name, so for "load a b" the handler receives only a and b.
    const auto command = table.find(arguments.takeFirst());
    if (command == table.end())
        return usage();
    return command->second(arguments);
}
