#pragma once

#include "model/project.h"
#include "platform/user_interaction.h"

#include <QString>

namespace merxly::driver {

// Reads a project file into the project for the commands that need one.
// Reading project files is not part of this build yet: the stub says so and
// fails. Replace its body with the project file reader when it is there.
inline bool loadProjectForDriver(const QString& path, Project& project) {
    Q_UNUSED(path);
    Q_UNUSED(project);
    platform::showMessage(QStringLiteral("project loading not available"));
    return false;
}

} // namespace merxly::driver
