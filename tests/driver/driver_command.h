#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace merxly::driver {

// One command of the test driver: gets the arguments after its name and
// returns the process exit code. Messages meant for the user go to standard
// error; results go to standard output.
using Command = std::function<int(const QStringList& arguments)>;

std::map<QString, Command>& commandTable();

// Registers a command at start-up: one per file, beside the code it drives.
struct RegisterCommand {
    RegisterCommand(const QString& name, Command command) {
        commandTable().emplace(name, std::move(command));
    }
};

} // namespace merxly::driver
