#include "site/images/product_image_writer.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace merxly::site::images {
namespace {

using test::decoded;
using test::encoded;

// Records what the run shows, and asks to stop once told to.
class RecordingProgress : public platform::Progress {
public:
    void setStep(const QString& text) override { shown.append("step: " + text); }
    void setDetail(const QString& text) override { shown.append("detail: " + text); }
    void setCount(int value, int maximum) override {
        shown.append(QStringLiteral("count: %1/%2").arg(value).arg(maximum));
    }
    void setPicture(const QImage& picture) override { pictures.append(picture.size()); }
    bool cancelRequested() const override { return cancel; }

    QStringList shown;
    QList<QSize> pictures;
    bool cancel = false;
};

// Everything one category's image writing leaves behind.
struct Written {
    QMap<QString, QByteArray> files;
    QStringList ThumbString;
    QList<int> sizes; // tmbwidth, tmbheight, fullWidth, fullHeight after each product
    QList<ImgCreateResult> results;
    QString THumbWidth;
    QStringList problems;

    bool operator==(const Written&) const = default;
};

imaging::ImageOptions withThumbHeight() {
    imaging::ImageOptions options;
    options.thumbHeight = "100";
    return options;
}

class ProductImageWriterTest : public ::testing::Test {
protected:
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        test::writeBytes(path, bytes);
        return path;
    }

    // Writes the products as one order page.
    Written publish(const QList<ImageProduct>& products, int workers, ImageRunState& run) {
        MemoryOutput output;
        ProductImageWriter writer(output, "cat0", options, "Mugs", imaging::noWatermark(), workers);
        writer.prepare(products);
        ImageCategoryState category;
        Problems problems;
        Written written;
        for (int i = 0; i < products.size(); ++i) {
            written.results.append(
                writer.imgCreate(i, i, int(products.size()), category, run, progress, problems));
            written.sizes << category.tmbwidth << category.tmbheight << category.fullWidth
                          << category.fullHeight;
        }
        written.files = output.files();
        written.ThumbString = category.ThumbString;
        written.THumbWidth = run.THumbWidth;
        written.problems = problems.texts();
        return written;
    }

    QTemporaryDir dir;
    imaging::ImageOptions options = withThumbHeight();
    RecordingProgress progress;
};

TEST_F(ProductImageWriterTest, WritesEachProductUnderItsJpegNameAndRecordsItsSizes) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    const QList<ImageProduct> products = {
        {"Red Mug", source("Red Mug", jpeg), "0"},
        {"notes", " ", "0"},
        {"broken.jpg", source("broken.jpg", jpeg.left(jpeg.size() / 2)), "0"},
        {"plate.png", source("plate.png", encoded(test::detailedPicture({300, 600}), "PNG")), "1"},
    };
    ImageRunState run;
    const Written w = publish(products, 0, run);

    EXPECT_EQ(w.files.keys(),
              QStringList({"cat0/images/Red Mug.jpg", "cat0/images/plate.jpg",
                           "cat0/thumbnails/Red Mug.jpg", "cat0/thumbnails/plate.jpg"}));
    EXPECT_EQ(w.files["cat0/images/Red Mug.jpg"], jpeg);
    EXPECT_EQ(decoded(w.files["cat0/images/plate.jpg"]).size(), QSize(600, 300));
    EXPECT_EQ(decoded(w.files["cat0/thumbnails/plate.jpg"]).size(), QSize(200, 100));
    // The unreadable picture appends no entry and gets no page.
    EXPECT_EQ(w.ThumbString,
              QStringList({R"( height="100" width="133")", " ", R"( height="100" width="200")"}));
    EXPECT_EQ(w.results,
              QList<ImgCreateResult>({ImgCreateResult::PageDue, ImgCreateResult::PageDue,
                                      ImgCreateResult::Failed, ImgCreateResult::PageDue}));
    EXPECT_EQ(w.sizes, QList<int>({133, 100, 400, 300, 133, 100, 400, 300, 133, 100, 400, 300, 200,
                                   100, 600, 300}));
    EXPECT_EQ(w.problems, QStringList({"Not a Valid BackGround image file"}));
    EXPECT_EQ(w.THumbWidth, "200");
}

TEST_F(ProductImageWriterTest, TheWidestThumbnailWidthOnlyGrowsAcrossCategories) {
    const QString wide = source("wide.jpg", encoded(test::detailedPicture({500, 100}), "JPG"));
    const QString narrow = source("narrow.jpg", encoded(test::detailedPicture({100, 100}), "JPG"));
    ImageRunState run;
    publish({{"wide.jpg", wide, "0"}}, 1, run);
    EXPECT_EQ(run.THumbWidth, "500");
    publish({{"narrow.jpg", narrow, "0"}}, 1, run);
    EXPECT_EQ(run.THumbWidth, "500");
}

TEST_F(ProductImageWriterTest, ShowsTheProgressOfEachProductInItsOrder) {
    const QString path = source("a.jpg", encoded(test::detailedPicture({400, 300}), "JPG"));
    ImageRunState run;
    publish({{"a.jpg", path, "0"}, {"b.jpg", path, "2"}}, 0, run);
    EXPECT_EQ(
        progress.shown,
        QStringList({"step: File #1 of 2", "detail: Copying Image to Image Folder for Roll Mugs",
                     "detail: Creating Thumbnail file in Thumbnail Folder for RollMugs",
                     "step: File #2 of 2", "detail: Copying Image to Image Folder for Roll Mugs",
                     "detail: Creating Thumbnail file in Thumbnail Folder for RollMugs"}));
    EXPECT_EQ(progress.pictures, QList<QSize>({{133, 100}, {133, 100}}));

    progress.shown.clear();
    options.scaleImages = true;
    options.imageHeight = "200";
    publish({{"a.jpg", path, "0"}, {"b.jpg", path, "0"}, {"c.jpg", path, "0"}}, 0, run);
    EXPECT_EQ(progress.shown.mid(0, 5),
              QStringList({"step: File #1 of 3", "detail: Scaling and creating image",
                           "count: 0/100", "detail: Creating Image file in image Folder",
                           "detail: Creating Thumbnail file in Thumbnail Folder for RollMugs"}));
    EXPECT_EQ(progress.shown.at(7), "count: 50/100");
}

// The work is spread over the workers; what is written must not depend on
// how many there are.
TEST_F(ProductImageWriterTest, OneWorkerAndAllWorkersWriteTheSameSite) {
    QList<ImageProduct> products;
    for (int n = 0; n < 30; ++n) {
        const QSize size(320 + 16 * (n % 5), 240 + 8 * (n % 3));
        const QImage picture = test::detailedPicture(size, n);
        const bool png = n % 4 == 1;
        const QString name = QStringLiteral("p%1.%2").arg(n).arg(png ? "png" : "jpg");
        const QString path = n % 7 == 3 ? QStringLiteral(" ")
                                        : source(name, encoded(picture, png ? "PNG" : "JPG", 88));
        products.append({name, path, QString::number(n % 5)});
    }
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "200";
        ImageRunState oneRun;
        ImageRunState allRun;
        const Written one = publish(products, 1, oneRun);
        const Written all = publish(products, 8, allRun);
        EXPECT_EQ(one.files.size(), 52); // 26 pictures, 4 text-only products
        EXPECT_TRUE(one == all) << scale;
    }
}

TEST_F(ProductImageWriterTest, CancelStopsBeforeTheNextProductWritesAnything) {
    const QString path = source("a.jpg", encoded(test::detailedPicture({400, 300}), "JPG"));
    MemoryOutput output;
    ProductImageWriter writer(output, "cat0", options, "Mugs");
    writer.prepare({{"a.jpg", path, "1"}, {"b.jpg", path, "1"}, {"c.jpg", path, "1"}});
    ImageCategoryState category;
    ImageRunState run;
    Problems problems;
    EXPECT_EQ(writer.imgCreate(0, 0, 3, category, run, progress, problems),
              ImgCreateResult::PageDue);
    progress.cancel = true;
    EXPECT_EQ(writer.imgCreate(1, 1, 3, category, run, progress, problems),
              ImgCreateResult::Cancelled);
    EXPECT_EQ(output.files().keys(), QStringList({"cat0/images/a.jpg", "cat0/thumbnails/a.jpg"}));
    EXPECT_EQ(category.ThumbString.size(), 1);
}

TEST_F(ProductImageWriterTest, ACopyReplacesAnEarlierImageOnDisk) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    const QString path = source("a.jpg", jpeg);
    QTemporaryDir site;
    test::writeBytes(site.filePath("cat0/images/a.jpg"), "an older picture");
    FolderOutput output(site.path());
    ProductImageWriter writer(output, "cat0", options, "Mugs");
    writer.prepare({{"a.jpg", path, "0"}});
    ImageCategoryState category;
    ImageRunState run;
    Problems problems;
    EXPECT_EQ(writer.imgCreate(0, 0, 1, category, run, progress, problems),
              ImgCreateResult::PageDue);
    EXPECT_EQ(test::readBytes(site.filePath("cat0/images/a.jpg")), jpeg);
    // Nothing half-written stays behind.
    EXPECT_EQ(QDir(site.filePath("cat0/images")).entryList(QDir::Files), QStringList({"a.jpg"}));
    EXPECT_EQ(QDir(site.filePath("cat0/thumbnails")).entryList(QDir::Files),
              QStringList({"a.jpg"}));
}

} // namespace
} // namespace merxly::site::images
