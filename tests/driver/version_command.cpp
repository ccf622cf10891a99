/*
 * Registers a command that prints the platform's version text on one line, ignores its arguments
 * and returns 0.
 */
#include "driver/driver_command.h"
#include "platform/version.h"

#include <cstdio>

namespace merxly::driver {
namespace {

const RegisterCommand versionCommand(QStringLiteral("version"), [](const QStringList&) {
    std::printf("%s\n", qUtf8Printable(platform::versionText()));
    return 0;
});

} // namespace
} // namespace merxly::driver
