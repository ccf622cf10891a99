/*
 * Gives Qt the names from which QStandardPaths builds the per-user folders, so changing either one
 * moves where files are looked for.
 */
#include "platform/application_identity.h"

#include "platform/version.h"

#include <QCoreApplication>

namespace merxly::platform {

void setApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Merxly Labs"));
    QCoreApplication::setApplicationName(QStringLiteral("Merxly Professional"));
    QCoreApplication::setApplicationVersion(versionText().trimmed());
}

QString makerWebSite() {
    return QStringLiteral("https://merxly.example.com/");
}

} // namespace merxly::platform
