/*
 * Checks the path's text first, then asks the disk only whether the parent is a folder.
 */
#include "platform/file_items.h"

#include <QDir>

namespace merxly::platform {

std::optional<QFileInfo> fileItemFromAbsolutePath(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const QFileInfo item(path);
    // "/tmp/" has an empty fileName().
    if (item.fileName().isEmpty() || !QFileInfo(item.absolutePath()).isDir())
        return std::nullopt;
    return item;
}

} // namespace merxly::platform
