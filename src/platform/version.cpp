/*
 * Builds the version text from numbers, by default those of the build. Release 1.2.3 gives "1.2.3
 * " with its closing space; stage 2 with nonRelease 4 gives "1.2.3  Beta 4" with two spaces.
 */
#include "platform/version.h"

#include "build_version.h"

namespace merxly::platform {

QString versionText(int major, int minor, int fix, int stage, int nonRelease) {
    QString suffix;
    if (stage == 1)
        suffix = QStringLiteral(" Alpha ") + QString::number(nonRelease);
    else if (stage == 2)
        suffix = QStringLiteral(" Beta ") + QString::number(nonRelease);
    return QString::number(major) + u'.' + QString::number(minor) + u'.' + QString::number(fix) +
           u' ' + suffix;
}

QString versionText() {
    return versionText(build::kVersionMajor, build::kVersionMinor, build::kVersionPatch,
                       build::kStage, build::kNonReleaseVersion);
}

} // namespace merxly::platform
