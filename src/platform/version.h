#pragma once

#include <QString>

namespace merxly::platform {

// The version text shown to the user and sent with the update check:
// "major.minor.fix " followed by " Alpha n" or " Beta n" for a pre-release.
QString versionText();
// The same text for a given build, so every stage can be checked.
QString versionText(int major, int minor, int fix, int stage, int nonRelease);

} // namespace merxly::platform
