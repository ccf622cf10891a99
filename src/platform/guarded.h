#pragma once

#include "platform/user_interaction.h"

#include <QString>

namespace merxly::platform {

// Runs a command at the boundary where the user started it; a run-time error
// ends the command with its own message (none when the message is empty)
// and the failed result. The one such wrapper: the commands of the menus and
// toolbar, and the project file commands and their section writers, whose
// messages name them.
template <typename Result, typename Command>
Result guarded(const QString& message, Result failed, Command command) {
    try {
        return command();
    } catch (...) {
        if (!message.isEmpty())
            showMessage(message);
        return failed;
    }
}

} // namespace merxly::platform
