#include "platform/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace merxly::platform::AppPaths {

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString configFile(const QString& name) {
    return QDir(configFolder()).filePath(name);
}

QString resourceFolder(const QString& name) {
    const QString candidates[] = {
        configFile(name),
        QDir(QStringLiteral(MERXLY_DATA_DIR)).filePath(name),
        QDir(QStringLiteral(MERXLY_BUILD_DATA_DIR)).filePath(name),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

QString defaultFolder() {
    return QDir::homePath();
}

bool ensureConfigFolder() {
    return QDir().mkpath(configFolder());
}

} // namespace merxly::platform::AppPaths
