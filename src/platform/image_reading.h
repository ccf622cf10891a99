#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>

namespace merxly::platform {

// The most memory one decoded picture may take, in megabytes. A 150-megapixel
// photo decodes to about 600; a picture declaring more is refused before a
// byte of it is decoded.
inline constexpr int kPictureLimitMb = 768;

// The one set-up of picture reading for every program that reads pictures
// (the application, the test driver and the test mains): Qt's own
// per-picture allocation limit is set to kPictureLimitMb.
void configureImageReading();

// Bytes a picture of `width` x `height` takes decoded at `bitsPerPixel`;
// passes the limit whenever it is larger than pictureLimitBytes().
std::int64_t decodedBytes(std::int64_t width, std::int64_t height, int bitsPerPixel = 32);
std::int64_t pictureLimitBytes();

// Opens a picture file for reading, without ever blocking: a named pipe,
// device or socket put where the picture was is refused, as is anything that
// is not a regular file at the moment it is opened (the check is made on the
// opened descriptor, so a file swapped after the check is never read). On
// failure `reason` says why, in the system's words.
bool openPictureFile(QFile& file, const QString& path, QString& reason);

// The picture in a file as it is meant to be seen: turned upright as its
// EXIF orientation says (a product's own rotation turns it further, and is
// applied by the caller). The format is taken from the file's contents when
// its extension misleads. A null image when the file cannot be read as a
// picture, is not a regular file, or is larger than the limit.
QImage readPicture(const QString& path);

} // namespace merxly::platform
