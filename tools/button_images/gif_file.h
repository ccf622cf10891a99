#pragma once

#include <QImage>
#include <QString>

namespace merxly::tools {

// Writes the picture as a GIF89a file with at most 256 colours; pixels that
// are fully transparent share one transparent palette entry. False, with
// the reason in error, when the file cannot be written or the picture holds
// too many colours to keep them exactly.
bool writeGif(const QImage& picture, const QString& path, QString& error);

} // namespace merxly::tools
