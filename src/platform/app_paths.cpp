/*
 * Builds paths from Qt's standard locations and from data folders fixed at build time. The
 * per-user paths depend on the application's names, so those must be set before the first call.
 */
#include "platform/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace merxly::platform::AppPaths {

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString cacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString configFile(const QString& name) {
    return QDir(configFolder()).filePath(name);
}

namespace {

// The first of the resource places that holds name as a folder (or a file).
QString findResource(const QString& name, bool folder) {
    const QString candidates[] = {
        configFile(name),
        QDir(QStringLiteral(MERXLY_DATA_DIR)).filePath(name),
        QDir(QStringLiteral(MERXLY_BUILD_DATA_DIR)).filePath(name),
        QDir(QStringLiteral(MERXLY_BUILD_GENERATED_DATA_DIR)).filePath(name),
    };
    for (const QString& candidate : candidates) {
        const QFileInfo found(candidate);
        // A candidate of the wrong kind is passed over: a plain file called "frames" in the
        // per-user folder does not hide an installed "frames" folder.
        if (folder ? found.isDir() : found.isFile())
            return candidate;
    }
    return {};
}

} // namespace

QString resourceFolder(const QString& name) {
    return findResource(name, true);
}

QString resourceFile(const QString& name) {
    return findResource(name, false);
}

QString defaultFolder() {
    return QDir::homePath();
}

bool ensureConfigFolder() {
    // mkpath also makes missing parents and succeeds when the folder is already there, so repeated
    // calls are harmless.
    return QDir().mkpath(configFolder());
}

} // namespace merxly::platform::AppPaths
