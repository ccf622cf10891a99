#pragma once

#include <QImage>
#include <QString>

namespace merxly::platform {

// Raises the memory Qt allows one decoded picture to take, so that large
// camera photos load. Called once at start-up (and by the test mains).
void configureImageReading();

// The picture in a file as it is meant to be seen: turned upright as its
// EXIF orientation says (a product's own rotation turns it further, and is
// applied by the caller). The format is taken from the file's contents when
// its extension misleads. A null image when the file cannot be read as a
// picture.
QImage readPicture(const QString& path);

} // namespace merxly::platform
