#include "model/editor/folder_loading.h"

#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace merxly {
namespace {

class FolderLoadingTest : public test::TempHomeTest {
protected:
    FolderLoadingTest() {
        QDir(home()).mkpath(QStringLiteral("pictures/sub.jpg"));
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(folder("a.jpg"));
        picture.save(folder("c.png"));
        picture.save(folder("photo.JPG"), "JPG");
        test::writeBytes(folder("b.gif"), "GIF89a");
        test::writeBytes(folder("f.b.tif"), "II*");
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
    EXPECT_EQ(first.individualCostText, QStringLiteral("````````````"));
    EXPECT_EQ(first.individualShipText, QStringLiteral("````````````"));
    EXPECT_EQ(arrays.at(2).paths, QFileInfo(folder("c.png")).absoluteFilePath());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FolderLoadingTest, WithoutPictureEffectsOnlyJpegAndGifAreTaken) {
    ProductArrays arrays;
    FolderLoadOptions options;
    options.quick = false;
    loadFolder(folder(), arrays, options, platform::noProgress());
    EXPECT_EQ(names(arrays), (QStringList{"a.jpg", "b.jpg", "photo.JPG"}));
}

TEST_F(FolderLoadingTest, TheLoneEmptyProductGoesAndOtherProductsStay) {
    ProductArrays start = ProductArrays::atProgramStart();
    loadFolder(folder(), start, {}, platform::noProgress());
    EXPECT_EQ(start.size(), 5);
    EXPECT_EQ(start.individualText().size(), 5);

    ProductArrays existing;
    existing.append({"kept", "", "", "", "", "0", "", "", ""});
    loadFolder(folder(), existing, {}, platform::noProgress());
    EXPECT_EQ(existing.size(), 6);
    EXPECT_EQ(existing.contents().first(), QStringLiteral("kept"));
}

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

struct CancelAtOnce : platform::Progress {
    bool cancelRequested() const override { return true; }
};

TEST_F(FolderLoadingTest, ACancelledLoadAddsNothing) {
    ProductArrays arrays;
    arrays.append({"kept", "", "", "", "", "0", "", "", ""});
    CancelAtOnce cancel;
    const FolderLoadResult result = loadFolder(folder(), arrays, {}, cancel);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(arrays.contents(), QStringList{"kept"});
}

TEST_F(FolderLoadingTest, ThePictureFilesAreLeftAsTheyWere) {
    const QByteArray before = test::readBytes(folder("photo.JPG"));
    const QDateTime modified = QFileInfo(folder("photo.JPG")).lastModified();
    ProductArrays arrays;
    loadFolder(folder(), arrays, {}, platform::noProgress());
    EXPECT_EQ(test::readBytes(folder("photo.JPG")), before);
    EXPECT_EQ(QFileInfo(folder("photo.JPG")).lastModified(), modified);
}

TEST(ProductNameForImageTest, NonJpegNamesEndInJpg) {
    EXPECT_EQ(productNameForImage("frame.png", "image/png"), QStringLiteral("frame.jpg"));
    EXPECT_EQ(productNameForImage("a.b.tif", "image/tiff"), QStringLiteral("a.jpg"));
    EXPECT_EQ(productNameForImage("noext", "image/png"), QStringLiteral("jpg"));
    EXPECT_EQ(productNameForImage("photo.jpeg", "image/jpeg"), QStringLiteral("photo.jpeg"));
}

} // namespace
} // namespace merxly
