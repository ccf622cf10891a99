#pragma once

#include <QFileInfo>
#include <QString>
#include <optional>

namespace merxly::platform {

// The file item an absolute path names: an item whenever the folder that
// would hold it exists, also when the file itself does not; none for a
// relative path or a missing folder.
std::optional<QFileInfo> fileItemFromAbsolutePath(const QString& path);

} // namespace merxly::platform
