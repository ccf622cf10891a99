/*
 * Runs loadFolder over real files in a temporary home folder and checks which of them become
 * products, under what names and in what order. The fixture lays out good pictures next to decoys,
 * and single tests add damaged files, other formats or a cancelled run. Results are seen in three
 * places that must agree: the product arrays, the returned result and the messages shown to the
 * user. The mapping from file name to product name is also tested by itself.
 */
#include "model/editor/folder_loading.h"

#include "imaging/honest_pictures.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using merxly::model::Product;
using merxly::model::ProductArrays;
using merxly::model::editor::FolderLoadOptions;
using merxly::model::editor::FolderLoadResult;
using merxly::model::editor::loadFolder;
using merxly::model::editor::productNameForImage;

namespace merxly {
namespace {

// The smallest whole GIF picture: one white pixel.
const QByteArray kOnePixelGif =
    QByteArray::fromHex("47494638396101000100800000ffffff00000021"
                        "f90401000000002c00000000010001000002024401003b");

// A whole PNG's signature and header, then a text chunk whose declared
// length runs far past the end of the file.
QByteArray hugeChunkPng() {
    // The start of a real PNG is kept up to the end of its header chunk: 12 bytes of signature and
    // length, then 4 for the type, 13 of data and 4 of checksum, 33 in all. The 15 bytes added
    // hold the false length, the type tEXt and the word Comment. Their size is passed explicitly
    // because the zero bytes would otherwise end the string early. Padding with 208 more bytes
    // brings the file to 256.
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QByteArray png = buffer.data();
    QByteArray hostile =
        png.left(png.indexOf("IHDR") + 4 + 13 + 4) + QByteArray("\x4A\x00\x00\x25tEXtComment", 15);
    return hostile + QByteArray(256 - hostile.size(), 'x');
}

class FolderLoadingTest : public test::TempHomeTest {
protected:
    FolderLoadingTest() {
        // This makes a folder whose name looks like a picture file. It must appear neither among
        // the products nor among the unreadable files.
        QDir(home()).mkpath(QStringLiteral("pictures/sub.jpg"));
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(folder("a.jpg"));
        picture.save(folder("c.png"));
        picture.save(folder("photo.JPG"), "JPG");
        test::writeBytes(folder("b.gif"), kOnePixelGif);
        // A picture whose extension misleads is read by its contents.
        picture.save(folder("f.b.tif"), "PNG");
        // These three are skipped silently: two by their extension and the last as a hidden file.
        // None of them may be listed as unreadable, although ".hidden.jpg" holds no picture.
        test::writeBytes(folder("notes.txt"), "text");
        test::writeBytes(folder("data.xyz"), "x");
        test::writeBytes(folder(".hidden.jpg"), "x");
    }

    QString folder(const QString& name = {}) const {
        return name.isEmpty() ? path(QStringLiteral("pictures"))
                              : path(QStringLiteral("pictures/") + name);
    }

    QStringList names(const ProductArrays& arrays) const { return arrays.contents(); }
};

// Five of the entries are accepted: b.gif, c.png and f.b.tif take names ending in .jpg, and
// photo.JPG keeps its capitals. The product's path still leads to the source file, so "c.jpg"
// points to c.png.
TEST_F(FolderLoadingTest, EveryAcceptedPictureBecomesAProductInNameOrder) {
    ProductArrays arrays;
    FolderLoadOptions options;
    options.optionFlags = QStringLiteral("000100000000000000000000010000");
    options.nameInShortDescription = true;
    const FolderLoadResult result = loadFolder(folder(), arrays, options, platform::noProgress());
    EXPECT_TRUE(result.showProducts);
    EXPECT_EQ(result.added, 5);
    EXPECT_EQ(names(arrays), (QStringList{"a.jpg", "b.jpg", "c.jpg", "f.jpg", "photo.JPG"}));
    const Product first = arrays.at(0);
    EXPECT_EQ(first.paths, QFileInfo(folder("a.jpg")).absoluteFilePath());
    EXPECT_EQ(first.sdesc, QStringLiteral("a.jpg"));
    EXPECT_EQ(first.desc, QString());
    EXPECT_EQ(first.rotation, QStringLiteral("0"));
    EXPECT_EQ(first.options, options.optionFlags);
    EXPECT_EQ(first.individualText, QString());
    // Six empty fields, each closed by two backquotes, make these twelve characters. The
    // individual text is left wholly empty instead.
    EXPECT_EQ(first.individualCostText, QStringLiteral("````````````"));
    EXPECT_EQ(first.individualShipText, QStringLiteral("````````````"));
    EXPECT_EQ(arrays.at(2).paths, QFileInfo(folder("c.png")).absoluteFilePath());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Pictures stored from the top row down, as Windows' tools may write BMPs,
// and TGAs without an identification field are pictures like any other.
TEST_F(FolderLoadingTest, TopDownBmpsAndTgasWithoutAnIdentificationBecomeProducts) {
    const QImage picture = test::detailedPicture({40, 30});
    QDir(home()).mkpath(QStringLiteral("honest"));
    test::writeBytes(path("honest/topdown.bmp"), test::honest::topDownBmp(picture));
    test::writeBytes(path("honest/noid.tga"), test::coded::tgaOf(picture));
    ProductArrays arrays;
    const FolderLoadResult result =
        loadFolder(path("honest"), arrays, FolderLoadOptions{}, platform::noProgress());
    // The names come back sorted, although the BMP was written first.
    EXPECT_EQ(names(arrays), (QStringList{"noid.jpg", "topdown.jpg"}));
    EXPECT_EQ(result.added, 2);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FolderLoadingTest, WithoutPictureEffectsOnlyJpegAndGifAreTaken) {
    ProductArrays arrays;
    FolderLoadOptions options;
    // With this option off, c.png and f.b.tif drop out of the five, and the GIF is still taken
    // under its .jpg name.
    options.quick = false;
    loadFolder(folder(), arrays, options, platform::noProgress());
    EXPECT_EQ(names(arrays), (QStringList{"a.jpg", "b.jpg", "photo.JPG"}));
}

// The arrays at program start hold one blank product that must give way, so the count is 5 and not
// 6. A product with a name is real work and stays in front of the five new ones.
TEST_F(FolderLoadingTest, TheLoneEmptyProductGoesAndOtherProductsStay) {
    ProductArrays start = ProductArrays::atProgramStart();
    loadFolder(folder(), start, {}, platform::noProgress());
    EXPECT_EQ(start.size(), 5);
    // The individual texts run parallel to the products, so the blank entry has to leave this list
    // too.
    EXPECT_EQ(start.individualText().size(), 5);

    ProductArrays existing;
    existing.append({"kept", "", "", "", "", "0", "", "", ""});
    loadFolder(folder(), existing, {}, platform::noProgress());
    EXPECT_EQ(existing.size(), 6);
    EXPECT_EQ(existing.contents().first(), QStringLiteral("kept"));
}

// An empty folder brings the message when the arrays are empty as well. With a product still in
// hand the load is quiet and showProducts stays true. A folder that does not exist gives false
// without a message, even though a product is there.
TEST_F(FolderLoadingTest, AFolderWithoutPicturesTellsTheUserOnlyWhenNothingIsLeft) {
    QDir(home()).mkpath(QStringLiteral("empty"));
    test::writeBytes(path(QStringLiteral("empty/readme.txt")), "x");
    ProductArrays arrays;
    const FolderLoadResult result =
        loadFolder(path(QStringLiteral("empty")), arrays, {}, platform::noProgress());
    EXPECT_FALSE(result.showProducts);
    EXPECT_TRUE(arrays.isEmpty());
    EXPECT_EQ(ui.messages(), QStringList{"No images were found in this folder.\rPlease make sure "
                                         "the images have extensions and Choose Again"});

    ui.clear();
    arrays.append({"kept", "", "", "", "", "0", "", "", ""});
    EXPECT_TRUE(
        loadFolder(path(QStringLiteral("empty")), arrays, {}, platform::noProgress()).showProducts);
    EXPECT_TRUE(ui.messages().isEmpty());

    EXPECT_FALSE(loadFolder(path(QStringLiteral("missing")), arrays, {}, platform::noProgress())
                     .showProducts);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Asks to stop from the very first time it is consulted, so no picture can be finished before the
// request is seen.
struct CancelAtOnce : platform::Progress {
    bool cancelRequested() const override { return true; }
};

// Cancelling must leave the arrays as they were before the call, with the earlier product still in
// place.
TEST_F(FolderLoadingTest, ACancelledLoadAddsNothing) {
    ProductArrays arrays;
    arrays.append({"kept", "", "", "", "", "0", "", "", ""});
    CancelAtOnce cancel;
    const FolderLoadResult result = loadFolder(folder(), arrays, {}, cancel);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(arrays.contents(), QStringList{"kept"});
}

// Loading may read the pictures but not rewrite them. The modification time is compared too, since
// writing back the same bytes would escape the first check.
TEST_F(FolderLoadingTest, ThePictureFilesAreLeftAsTheyWere) {
    const QByteArray before = test::readBytes(folder("photo.JPG"));
    const QDateTime modified = QFileInfo(folder("photo.JPG")).lastModified();
    ProductArrays arrays;
    loadFolder(folder(), arrays, {}, platform::noProgress());
    EXPECT_EQ(test::readBytes(folder("photo.JPG")), before);
    EXPECT_EQ(QFileInfo(folder("photo.JPG")).lastModified(), modified);
}

// One bad file must not stop the load: the five good pictures still arrive, and the bad ones are
// collected in name order. That order puts hugechunk.png before zero.tif, unlike the table below.
// The user gets a single message for the whole run, not one for each file.
TEST_F(FolderLoadingTest, FilesThatDoNotReadAsPicturesAreLeftOutAndNamedInOneMessage) {
    const struct {
        const char* name;
        QByteArray bytes;
    } unreadable[] = {
        {"broken.jpg", "this is no picture"},
        {"empty.gif", ""},
        {"header.png", QByteArray::fromHex("89504e470d0a1a0a")},
        {"zero.tif", QByteArray(64, '\0')},
        // A text chunk declaring 1.2 GB in a file of 256 bytes.
        {"hugechunk.png", hugeChunkPng()},
    };
    for (const auto& file : unreadable)
        test::writeBytes(folder(QString::fromLatin1(file.name)), file.bytes);
    ProductArrays arrays;
    const FolderLoadResult result = loadFolder(folder(), arrays, {}, platform::noProgress());
    EXPECT_TRUE(result.showProducts);
    EXPECT_EQ(names(arrays), (QStringList{"a.jpg", "b.jpg", "c.jpg", "f.jpg", "photo.JPG"}));
    EXPECT_EQ(result.unreadable,
              (QStringList{"broken.jpg", "empty.gif", "header.png", "hugechunk.png", "zero.tif"}));
    ASSERT_EQ(ui.messages().size(), 1);
    for (const auto& file : unreadable)
        EXPECT_TRUE(ui.messages().first().contains(QString::fromLatin1(file.name))) << file.name;

    // A folder of nothing but unreadable files says so once, and only that.
    ui.clear();
    QDir(home()).mkpath(QStringLiteral("bad"));
    // Two-digit numbers, 00 to 19, make the name order the same as the counting order, which the
    // checks on the message rely on.
    for (int i = 0; i < 20; ++i)
        test::writeBytes(path(QStringLiteral("bad/%1.jpg").arg(i, 2, 10, QChar(u'0'))), "x");
    ProductArrays none;
    const FolderLoadResult bad =
        loadFolder(path(QStringLiteral("bad")), none, {}, platform::noProgress());
    EXPECT_FALSE(bad.showProducts);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(bad.unreadable.size(), 20);
    ASSERT_EQ(ui.messages().size(), 1);
    const QString message = ui.messages().first();
    EXPECT_TRUE(message.contains(QStringLiteral("00.jpg")));
    EXPECT_FALSE(message.contains(QStringLiteral("19.jpg")));
    // The message names the first 15 of the 20 files and gives the rest as a number, so it stays
    // short for a large folder, while result.unreadable lists them all.
    EXPECT_TRUE(message.endsWith(QStringLiteral("and 5 more")));
}

// For a type other than JPEG the name is cut at its first dot, so "a.b.tif" becomes "a.jpg" and
// two files may end up with the same product name. A name without a dot has nothing left in front
// and becomes plain "jpg". JPEG names pass unchanged, "photo.jpeg" included.
TEST(ProductNameForImageTest, NonJpegNamesEndInJpg) {
    EXPECT_EQ(productNameForImage("frame.png", "image/png"), QStringLiteral("frame.jpg"));
    EXPECT_EQ(productNameForImage("a.b.tif", "image/tiff"), QStringLiteral("a.jpg"));
    EXPECT_EQ(productNameForImage("noext", "image/png"), QStringLiteral("jpg"));
    EXPECT_EQ(productNameForImage("photo.jpeg", "image/jpeg"), QStringLiteral("photo.jpeg"));
}

} // namespace
} // namespace merxly
