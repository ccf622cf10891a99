#include "platform/image_reading.h"

#include <QImageReader>

namespace merxly::platform {
namespace {

// Megabytes; a 100-megapixel photo decodes to about 400.
constexpr int kAllocationLimitMb = 1024;

QImage readWith(const QString& path, bool decideFromContent) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(decideFromContent);
    return reader.read();
}

} // namespace

void configureImageReading() {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
}

QImage readPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    QImage picture = readWith(path, false);
    if (picture.isNull())
        picture = readWith(path, true);
    return picture;
}

} // namespace merxly::platform
