#include "imaging/product_pictures.h"

#include "imaging/honest_pictures.h"
#include "imaging/lying_pictures.h"
#include "support/coded_pictures.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageWriter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace merxly::imaging {
namespace {

using test::decoded;
using test::encoded;

TEST(PictureSizes, ThumbnailAndScaledSizesFollowTheSettings) {
    struct Case {
        QSize picture;
        QString height;
        QSize thumbnail;
        QSize scaled;
    };
    const Case cases[] = {
        {{400, 300}, "100", {133, 100}, {133, 100}}, // 133.3 truncated
        {{1000, 750}, "600", {800, 600}, {800, 600}},
        {{80, 60}, "100", {80, 60}, {80, 60}}, // never enlarged
        {{300, 400}, "100", {75, 100}, {75, 100}},
        {{1001, 3}, "2", {667, 2}, {667, 2}}, // 667.33 and 2002 / 3
        {{400, 300}, " 125.9px", {166, 125}, {166, 125}},
        {{400, 300}, "", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thumbnailSize(c.picture, c.height), c.thumbnail)
            << c.height.toStdString() << " " << c.picture.width();
        EXPECT_EQ(scaledImageSize(c.picture, c.height), c.scaled)
            << c.height.toStdString() << " " << c.picture.width();
    }
}

TEST(PictureSizes, RotationCodesTurnOnlyFromOneToThree) {
    const std::pair<QString, Turn> cases[] = {
        {"0", Turn::None},  {"1", Turn::Clockwise},
        {"2", Turn::Half},  {"3", Turn::CounterClockwise},
        {"", Turn::None},   {"4", Turn::None},
        {" 1", Turn::None},
    };
    for (const auto& [code, turn] : cases)
        EXPECT_EQ(turnOf(code), turn) << code.toStdString();
}

// The full-size image as the site gets it: the JPEG made, or the bytes of
// the source that are copied.
QByteArray fullImage(const ProductPictures& made) {
    if (made.fullSize != ProductPictures::FullSize::Copy)
        return made.fullBytes;
    if (!made.copySource || !made.copySource->seek(0))
        return {};
    return made.copySource->readAll();
}

ImageOptions withThumbHeight() {
    ImageOptions options;
    options.thumbHeight = "100";
    return options;
}

// A source written into a temporary folder, worked on with factory settings
// unless a test changes them.
class ProductPicturesTest : public ::testing::Test {
protected:
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        test::writeBytes(path, bytes);
        return path;
    }
    ProductPictures make(const QString& path, const QString& rotation = "0",
                         const Watermark& watermark = noWatermark()) {
        return makeProductPictures(path, rotation, "photo.jpg", options, watermark);
    }

    QTemporaryDir dir;
    ImageOptions options = withThumbHeight();
};

TEST_F(ProductPicturesTest, AnUprightJpegIsCopiedAndItsThumbnailMade) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 92);
    const QString path = source("a.jpg", jpeg);
    const ProductPictures made = make(path);
    // Another picture takes the name before the copy is made: the copy is
    // still of the file the thumbnail shows.
    const QString other = source("other.jpg", encoded(test::detailedPicture({30, 20}), "JPG"));
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(other, path));

    EXPECT_EQ(made.fullSize, ProductPictures::FullSize::Copy);
    EXPECT_EQ(fullImage(made), jpeg);
    EXPECT_EQ(made.entry, ProductPictures::Entry::Sizes);
    EXPECT_EQ(made.pictureSize, QSize(400, 300));
    EXPECT_EQ(made.thumbnail, QSize(133, 100));
    QByteArray format;
    EXPECT_EQ(decoded(made.thumbnailBytes, &format).size(), QSize(133, 100));
    EXPECT_EQ(format, "jpeg");
    EXPECT_TRUE(made.messages.isEmpty());
}

TEST_F(ProductPicturesTest, TheProductsRotationTurnsThePictureClockwise) {
    const QByteArray png = encoded(test::redCornerPicture({400, 300}), "PNG");
    const ProductPictures made = make(source("a.png", png), "1");

    ASSERT_EQ(made.fullSize, ProductPictures::FullSize::Jpeg);
    const QImage full = decoded(made.fullBytes);
    ASSERT_EQ(full.size(), QSize(300, 400));
    EXPECT_TRUE(test::isRed(full.pixel(225, 50)));
    EXPECT_TRUE(test::isBlue(full.pixel(75, 50)));
    EXPECT_TRUE(test::isBlue(full.pixel(225, 350)));
    const QImage thumb = decoded(made.thumbnailBytes);
    ASSERT_EQ(thumb.size(), QSize(75, 100));
    EXPECT_TRUE(test::isRed(thumb.pixel(56, 12)));
    EXPECT_TRUE(test::isBlue(thumb.pixel(18, 12)));
}

// Orientation 6 shows the stored picture turned a quarter clockwise; 3 a half
// turn; 8 a quarter counter-clockwise. The red corner must end up where a
// browser shows it.
TEST_F(ProductPicturesTest, AnExifTurnedJpegComesOutUpright) {
    struct Case {
        int orientation;
        QSize upright;
        QPoint red;  // a point in the red quarter of the upright picture
        QPoint blue; // one outside it
        bool scale;
    };
    const Case cases[] = {
        {6, {300, 400}, {225, 50}, {75, 50}, false},
        {3, {400, 300}, {300, 225}, {100, 75}, false},
        {8, {300, 400}, {75, 350}, {75, 50}, false},
        // Decoded at the scaled size: the size asked of the decoder is the
        // stored one.
        {6, {150, 200}, {112, 25}, {37, 25}, true},
    };
    for (const Case& c : cases) {
        options.scaleImages = c.scale;
        options.imageHeight = "200";
        const QByteArray jpeg = test::withExifOrientation(
            encoded(test::redCornerPicture({400, 300}), "JPG", 95), c.orientation);
        const ProductPictures made = make(source("exif.jpg", jpeg));

        ASSERT_EQ(made.fullSize, ProductPictures::FullSize::Jpeg) << c.orientation;
        const QImage full = decoded(made.fullBytes);
        ASSERT_EQ(full.size(), c.upright) << c.orientation;
        EXPECT_TRUE(test::isRed(full.pixel(c.red))) << c.orientation;
        EXPECT_TRUE(test::isBlue(full.pixel(c.blue))) << c.orientation;
        EXPECT_EQ(made.pictureSize, c.upright) << c.orientation;

        const QImage thumb = decoded(made.thumbnailBytes);
        const QSize thumbSize = thumbnailSize(c.upright, "100");
        ASSERT_EQ(thumb.size(), thumbSize) << c.orientation;
        const auto scaledPoint = [&](QPoint p) {
            return QPoint(p.x() * thumbSize.width() / c.upright.width(),
                          p.y() * thumbSize.height() / c.upright.height());
        };
        EXPECT_TRUE(test::isRed(thumb.pixel(scaledPoint(c.red)))) << c.orientation;
        EXPECT_TRUE(test::isBlue(thumb.pixel(scaledPoint(c.blue)))) << c.orientation;
    }
}

// Only a JPEG needing no turn and no watermark is copied; everything else is
// written as a real JPEG.
TEST_F(ProductPicturesTest, WhatIsNotAnUntouchedJpegIsReencoded) {
    const QImage picture = test::detailedPicture({400, 300});
    struct Case {
        const char* name;
        QByteArray bytes;
        QString rotation;
        bool watermark;
        bool scale;
        ProductPictures::FullSize expected;
    };
    const QByteArray jpeg = encoded(picture, "JPG", 90);
    const Case cases[] = {
        {"a.jpg", jpeg, "0", false, false, ProductPictures::FullSize::Copy},
        {"b.png", encoded(picture, "PNG"), "0", false, false, ProductPictures::FullSize::Jpeg},
        {"c.jpg", encoded(picture, "PNG"), "0", false, false, ProductPictures::FullSize::Jpeg},
        {"d.gif", encoded(picture, "BMP"), "0", false, false, ProductPictures::FullSize::Jpeg},
        // A TIFF under a ".jpg" name would show in no browser.
        {"t.jpg", encoded(picture, "TIFF"), "0", false, false, ProductPictures::FullSize::Jpeg},
        {"e.jpg", jpeg, "", false, false, ProductPictures::FullSize::Jpeg},
        {"f.jpg", jpeg, "2", false, false, ProductPictures::FullSize::Jpeg},
        {"g.jpg", jpeg, "0", true, false, ProductPictures::FullSize::Jpeg},
        // Scaling always re-encodes, even a picture lower than the height.
        {"h.jpg", jpeg, "0", false, true, ProductPictures::FullSize::Jpeg},
    };
    for (const Case& c : cases) {
        options.watermark = c.watermark;
        options.scaleImages = c.scale;
        options.imageHeight = "600";
        const ProductPictures made = make(source(c.name, c.bytes), c.rotation);
        EXPECT_EQ(made.fullSize, c.expected) << c.name;
        QByteArray format;
        const QImage full = decoded(fullImage(made), &format);
        EXPECT_EQ(format, "jpeg") << c.name;
        EXPECT_EQ(full.size(), turnedSize({400, 300}, turnOf(c.rotation))) << c.name;
    }
}

TEST_F(ProductPicturesTest, ScalingWritesTheImageAtTheHeightAndTheThumbnailFromIt) {
    options.scaleImages = true;
    options.imageHeight = "600";
    const ProductPictures made =
        make(source("big.jpg", encoded(test::detailedPicture({1000, 750}), "JPG", 90)), "3");

    EXPECT_EQ(decoded(made.fullBytes).size(), QSize(450, 600));
    EXPECT_EQ(made.pictureSize, QSize(450, 600));
    EXPECT_EQ(made.thumbnail, QSize(75, 100));
    EXPECT_EQ(decoded(made.thumbnailBytes).size(), QSize(75, 100));
}

TEST_F(ProductPicturesTest, ATransparentPictureLiesOnWhite) {
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(200, 0, 200, 300, Qt::blue);
    // 8 and 16 bits a channel, at their size and scaled.
    struct Case {
        QImage::Format format;
        bool scale;
        QString rotation;
    };
    for (const Case& c :
         {Case{QImage::Format_ARGB32, false, "0"}, Case{QImage::Format_ARGB32, false, "2"},
          Case{QImage::Format_RGBA64, false, "0"}, Case{QImage::Format_RGBA64, true, "2"}}) {
        options.scaleImages = c.scale;
        options.imageHeight = "150";
        const QString& rotation = c.rotation;
        const QImage stored = picture.convertToFormat(c.format);
        const ProductPictures made = make(source("clear.png", encoded(stored, "PNG")), rotation);
        for (const QImage& out : {decoded(made.fullBytes), decoded(made.thumbnailBytes)}) {
            ASSERT_FALSE(out.isNull()) << rotation.toStdString();
            const int clearX = rotation == u"0" ? out.width() / 5 : out.width() * 4 / 5;
            const QRgb clear = out.pixel(clearX, out.height() / 2);
            EXPECT_GT(qRed(clear), 240) << rotation.toStdString();
            EXPECT_GT(qGreen(clear), 240) << rotation.toStdString();
            EXPECT_GT(qBlue(clear), 240) << rotation.toStdString();
            EXPECT_TRUE(test::isBlue(out.pixel(out.width() - 1 - clearX, out.height() / 2)));
        }
    }
}

TEST_F(ProductPicturesTest, TheColourProfileSurvivesTurningScalingAndWatermarking) {
    QImage picture = test::detailedPicture({400, 300});
    picture.setColorSpace(QColorSpace::AdobeRgb);
    const QString path = source("adobe.jpg", encoded(picture, "JPG", 90));
    ASSERT_EQ(decoded(test::readBytes(path)).colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    // The engine may hand back a picture without the profile.
    const Watermark marking = [](const QImage& in, const QString&) {
        QImage out = in.convertToFormat(QImage::Format_ARGB32);
        out.setColorSpace(QColorSpace());
        return out;
    };
    struct Case {
        QString rotation;
        bool scale;
        bool watermark;
    };
    for (const Case& c : {Case{"1", false, false}, Case{"2", true, false}, Case{"3", false, true},
                          Case{"0", true, true}}) {
        options.scaleImages = c.scale;
        options.imageHeight = "200";
        options.watermark = c.watermark;
        const ProductPictures made = make(path, c.rotation, marking);
        EXPECT_EQ(decoded(made.fullBytes).colorSpace(), QColorSpace(QColorSpace::AdobeRgb))
            << c.rotation.toStdString();
        EXPECT_EQ(decoded(made.thumbnailBytes).colorSpace(), QColorSpace(QColorSpace::AdobeRgb))
            << c.rotation.toStdString();
    }
}

TEST_F(ProductPicturesTest, ImagesAndThumbnailsAreJpegsOfQuality85) {
    const ProductPictures made =
        make(source("q.png", encoded(test::detailedPicture({400, 300}), "PNG")));
    for (const QByteArray& bytes : {made.fullBytes, made.thumbnailBytes}) {
        const QString path = dir.filePath("out.jpg");
        test::writeBytes(path, bytes);
        // A second decoder, which estimates the quality from the tables.
        const test::ProcessResult identify =
            test::runProgram("identify", {"-format", "%m %Q", path});
        ASSERT_EQ(identify.exitCode, 0) << identify.err.toStdString();
        EXPECT_EQ(identify.out, "JPEG 85");
    }
}

TEST_F(ProductPicturesTest, WatermarkGoesWhereTheSwitchesSay) {
    const Watermark green = [](const QImage& in, const QString&) {
        QImage out = in;
        out.fill(Qt::green);
        return out;
    };
    const auto isGreen = [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60; };
    struct Case {
        bool fullSizeOnly;
        bool scale;
        bool thumbnailMarked;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false},
                          Case{false, true, true}, Case{true, true, false}}) {
        options.watermark = true;
        options.watermarkFullSizeOnly = c.fullSizeOnly;
        options.scaleImages = c.scale;
        options.imageHeight = "200";
        const ProductPictures made =
            make(source("w.png", encoded(test::redCornerPicture({400, 300}), "PNG")), "0", green);
        EXPECT_TRUE(isGreen(decoded(made.fullBytes).pixel(10, 10)));
        EXPECT_EQ(isGreen(decoded(made.thumbnailBytes).pixel(10, 10)), c.thumbnailMarked)
            << c.fullSizeOnly << c.scale;
    }
}

TEST_F(ProductPicturesTest, FailuresGiveTheirMessagesAndEndTheProduct) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    const QByteArray png = encoded(test::detailedPicture({400, 300}), "PNG");
    const Watermark failing = [](const QImage&, const QString&) { return QImage(); };
    struct Case {
        const char* what;
        QByteArray bytes;
        bool scale;
        bool watermark;
        QStringList messages;
    };
    const Case cases[] = {
        {"truncated jpeg",
         jpeg.left(jpeg.size() / 2),
         false,
         false,
         {R"(Not an image file: "bad.jpg": its data ends before the picture does)"}},
        {"truncated png",
         png.left(png.size() / 2),
         false,
         false,
         {R"(Not an image file: "bad.jpg": its data ends before the picture does)"}},
        {"text",
         "no picture here",
         false,
         false,
         {R"(Not an image file: "bad.jpg": Unsupported image format)"}},
        {"truncated, scaled",
         jpeg.left(jpeg.size() / 2),
         true,
         false,
         {R"(Not an image file: "bad.jpg": its data ends before the picture does)"}},
        {"watermark fails", jpeg, false, true, {R"(Error in watermarkImg: "bad.jpg")"}},
        // Whole by its markers, but its scan holds 8 x 8 pixels of the 400 x
        // 300 it declares: the decoder finds the rest missing.
        {"scan cut short",
         test::lying::jpegDeclaring({400, 300}),
         false,
         false,
         {R"(Not an image file: "bad.jpg": its data ends before the picture does)"}},
        {"scan cut short, scaled",
         test::lying::jpegDeclaring({400, 300}),
         true,
         false,
         {R"(Not an image file: "bad.jpg": its data ends before the picture does)"}},
    };
    for (const Case& c : cases) {
        options.scaleImages = c.scale;
        options.imageHeight = "200";
        options.watermark = c.watermark;
        const ProductPictures made = make(source("bad.jpg", c.bytes), "0", failing);
        EXPECT_TRUE(made.failed) << c.what;
        EXPECT_EQ(made.messages, c.messages) << c.what;
        EXPECT_EQ(made.entry, ProductPictures::Entry::None) << c.what;
        EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty()) << c.what;
    }
}

// A JPEG cut at every length from nothing to past its tables, as an
// interrupted copy leaves it: refused by name with a reason, whichever way
// the run takes.
TEST_F(ProductPicturesTest, AJpegCutAtAnyLengthIsRefusedWithAReason) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "200";
        const QString refused = QStringLiteral(R"(Not an image file: "cut.jpg": )");
        for (int length = 0; length <= 400; ++length) {
            const ProductPictures made = make(source("cut.jpg", jpeg.left(length)));
            EXPECT_TRUE(made.failed) << length;
            ASSERT_EQ(made.messages.size(), 1) << length;
            const QString message = made.messages.constFirst();
            EXPECT_TRUE(message.startsWith(refused)) << message.toStdString();
            const QString reason = message.mid(refused.size());
            EXPECT_FALSE(reason.isEmpty()) << length;
            EXPECT_NE(reason, QStringLiteral("Unknown error")) << length;
        }
    }
}

// BMP and GIF files cut anywhere from past their header to one byte short
// of their end, as an interrupted copy leaves them: refused by name like a
// cut JPEG, whichever way the run takes. Qt's BMP reader would return the
// rows it reached and its GIF reader the frame down to the cut.
TEST_F(ProductPicturesTest, ACutBmpOrGifIsRefusedLikeACutJpeg) {
    const QImage picture = test::detailedPicture({200, 150});
    struct Case {
        const char* name;
        QByteArray bytes;
        qsizetype closing = 0; // bytes at the end the picture does without
    };
    const Case cases[] = {
        {"cut.bmp", encoded(picture, "BMP")},
        // Its last row's end-of-line code ends it as well as the
        // end-of-bitmap code that follows.
        {"cut.bmp", test::coded::rleBmp(200, 150, 150, 9), 2},
        {"cut.gif", test::coded::gifOf(picture)},
        {"cut.gif", test::coded::gifOf(picture, 3)},
    };
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "100";
        for (const Case& c : cases) {
            const QString refused = QStringLiteral("Not an image file: \"") + c.name +
                                    QStringLiteral("\": its data ends before the picture does");
            const qsizetype size = c.bytes.size() - c.closing;
            for (qsizetype length = 256; length < size;
                 length += std::max<qsizetype>(1, size / 50)) {
                for (const qsizetype at : {length, size - 1 - (length - 256) % 7}) {
                    const ProductPictures made = make(source(c.name, c.bytes.left(at)));
                    EXPECT_TRUE(made.failed) << c.name << " cut at " << at << " of " << size;
                    EXPECT_EQ(made.messages, QStringList{refused})
                        << c.name << " cut at " << at << " of " << size;
                    EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty());
                }
            }
            const ProductPictures whole = make(source(c.name, c.bytes));
            EXPECT_FALSE(whole.failed) << c.name << ": " << whole.messages.join(u' ').toStdString();
        }
    }
}

// Files of every format with a byte of their header, or one further in,
// turned over, as a damaged disk or a hostile sender leaves them: each is
// published whole, or refused by name with a reason, scaled or not. One
// that reads as whole but whose thumbnail cannot be made has that named.
TEST_F(ProductPicturesTest, AFileWithAByteTurnedOverIsPublishedWholeOrRefusedByName) {
    const QImage picture = test::detailedPicture({96, 64});
    const QImage mono = picture.convertToFormat(QImage::Format_Mono);
    const std::pair<const char*, QByteArray> samples[] = {
        {"flipped.jpg", encoded(picture, "JPG", 90)},
        {"flipped.png", encoded(picture, "PNG")},
        {"flipped.gif", test::coded::gifOf(picture)},
        {"flipped.bmp", encoded(picture, "BMP")},
        {"flipped.bmp", test::coded::rleBmp(96, 64, 64, 9)},
        {"flipped.tif", encoded(picture, "TIFF")},
        {"flipped.webp", encoded(picture, "WEBP", 80)},
        {"flipped.ico", encoded(picture, "ICO")},
        {"flipped.ppm", encoded(picture, "PPM")},
        {"flipped.tga", test::coded::tgaOf(picture)},
        {"flipped.wbmp", encoded(mono, "WBMP")},
    };
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "48";
        const QString refused = QStringLiteral("Not an image file: \"");
        for (const auto& [name, bytes] : samples) {
            QList<qsizetype> places;
            for (qsizetype at = 0; at < std::min<qsizetype>(bytes.size(), 40); ++at)
                places.append(at);
            for (int i = 1; i < 12; ++i)
                places.append(bytes.size() * i / 12);
            for (const qsizetype at : places) {
                for (const char mask : {'\xFF', '\x80'}) {
                    QByteArray flipped = bytes;
                    flipped[at] = char(flipped[at] ^ mask);
                    const ProductPictures made = make(source(QLatin1String(name), flipped));
                    const std::string what = std::string(name) + " byte " + std::to_string(at) +
                                             " ^ " + std::to_string(uchar(mask)) +
                                             (scale ? " scaled" : "");
                    const QString prefix = refused + QLatin1String(name) + QStringLiteral("\": ");
                    if (!made.failed) {
                        // A picture of 96 x 65344 pixels is whole, yet no
                        // thumbnail of it has a pixel's width: that is named.
                        if (made.thumbnailBytes.isEmpty()) {
                            ASSERT_FALSE(made.messages.isEmpty()) << what;
                            for (const QString& message : made.messages)
                                EXPECT_TRUE(message.contains(QStringLiteral(": \"") +
                                                             QLatin1String(name) +
                                                             QStringLiteral("\": ")))
                                    << what << ": " << message.toStdString();
                        } else {
                            EXPECT_FALSE(decoded(made.thumbnailBytes).isNull()) << what;
                        }
                        continue;
                    }
                    ASSERT_EQ(made.messages.size(), 1) << what;
                    EXPECT_TRUE(made.messages.constFirst().startsWith(prefix))
                        << what << ": " << made.messages.constFirst().toStdString();
                    const QString reason = made.messages.constFirst().mid(prefix.size());
                    EXPECT_FALSE(reason.trimmed().isEmpty()) << what;
                    EXPECT_NE(reason, QStringLiteral("Unknown error")) << what;
                    EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty()) << what;
                }
            }
        }
    }
}

// A PNG of 256 bytes whose text chunk declares 1.2 GB is refused for what
// its bytes do not hold before its reader allocates the chunk.
TEST_F(ProductPicturesTest, AChunkDeclaringMoreThanTheFileHoldsIsRefusedUnread) {
    const QByteArray png = encoded(test::detailedPicture({8, 6}), "PNG");
    QByteArray hostile =
        png.left(png.indexOf("IHDR") + 4 + 13 + 4) + QByteArray("\x4A\x00\x00\x25tEXtComment", 15);
    hostile += QByteArray(256 - hostile.size(), 'x');
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "100";
        const ProductPictures made = make(source("text.png", hostile));
        EXPECT_TRUE(made.failed);
        EXPECT_EQ(made.messages,
                  QStringList{QStringLiteral("Not an image file") +
                              R"(: "text.png": its data ends before the picture does)"});
    }
}

// Files made to cost a minute or gigabytes, or to stretch the album page
// over a canvas their data leaves empty, are refused by name before a
// reader takes them, whichever way the run takes.
TEST_F(ProductPicturesTest, FilesBuiltToCostMinutesOrStretchThePageAreRefusedByName) {
    const QImage picture = test::detailedPicture({96, 64});
    QByteArray wideGif = test::coded::gifOf(picture);
    test::coded::putLittle(wideGif, 6, 65535, 2);
    QByteArray fiveTimes = test::coded::gifOf(picture);
    test::coded::putLittle(fiveTimes, 6, 5 * 96, 2);
    QByteArray wideBmp = test::coded::rleBmp(96, 64, 64, 9);
    test::coded::putLittle(wideBmp, 18, 30000, 4);
    const QByteArray lyingPng = test::lying::pngWithLyingTextChunk();
    const QString tooMany = QStringLiteral(", more than any camera or program writes");
    const QString endsEarly = QStringLiteral("its data ends before the picture does");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason;
    };
    const Case cases[] = {
        {"scans.jpg", test::lying::repeatedScanHeaders(80000),
         "it is cut into more than 300 scans" + tooMany},
        {"comments.jpg", test::lying::emptySegments(0xFE, 245907),
         "it is cut into more than 1000 marker segments" + tooMany},
        {"app2.jpg", test::lying::emptySegments(0xE2, 245907),
         "it is cut into more than 1000 marker segments" + tooMany},
        {"text.ico", test::lying::iconHolding(lyingPng), endsEarly},
        {"text.cur", test::lying::iconHolding(lyingPng, true), endsEarly},
        {"text.icns", test::lying::icnsHolding(lyingPng), endsEarly},
        {"wide.gif", wideGif, "it declares 65535 x 64 pixels, of which its data paints only 6144"},
        {"wide.bmp", wideBmp, "it declares 30000 x 64 pixels, of which its data paints only 6144"},
        {"five times.gif", fiveTimes,
         "it declares 480 x 64 pixels, of which its data paints only 6144"},
    };
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "400";
        for (const Case& c : cases) {
            const ProductPictures made = make(source(c.name, c.bytes));
            EXPECT_TRUE(made.failed) << c.name;
            EXPECT_EQ(made.messages, QStringList{QStringLiteral("Not an image file: \"") + c.name +
                                                 QStringLiteral("\": ") + c.reason})
                << c.name;
            EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty()) << c.name;
        }
    }
    // The same pictures told the truth are published.
    const QByteArray png = encoded(picture, "PNG");
    const std::pair<const char*, QByteArray> truthful[] = {
        {"scans.jpg", test::lying::repeatedScanHeaders(0)},
        {"comments.jpg", test::lying::emptySegments(0xFE, 200)},
        {"png.ico", test::lying::iconHolding(png)},
        {"png.cur", test::lying::iconHolding(png, true)},
        {"narrow.gif", test::coded::gifOf(picture)},
        {"narrow.bmp", test::coded::rleBmp(96, 64, 64, 9)},
    };
    for (const auto& [name, bytes] : truthful) {
        const ProductPictures made = make(source(name, bytes));
        EXPECT_FALSE(made.failed) << name << ": " << made.messages.join(u' ').toStdString();
        EXPECT_EQ(decoded(made.thumbnailBytes).size(), QSize(96, 64)) << name;
    }
    // A frame on a screen four times its size is a picture with a border.
    QByteArray fourTimes = test::coded::gifOf(picture);
    test::coded::putLittle(fourTimes, 6, 4 * 96, 2);
    const ProductPictures bordered = make(source("four times.gif", fourTimes));
    EXPECT_FALSE(bordered.failed) << bordered.messages.join(u' ').toStdString();
    EXPECT_EQ(decoded(bordered.thumbnailBytes).size(), QSize(384, 64));
}

// Honest files of the codings earlier limits took for damage (top-down
// BMPs, icon sets, MNGs, TGAs without an identification field, the fuzz
// loop's own seeds) are published at their size, both ways the run takes
// and turned.
TEST_F(ProductPicturesTest, HonestFilesOfEveryCodingArePublished) {
    for (const test::honest::Picture& p : test::honest::honestPictures()) {
        ASSERT_FALSE(p.bytes.isEmpty()) << p.name.toStdString();
        const QString path = source(p.name, p.bytes);
        for (const bool scale : {false, true}) {
            for (const QString& rotation : {QStringLiteral("0"), QStringLiteral("1")}) {
                options.scaleImages = scale;
                options.imageHeight = "1000";
                const std::string what = p.name.toStdString() + (scale ? " scaled" : "") +
                                         " turn " + rotation.toStdString();
                const ProductPictures made = make(path, rotation);
                ASSERT_FALSE(made.failed) << what << ": " << made.messages.join(u' ').toStdString();
                EXPECT_TRUE(made.messages.isEmpty()) << what;
                const QSize size = rotation == u"1" ? p.size.transposed() : p.size;
                EXPECT_EQ(decoded(fullImage(made)).size(), size) << what;
                EXPECT_EQ(decoded(made.thumbnailBytes).size(), thumbnailSize(size, "100")) << what;
            }
        }
    }
}

// Photos of the sizes merchants shoot, on white, and logos at print size,
// each in a file far smaller than its pixels: published both ways the run
// takes and turned, at their size, within a second of the processor each.
TEST_F(ProductPicturesTest, LargePhotosOnWhiteAndLargeLogosArePublishedWithinASecond) {
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    for (const test::honest::Large& p : test::honest::largeHonestPictures()) {
        const QString path = source(p.name, p.bytes);
        for (const bool scale : {false, true}) {
            for (const QString& rotation : {QStringLiteral("0"), QStringLiteral("1")}) {
                options.scaleImages = scale;
                options.imageHeight = "600";
                const std::string what = p.name.toStdString() + (scale ? " scaled" : "") +
                                         " turn " + rotation.toStdString();
                rusage before{}, after{};
                getrusage(RUSAGE_SELF, &before);
                const ProductPictures made = make(path, rotation);
                getrusage(RUSAGE_SELF, &after);
                const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) +
                                   seconds(after.ru_stime) - seconds(before.ru_stime);
                std::printf("%-34s %7lld bytes %6.3f s CPU\n", what.c_str(),
                            static_cast<long long>(p.bytes.size()), cpu);
                ASSERT_FALSE(made.failed) << what << ": " << made.messages.join(u' ').toStdString();
                EXPECT_TRUE(made.messages.isEmpty()) << what;
                const QSize size = rotation == u"1" ? p.size.transposed() : p.size;
                const QSize full = scale ? scaledImageSize(size, "600") : size;
                EXPECT_EQ(decoded(fullImage(made)).size(), full) << what;
                EXPECT_EQ(decoded(made.thumbnailBytes).size(), thumbnailSize(full, "100")) << what;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
                EXPECT_LE(cpu, 1.0) << what;
#endif
            }
        }
    }
}

// JPEGs whose entropy-coded data is damaged part-way decode, the rest of
// the picture in blocks of other colours: each is refused by name with the
// decoder's words, whichever way the run takes (a copy is judged by the
// decoding of its thumbnail).
TEST_F(ProductPicturesTest, AJpegTheDecoderFindsDamagedIsRefusedByName) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    const qsizetype middle = scan + (jpeg.size() - scan) / 2;
    // Stuffed 0xFF bytes: a run of 1-bits no Huffman code is made of.
    QByteArray ones = jpeg;
    for (int i = 0; i < 60; i += 2)
        ones.replace(middle + i, 2, QByteArray("\xFF\x00", 2));
    QByteArray early = jpeg;
    for (int i = 0; i < 60; i += 2)
        early.replace(scan + 400 + i, 2, QByteArray("\xFF\x00", 2));
    const std::pair<const char*, QByteArray> damaged[] = {{"middle.jpg", ones},
                                                          {"early.jpg", early}};
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "200";
        const QString prefix =
            QStringLiteral("Not an image file: \"") +
            QStringLiteral("%1\": its data is damaged (the decoder says \"Corrupt JPEG data");
        for (const auto& [name, bytes] : damaged) {
            const ProductPictures made = make(source(name, bytes));
            EXPECT_TRUE(made.failed) << name;
            ASSERT_EQ(made.messages.size(), 1) << name;
            EXPECT_TRUE(made.messages.constFirst().startsWith(prefix.arg(QLatin1String(name))))
                << made.messages.constFirst().toStdString();
            EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty()) << name;
        }
        const ProductPictures made = make(source("whole.jpg", jpeg));
        EXPECT_FALSE(made.failed) << made.messages.join(u' ').toStdString();
    }
}

// What a picture of at most a megabyte may cost, as files made to cost
// the most declare it: the largest of each coding the limits let through,
// and the bombs beyond them, each done both ways the run takes and turned,
// within a second of the processor and a gigabyte.
TEST_F(ProductPicturesTest, EveryFileOfAMegabyteOrLessIsDoneWithinASecondAndAGigabyte) {
    const auto plainRow = [](int width, int bytesPerPixel, char value) {
        QByteArray row(1 + qsizetype(width) * bytesPerPixel, value);
        row[0] = '\0';
        return row;
    };
    // 3400 x 3400 pixels of 8 bits a channel, and 2400 x 2400 of 16, are
    // about the most a file of a megabyte may decode to.
    QImage flat(3400, 3400, QImage::Format_RGB32);
    flat.fill(qRgb(40, 90, 160));
    // A progressive JPEG's decoder keeps every block besides.
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(flat.copy(0, 0, 2600, 2600));
    }
    const QByteArray mng = test::honest::mngOf(test::detailedPicture({600, 400}));
    const QByteArray largeInside = test::honest::largePng({8000, 8000}, 8, 6, plainRow(8000, 4, 0));
    QByteArray secondElement =
        test::lying::icnsHolding(encoded(test::detailedPicture({16, 16}), "PNG"));
    {
        QByteArray element = QByteArray("ic10", 4) + QByteArray(4, '\0') + largeInside;
        test::lying::putBigEndian32(element, 4, quint32(element.size()));
        secondElement += element;
        test::lying::putBigEndian32(secondElement, 4, quint32(secondElement.size()));
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"flat.jpg", encoded(flat, "JPG", 95)},
        {"progressive.jpg", progressive},
        {"runs.bmp", test::coded::rleBmp(3400, 3400, 3400, 9)},
        {"clear rgba.png", test::honest::largePng({3400, 3400}, 8, 6, plainRow(3400, 4, 0))},
        {"16-bit rgba.png", test::honest::largePng({2400, 2400}, 16, 6, plainRow(2400, 8, 0x40))},
        {"16-bit grey.png", test::honest::largePng({3400, 3400}, 16, 0, plainRow(3400, 2, 0x40))},
        {"wide.png", test::honest::largePng({16384, 700}, 8, 2, plainRow(16384, 3, 0x7F))},
        {"bomb.png", test::honest::largePng({13000, 13000}, 8, 6, plainRow(13000, 4, 0))},
        {"16-bit bomb.png", test::honest::largePng({4096, 4096}, 16, 6, plainRow(4096, 8, 0x40))},
        {"bomb.jpg", test::lying::jpegDeclaring({12000, 12000})},
        {"progressive bomb.jpg", test::lying::jpegDeclaring({9000, 9000}, true)},
        {"tiff.tif", test::lying::tiffDeclaring({4096, 4096})},
        {"gif.gif", test::lying::gifDeclaring({4096, 4096})},
        {"bmp.bmp", test::lying::bmpDeclaring({4096, 4096})},
        // Pictures inside a file whose own headers declare more than the
        // canvas or directory around them: an MNG's PNG (one byte of its
        // height changed, as the fuzz loop finds it), an icon's bitmap and
        // PNG, an icon set's second element, a TIFF's second page.
        {"inner height.mng", test::lying::withPngHeaderDeclaring(mng, {600, 1000000})},
        {"taller inside.mng", test::lying::withPngHeaderDeclaring(mng, {600, 12000})},
        {"bitmap inside.ico", test::lying::iconBitmapDeclaring(
                                  encoded(test::detailedPicture({32, 32}), "ICO"), {20000, 20000})},
        {"png inside.ico", test::lying::iconHolding(largeInside)},
        {"second element.icns", secondElement},
        {"second page.tif", test::lying::tiffWithSecondPage(
                                encoded(test::detailedPicture({64, 48}), "TIFF"), {60000, 60000})},
        // What the pictures fuzz loop kept as its slowest inputs.
        {"fuzz slowest.jpg", test::honest::fuzzSeed("slowest.jpg")},
        {"fuzz tall frame.mng", test::honest::fuzzSeed("tall frame.mng")},
    };
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    double slowest = 0;
    std::string slowestWhat;
    for (const Case& c : cases) {
        ASSERT_LE(c.bytes.size(), 1024 * 1024) << c.name;
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const QString path = source(QLatin1String(c.name), c.bytes);
        for (const bool scale : {false, true}) {
            for (const char* rotation : {"0", "1"}) {
                options.scaleImages = scale;
                options.imageHeight = "600";
                rusage before{}, after{};
                getrusage(RUSAGE_SELF, &before);
                const ProductPictures made = make(path, QLatin1String(rotation));
                getrusage(RUSAGE_SELF, &after);
                const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) +
                                   seconds(after.ru_stime) - seconds(before.ru_stime);
                const std::string what =
                    std::string(c.name) + (scale ? " scaled" : "") + " turn " + rotation;
                std::printf("%-30s %6.3f s CPU  %s\n", what.c_str(), cpu,
                            made.failed ? made.messages.join(u' ').toUtf8().constData()
                                        : "published");
                if (cpu > slowest) {
                    slowest = cpu;
                    slowestWhat = what;
                }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
                EXPECT_LE(cpu, 1.0) << what;
#endif
            }
        }
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("slowest %s: %.3f s CPU; peak %ld MB\n", slowestWhat.c_str(), slowest,
                self.ru_maxrss / 1024);
    EXPECT_LE(self.ru_maxrss / 1024, 1024);
}

// A source rewritten in place after it was opened, as a copy over it
// does, is read once more; one that changes every time it is read is
// refused by name. The watermark is the moment between its decoding and
// the end of the work.
TEST_F(ProductPicturesTest, ASourceChangedWhileItIsReadIsReadAgainOrRefusedByName) {
    const QByteArray before = encoded(test::detailedPicture({400, 300}, 1), "JPG");
    const QByteArray after = encoded(test::detailedPicture({300, 200}, 2), "JPG");
    const QString path = source("p.jpg", before);
    int rewrites = 0, allowed = 0;
    const auto rewriteInPlace = [&](const QByteArray& bytes) {
        QFile file(path); // truncated, not replaced: the work's descriptor sees it
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const Watermark rewriting = [&](QImage picture, const QString&) {
        if (rewrites < allowed) {
            rewriteInPlace(rewrites % 2 == 0 ? after : before);
            ++rewrites;
        }
        return MarkedPicture(std::move(picture));
    };
    options.watermark = true;
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "1000";
        const QString refused = QStringLiteral("Not an image file");
        rewriteInPlace(before);
        rewrites = 0;
        allowed = 1;
        ProductPictures made = make(path, "0", rewriting);
        EXPECT_FALSE(made.failed) << made.messages.join(u' ').toStdString();
        EXPECT_EQ(decoded(made.fullBytes).size(), QSize(300, 200));
        EXPECT_EQ(made.thumbnail, QSize(150, 100));

        rewriteInPlace(before);
        rewrites = 0;
        allowed = 2;
        made = make(path, "0", rewriting);
        EXPECT_TRUE(made.failed);
        EXPECT_EQ(made.messages,
                  QStringList{refused + R"(: "p.jpg": it was changed while it was being read)"});
        EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty());
    }
}

// A source whose times or mode change while it is read, as a touch, a
// chmod or a sync tool changes them, every time it is read, is published:
// only its contents count. Contents rewritten with the times put back, as
// a copy that keeps them does, are still met.
TEST_F(ProductPicturesTest, ASourceTouchedWhileItIsReadIsPublished) {
    const QByteArray before = encoded(test::detailedPicture({400, 300}, 1), "JPG");
    // The same picture of other colours in as many bytes: one value of its
    // quantization table changed.
    QByteArray after = before;
    const qsizetype table = after.indexOf("\xFF\xDB") + 5 + 10;
    after[table] = char(uchar(after[table]) == 7 ? 9 : 7);
    const QString path = source("p.jpg", before);
    const QByteArray native = QFile::encodeName(path);
    // A file's times come from the clock's last tick: a change is seen only
    // after the tick the file was written in.
    const auto nextTick = [] {
        timespec then{}, now{};
        clock_gettime(CLOCK_REALTIME_COARSE, &then);
        do {
            std::this_thread::yield();
            clock_gettime(CLOCK_REALTIME_COARSE, &now);
        } while (now.tv_sec == then.tv_sec && now.tv_nsec == then.tv_nsec);
    };
    const auto touch = [&] {
        nextTick();
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), nullptr, 0), 0);
    };
    int mode = 0644;
    const auto chmodded = [&] {
        nextTick();
        mode ^= 0040;
        ASSERT_EQ(::chmod(native.constData(), mode_t(mode)), 0);
    };
    const auto rewrittenAsItWas = [&] {
        nextTick();
        struct stat status {};
        ASSERT_EQ(::stat(native.constData(), &status), 0);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            const QByteArray now = file.readAll();
            file.seek(0);
            file.write(now == before ? after : before);
        }
        const timespec times[2] = {status.st_atim, status.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool published;
    };
    const Case cases[] = {
        {"touched", touch, true},
        {"chmod-ed", chmodded, true},
        {"touched and chmod-ed",
         [&] {
             touch();
             chmodded();
         },
         true},
        {"rewritten, its times put back", rewrittenAsItWas, false},
    };
    options.watermark = true;
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "1000";
        for (const Case& c : cases) {
            test::writeBytes(path, before);
            int readings = 0;
            const Watermark changing = [&](QImage picture, const QString&) {
                c.change();
                ++readings;
                return MarkedPicture(std::move(picture));
            };
            const ProductPictures made = make(path, "0", changing);
            const std::string what = std::string(c.what) + (scale ? " scaled" : "");
            EXPECT_EQ(readings, 2) << what;
            EXPECT_EQ(made.failed, !c.published)
                << what << ": " << made.messages.join(u' ').toStdString();
            if (c.published)
                EXPECT_EQ(decoded(made.fullBytes).size(), QSize(400, 300)) << what;
            else
                EXPECT_EQ(made.messages,
                          QStringList{QStringLiteral("Not an image file") +
                                      R"(: "p.jpg": it was changed while it was being read)"})
                    << what;
        }
    }
    ::chmod(native.constData(), 0644);
    // A copy is judged by its contents once the work took their digest: a
    // touch after it leaves the copy good, a rewrite does not.
    options = withThumbHeight();
    test::writeBytes(path, before);
    ProductPictures copied =
        makeProductPictures(path, "0", "photo.jpg", options, noWatermark(), nullptr, nullptr, true);
    ASSERT_EQ(copied.fullSize, ProductPictures::FullSize::Copy);
    touch();
    EXPECT_FALSE(copySourceChanged(copied));
    rewrittenAsItWas();
    EXPECT_TRUE(copySourceChanged(copied));
}

// A worker decodes its pictures into the memory the one before it used. A
// BMP whose run-length codes end after its bottom rows is whole (the rest
// is its background, colour 0), and Qt's reader leaves the rest unwritten:
// none of it may show the picture decoded there before.
TEST_F(ProductPicturesTest, RowsAReaderLeavesShowNoPixelOfThePictureBefore) {
    QImage red(800, 600, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString first = source("red.png", encoded(red, "PNG"));
    const QString early = source("early.bmp", test::coded::rleBmp(800, 600, 200, 9));
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "600";
        ASSERT_FALSE(make(first).failed);
        const ProductPictures made = make(early);
        ASSERT_FALSE(made.failed) << made.messages.join(u' ').toStdString();
        const QImage full = decoded(made.fullBytes);
        ASSERT_EQ(full.size(), QSize(800, 600));
        for (int y = 0; y < 600; y += 5) {
            for (int x = 8; x < 800; x += 11) {
                const QRgb pixel = full.pixel(x, y);
                if (y < 392) {
                    ASSERT_LT(qRed(pixel) + qGreen(pixel) + qBlue(pixel), 60)
                        << x << ", " << y << " scale " << scale;
                } else if (y > 408) {
                    ASSERT_TRUE(test::isBlue(pixel)) << x << ", " << y << " scale " << scale;
                }
            }
        }
    }
}

// Pictures a shop can hold decode within the limit; one whose header claims
// more is refused by name before any of it is decoded, whatever size the run
// would decode it at, and whichever way the run takes.
TEST_F(ProductPicturesTest, APictureDeclaringMoreThanTheLimitIsRefusedByName) {
    const QString tooLarge = QStringLiteral(" pixels, more than the 768 MB one picture may take in "
                                            "memory");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool scale;
        QString message;
    };
    const Case cases[] = {
        {"huge.png", test::lying::pngDeclaring({16000, 16000}), false,
         R"(Not an image file: "huge.png": it declares 16000 x 16000)" + tooLarge},
        {"huge.jpg", test::lying::jpegDeclaring({50000, 50000}), false,
         R"(Not an image file: "huge.jpg": it declares 50000 x 50000)" + tooLarge},
        {"huge.jpg", test::lying::jpegDeclaring({50000, 50000}), true,
         R"(Not an image file: "huge.jpg": it declares 50000 x 50000)" + tooLarge},
    };
    for (const Case& c : cases) {
        options.scaleImages = c.scale;
        options.imageHeight = "600";
        const ProductPictures made = make(source(c.name, c.bytes));
        EXPECT_TRUE(made.failed) << c.name;
        EXPECT_EQ(made.messages, QStringList{c.message}) << c.name;
        EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty()) << c.name;
    }
    // Within the limit the same kind of file is a picture like any other.
    const ProductPictures small = make(source("small.png", test::lying::pngDeclaring({16, 16})));
    EXPECT_FALSE(small.failed);
    EXPECT_EQ(small.pictureSize, QSize(16, 16));
}

// A picture that became a named pipe or a folder after it was added is
// refused at once, by name, instead of the run waiting for a writer.
TEST_F(ProductPicturesTest, WhatIsNoLongerARegularFileIsRefusedWithoutWaiting) {
    const QString pipe = dir.filePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jpg"));
    struct Case {
        QString path;
        bool scale;
        QString message;
    };
    const Case cases[] = {
        {pipe, false, R"(Not an image file: "pipe.jpg": it is a named pipe, not a regular file)"},
        {pipe, true, R"(Not an image file: "pipe.jpg": it is a named pipe, not a regular file)"},
        {dir.filePath("folder.jpg"), false,
         R"(Not an image file: "folder.jpg": it is a folder, not a file)"},
    };
    for (const Case& c : cases) {
        options.scaleImages = c.scale;
        options.imageHeight = "600";
        auto work = std::async(std::launch::async, [&] { return make(c.path); });
        if (work.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked reader go before failing.
            ::close(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "waited for a writer on " << c.path.toStdString();
        }
        const ProductPictures made = work.get();
        EXPECT_TRUE(made.failed) << c.path.toStdString();
        EXPECT_EQ(made.messages, QStringList{c.message}) << c.path.toStdString();
    }
}

// A source that is there but cannot be opened (a link that loops, a folder
// that may not be entered) is refused by name like a named pipe, where a
// scaled run would take it for a missing file and make a blank thumbnail
// to lie beside the pictures an earlier run made of it.
// A source deleted since it was added is named the same way.
TEST_F(ProductPicturesTest, ASourceThatCannotBeOpenedIsNamedNotBlank) {
    const QString loop = dir.filePath("loop.jpg");
    ASSERT_TRUE(QFile::link(loop, loop));
    const std::pair<QString, int> cases[] = {{loop, ELOOP}, {dir.filePath("gone.jpg"), ENOENT}};
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "600";
        for (const auto& [path, error] : cases) {
            const ProductPictures made = make(path);
            EXPECT_TRUE(made.failed);
            EXPECT_EQ(made.messages,
                      QStringList{QStringLiteral("Not an image file") + QStringLiteral(": \"") +
                                  QFileInfo(path).fileName() + QStringLiteral("\": ") +
                                  QString::fromLocal8Bit(std::strerror(error))});
            EXPECT_TRUE(made.thumbnailBytes.isEmpty());
        }
    }
}

// Root reads any file, so an unreadable source is met as another user: in a
// child process, which leaves root before it works (this test starts no
// thread, so the child may go on as its parent would). The folder may not be
// entered, the file may not be read.
TEST_F(ProductPicturesTest, ASourceThatMayNotBeReadIsNamedNotBlank) {
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray jpeg = encoded(test::detailedPicture({40, 30}), "JPG");
    const QString inside = source("locked/photo.jpg", jpeg);
    const QString unreadable = source("photo.jpg", jpeg);
    const auto setMode = [](const QString& path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    ASSERT_TRUE(setMode(dir.path(), 0755) && setMode(folder, 0) && setMode(unreadable, 0));
    const auto restore = qScopeGuard([&] { setMode(folder, 0755); });

    constexpr uid_t kNobody = 65534;
    constexpr int kStillRoot = 3;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kStillRoot);
        const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
        int wrong = 0;
        for (const bool scale : {false, true}) {
            options.scaleImages = scale;
            options.imageHeight = "600";
            const QString refused = QStringLiteral("Not an image file");
            for (const QString& path : {inside, unreadable}) {
                const ProductPictures made = make(path);
                if (!made.failed || !made.thumbnailBytes.isEmpty() ||
                    made.messages !=
                        QStringList{refused + QStringLiteral(R"(: "photo.jpg": )") + denied}) {
                    std::fprintf(stderr, "%s, scaled %d: %s\n", qPrintable(path), int(scale),
                                 qPrintable(made.messages.join(u'|')));
                    ++wrong;
                }
            }
        }
        ::_exit(wrong == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kStillRoot)
        GTEST_SKIP() << "root may not become another user here, and root reads every file";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the lines above";
}

// A picture's share of the budget holds the copies it makes beside the
// decoded one: none for 8-bit transparency, laid on white in place; an 8-bit
// one of a 16-bit picture kept at its size (scaled, it is scaled first); one
// for a format that is converted; the turned one; and the blocks a
// progressive JPEG's decoder keeps whatever size it decodes at.
TEST_F(ProductPicturesTest, TheBudgetCountsTheCopiesAPictureMakes) {
    const QImage picture = test::redCornerPicture({100, 80});
    const auto png = [&picture](QImage::Format format) {
        return encoded(picture.convertToFormat(format), "PNG");
    };
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(picture));
    }
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QSize> at;
        bool turned;
        std::int64_t expected;
    };
    constexpr std::int64_t full8 = 100 * 80 * 4, full16 = 100 * 80 * 8;
    // 13 x 10 blocks of brightness, 7 x 5 of each colour, 128 bytes each.
    constexpr std::int64_t coefficients = (13 * 10 + 2 * 7 * 5) * 128;
    const Case cases[] = {
        {"rgba", png(QImage::Format_ARGB32), std::nullopt, false, full8},
        {"rgba, scaled", png(QImage::Format_ARGB32), QSize(50, 40), false, full8 + 50 * 40 * 4},
        {"rgba, turned", png(QImage::Format_ARGB32), std::nullopt, true, 2 * full8},
        {"16-bit", png(QImage::Format_RGBA64), std::nullopt, false, full16 + full8},
        {"16-bit, scaled", png(QImage::Format_RGBA64), QSize(50, 40), false, full16 + 50 * 40 * 8},
        {"grey", png(QImage::Format_Grayscale8), std::nullopt, false, 2 * full8},
        {"progressive jpeg", progressive, std::nullopt, false, full8 + coefficients},
    };
    for (const Case& c : cases) {
        const SourcePicture source = inspectPicture(this->source("p.img", c.bytes));
        ASSERT_TRUE(source.readable) << c.what;
        EXPECT_EQ(source.decodedBytes(c.at, c.turned), c.expected) << c.what;
    }
}

// The bytes in flight stay within the budget; a share larger than the whole
// still goes alone, and a cancelled wait holds nothing.
TEST(DecodeBudget, SharesWaitUntilTheyFitBesideThoseInFlight) {
    DecodeBudget budget(100);
    ASSERT_TRUE(budget.acquire(60, nullptr));
    std::atomic<bool> second{false};
    std::thread waiting([&] {
        budget.acquire(60, nullptr);
        second = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(second.load());
    EXPECT_EQ(budget.inFlight(), 60);
    budget.release(60);
    waiting.join();
    EXPECT_TRUE(second.load());
    EXPECT_EQ(budget.inFlight(), 60);

    std::atomic<bool> cancel{true};
    EXPECT_FALSE(budget.acquire(60, &cancel));
    EXPECT_EQ(budget.inFlight(), 60);
    budget.release(60);
    EXPECT_TRUE(budget.acquire(500, nullptr)); // alone, it always fits
    budget.release(500);
    EXPECT_EQ(budget.inFlight(), 0);
}

TEST_F(ProductPicturesTest, TextFilesOnlyRecordsWhatThePathAsks) {
    options.textFilesOnly = true;
    const QString path = source("t.jpg", encoded(test::detailedPicture({400, 300}), "JPG"));

    ProductPictures made = make(path, "1");
    EXPECT_EQ(made.entry, ProductPictures::Entry::Sizes);
    EXPECT_EQ(made.pictureSize, QSize(300, 400));
    EXPECT_EQ(made.thumbnail, QSize(75, 100));
    EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty());

    options.scaleImages = true;
    made = make(path, "1");
    EXPECT_EQ(made.entry, ProductPictures::Entry::Blank);
    EXPECT_TRUE(made.fullBytes.isEmpty() && made.thumbnailBytes.isEmpty());

    made = make("  ");
    EXPECT_TRUE(made.textOnly);
    EXPECT_EQ(made.entry, ProductPictures::Entry::Blank);
}

} // namespace
} // namespace merxly::imaging
