/*
 * Checks the size arithmetic of prescaledSize on its own, then runs prescaleFolder on real files
 * in a temporary folder. The folder tests fill source through put, run the scaling, and judge it
 * by the returned PrescaleResult and by the files read back. The fixture makes fresh source and
 * scaled folders for each test, so an output found there comes from that test's own runs.
 */
#include "imaging/prescale.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace merxly::imaging {
namespace {

using test::decoded;
using test::encoded;

// The other side is the size times short over long, truncated: 10 x 4000 at 640 gives 10 * 640 /
// 4000 = 1.6, so 1. A short side of 1 gives 0.16, and hence no size.
TEST(PrescaledSize, TheLongerSideTakesTheSizeAndSmallPicturesAreEnlarged) {
    struct Case {
        QSize picture;
        int size;
        // Empty braces make a default QSize, which is -1 x -1, so "no result" is an invalid size
        // and not 0 x 0.
        QSize scaled;
    };
    const Case cases[] = {
        {{3000, 2000}, 800, {800, 533}}, // 533.3 truncated
        {{2000, 3000}, 800, {533, 800}},
        {{500, 500}, 800, {800, 800}}, // square: enlarged
        {{400, 100}, 800, {800, 200}}, // smaller than the size: enlarged
        {{10, 4000}, 640, {1, 640}},
        {{1, 4000}, 640, {}},  // the short side comes out below one pixel
        {{3000, 2000}, 0, {}}, // no size typed
        {{3000, 2000}, -5, {}},
        {{0, 0}, 800, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prescaledSize(c.picture, c.size), c.scaled)
            << c.picture.width() << "x" << c.picture.height() << " at " << c.size;
}

class PrescaleFolderTest : public ::testing::Test {
protected:
    PrescaleFolderTest() {
        QDir(dir.path()).mkpath("source");
        QDir(dir.path()).mkpath("scaled");
    }
    QString source() const { return dir.filePath("source"); }
    QString scaled() const { return dir.filePath("scaled"); }
    // WriteOnly truncates, so a second put under the same name replaces the contents. The file is
    // closed on return, before the scaling reads it. A failed ASSERT leaves put, not the test that
    // called it.
    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(QDir(source()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as no bytes, which lets a test ask with isEmpty whether
    // an output was written.
    QByteArray written(const QString& name) const {
        QFile file(QDir(scaled()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(PrescaleFolderTest, EveryPictureIsWrittenAsAJpegOfItsOwnNameAtTheScaledSize) {
    const QByteArray landscapeBytes = encoded(test::detailedPicture({3000, 2000}), "jpeg");
    put("landscape.jpg", landscapeBytes);
    put("portrait.JPG", encoded(test::detailedPicture({2000, 3000}, 1), "jpeg"));
    put("small.png", encoded(test::detailedPicture({500, 500}, 2), "png"));
    put("notes.txt", "not a picture");
    QDir(source()).mkpath("inner.jpg"); // a folder is not entered
    QList<std::pair<int, int>> steps;
    // The fourth argument offers every type. With false, small.png would be passed over and two
    // pictures written.
    const PrescaleResult result =
        prescaleFolder(source(), scaled(), 800, true, [&](int entry, int entries) {
            steps.append({entry, entries});
        });

    EXPECT_FALSE(result.refused);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.written, 3);
    EXPECT_TRUE(result.messages.isEmpty()) << result.messages.join('|').toStdString();
    const struct {
        const char* name;
        QSize size;
    } expected[] = {
        {"landscape.jpg", {800, 533}}, {"portrait.JPG", {533, 800}}, {"small.png", {800, 800}}};
    for (const auto& e : expected) {
        QByteArray format;
        const QImage picture = decoded(written(e.name), &format);
        EXPECT_EQ(format, "jpeg") << e.name; // JPEG data whatever the name says
        EXPECT_EQ(picture.size(), e.size) << e.name;
    }
    EXPECT_FALSE(QFile::exists(QDir(scaled()).filePath("notes.txt")));
    // The source pictures are only read.
    QFile original(QDir(source()).filePath("landscape.jpg"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), landscapeBytes);
    // One step per entry, the folder and the text file included; the last
    // reaches the count.
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps.last(), std::make_pair(5, 5));
}

TEST_F(PrescaleFolderTest, APhotoTurnedByItsCameraIsScaledUpright) {
    // Stored 300 x 200 and marked to be turned a quarter: it is 200 x 300.
    put("turned.jpg",
        test::withExifOrientation(encoded(test::detailedPicture({300, 200}), "jpeg"), 6));
    const PrescaleResult result = prescaleFolder(source(), scaled(), 150, false);
    EXPECT_EQ(result.written, 1);
    // Upright the photo is 200 x 300, so at 150 its width is 200 * 150 / 300 = 100. Scaling it as
    // stored would give 150 x 100.
    EXPECT_EQ(decoded(written("turned.jpg")).size(), QSize(100, 150));
}

TEST_F(PrescaleFolderTest, OnlyJpegAndGifAreTakenUnlessEveryTypeIsOffered) {
    put("photo.png", encoded(test::detailedPicture({300, 200}), "png"));
    put("photo.tif", encoded(test::detailedPicture({300, 200}), "tiff"));
    const PrescaleResult few = prescaleFolder(source(), scaled(), 100, false);
    EXPECT_FALSE(few.found);
    EXPECT_EQ(few.messages,
              QStringList{"No images were found in this folder.\rPlease make sure the images "
                          "have extensions and Choose Again"});
    EXPECT_TRUE(written("photo.png").isEmpty());

    const PrescaleResult every = prescaleFolder(source(), scaled(), 100, true);
    EXPECT_TRUE(every.found);
    // 200 * 100 / 300 is 66.7, truncated to 66.
    EXPECT_EQ(decoded(written("photo.png")).size(), QSize(100, 66));
    EXPECT_EQ(decoded(written("photo.tif")).size(), QSize(100, 66));
}

TEST_F(PrescaleFolderTest, ProblemsAreReportedPerPictureAndTheRunGoesOn) {
    struct Case {
        const char* what;
        QByteArray bytes;
        // The size goes to the whole run, so a size of 0 fails b.jpg as well, and its message is
        // added to the expected ones below.
        int size;
        QStringList messages;
    };
    const QByteArray good = encoded(test::detailedPicture({300, 200}), "jpeg");
    const Case cases[] = {
        {"unreadable", "garbage that is no picture", 100, {"unable to open picture"}},
        {"no size", good, 0, {"Unable to create the JPEG images for scaled image a.jpg"}},
        {"a side below one pixel",
         encoded(test::detailedPicture({400, 1}), "png"),
         100,
         {"Unable to create the JPEG images for scaled image a.jpg"}},
    };
    for (const Case& c : cases) {
        // a.jpg carries the problem, and the good b.jpg beside it shows whether the run went on.
        put("a.jpg", c.bytes);
        put("b.jpg", good);
        // An output left by an earlier round would otherwise pass for this round's.
        QFile::remove(QDir(scaled()).filePath("b.jpg"));
        const PrescaleResult result = prescaleFolder(source(), scaled(), c.size, true);
        // The picture was met, so "No images were found" does not follow.
        EXPECT_TRUE(result.found) << c.what;
        EXPECT_EQ(result.messages,
                  c.size > 0
                      ? c.messages
                      : c.messages +
                            QStringList{"Unable to create the JPEG images for scaled image b.jpg"})
            << c.what;
        if (c.size > 0) {
            EXPECT_EQ(decoded(written("b.jpg")).size(), QSize(100, 66)) << c.what;
        }
    }
}

TEST_F(PrescaleFolderTest, TheSourceFolderIsNeverTheOutputFolder) {
    const QByteArray original = encoded(test::detailedPicture({3000, 2000}), "jpeg");
    put("photo.jpg", original);
    // Four different strings that lead to one folder: as it is, with a closing slash, by way of
    // its parent, and through a symbolic link. Comparing the text would catch just the first.
    const QString spellings[] = {source(), source() + "/", source() + "/../source",
                                 dir.filePath("link")};
    ASSERT_TRUE(QFile::link(source(), dir.filePath("link")));
    for (const QString& output : spellings) {
        EXPECT_TRUE(sameFolder(source(), output)) << output.toStdString();
        const PrescaleResult result = prescaleFolder(source(), output, 800, true);
        EXPECT_TRUE(result.refused) << output.toStdString();
        // The refusal is told by the flag alone, so a caller that looks at the messages would not
        // notice it.
        EXPECT_TRUE(result.messages.isEmpty());
        QFile file(QDir(source()).filePath("photo.jpg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // An output written here would bear the name photo.jpg and replace the original with an
        // 800 x 533 copy, so the bytes must be unchanged.
        EXPECT_EQ(file.readAll(), original) << output.toStdString();
    }
    EXPECT_FALSE(sameFolder(source(), scaled()));
    EXPECT_FALSE(sameFolder(source(), QString()));
}

} // namespace
} // namespace merxly::imaging
