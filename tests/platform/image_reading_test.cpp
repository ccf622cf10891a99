#include "platform/image_reading.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace merxly::platform {
namespace {

// Previews show a photo as a browser does: turned by its EXIF orientation.
TEST(ImageReading, APictureIsReadUprightByItsExifOrientation) {
    QTemporaryDir dir;
    const QByteArray jpeg = test::encoded(test::redCornerPicture({400, 300}), "JPG", 95);
    const QString path = dir.filePath("turned.png"); // the extension misleads
    test::writeBytes(path, test::withExifOrientation(jpeg, 6));

    const QImage picture = readPicture(path);
    ASSERT_EQ(picture.size(), QSize(300, 400));
    EXPECT_TRUE(test::isRed(picture.pixel(225, 50)));
    EXPECT_TRUE(test::isBlue(picture.pixel(75, 50)));
    EXPECT_TRUE(readPicture(dir.filePath("missing.jpg")).isNull());
}

} // namespace
} // namespace merxly::platform
