/*
 * Publishes small categories of products through ProductImageWriter and checks the files, the size
 * strings, the results and the problems that come out. Most tests go through the fixture's
 * publish, which calls prepare once and then imgCreate for the products in order, and gathers the
 * outcome in a Written. The category state is new for each publish, while the run state belongs to
 * the caller, so a test can carry it from one category to the next. Options, watermark and
 * progress are fixture members that a test sets before it publishes. Tests that need files on
 * disk, or a stop halfway, build a writer of their own.
 */
#include "site/images/product_image_writer.h"

#include "imaging/watermark_hook.h"
#include "settings/factory_defaults.h"

#include "settings/keys/watermark.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QDir>
#include <QTemporaryDir>

#include <QScopeGuard>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::images {
namespace {

using test::decoded;
using test::encoded;

// Records what the run shows, and asks to stop once told to.
class RecordingProgress : public platform::Progress {
public:
    // Steps, details and counts share one list with a prefix each, so a test can check their order
    // among one another.
    void setStep(const QString& text) override { shown.append("step: " + text); }
    void setDetail(const QString& text) override { shown.append("detail: " + text); }
    void setCount(int value, int maximum) override {
        shown.append(QStringLiteral("count: %1/%2").arg(value).arg(maximum));
    }
    // Keeps the size alone, which is enough to tell a thumbnail from a full image.
    void setPicture(const QImage& picture) override { pictures.append(picture.size()); }
    bool cancelRequested() const override { return cancel; }

    QStringList shown;
    QList<QSize> pictures;
    // A test sets this between two calls of imgCreate.
    bool cancel = false;
};

// Everything one category's image writing leaves behind.
struct Written {
    // Keyed by path below the site's root. The map sorts its keys, so expected lists are in sorted
    // order and not in the order of writing.
    QMap<QString, QByteArray> files;
    // A product without a picture adds a single space and a failed one adds nothing.
    QStringList ThumbString;
    QList<int> sizes; // tmbwidth, tmbheight, fullWidth, fullHeight after each product
    QList<ImgCreateResult> results;
    // The run's widest thumbnail so far, as text, read after the last product.
    QString THumbWidth;
    QStringList problems;

    // The defaulted comparison takes in a field added later by itself, so the test of one worker
    // against several will cover it too.
    bool operator==(const Written&) const = default;
};

// With the height fixed at 100 the width follows the picture's shape, and fractions are dropped:
// 400 x 300 gives 133 x 100.
imaging::ImageOptions withThumbHeight() {
    imaging::ImageOptions options;
    options.thumbHeight = "100";
    return options;
}

// GoogleTest builds a new fixture for each test, so changed options and recorded progress do not
// leak into the next one.
class ProductImageWriterTest : public ::testing::Test {
protected:
    // The bytes are written under the name as given, so a name may lack an extension or a file may
    // be cut short. The path stays good until the fixture removes its folder.
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        test::writeBytes(path, bytes);
        return path;
    }

    // Writes the products as one order page.
    Written publish(const QList<ImageProduct>& products, int workers, ImageRunState& run) {
        MemoryOutput output;
        // The writer is made anew in each call, so options and watermark changed since the last
        // publish take effect.
        ProductImageWriter writer(output, "cat0", options, "Mugs", watermark, workers);
        // imgCreate names products by index, so the list has to be handed over before the loop.
        writer.prepare(products);
        ImageCategoryState category;
        Problems problems;
        Written written;
        for (int i = 0; i < products.size(); ++i) {
            written.results.append(
                writer.imgCreate(i, i, int(products.size()), category, run, progress, problems));
            // The category holds the latest sizes only, so they are copied after each product. One
            // that has no picture, or fails, repeats the sizes of the product before it.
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
    // A test that sets no watermark of its own gets plain pictures.
    imaging::Watermark watermark = imaging::noWatermark();
    RecordingProgress progress;
};

namespace wk = keys::WaterVars;

// Watermarking on, with a large red line 1 in the picture's centre.
Settings textWatermark() {
    Settings settings = factorySettings();
    settings.set(keys::shoppingcart::WATERMARKBox, true);
    settings.set(wk::W1Text, QStringLiteral("MERX"));
    settings.set(wk::W1Size, 60);
    settings.set(wk::W1Bold, true);
    settings.set(wk::W1Position, 4);
    // Pure red raises the channel that redDifference reads.
    settings.set(wk::W1Color, QStringLiteral("FF0000"));
    return settings;
}

// How far two decoded pictures of one size lie apart within a rectangle:
// the mean difference of their red channels.
double redDifference(const QImage& a, const QImage& b, const QRect& area) {
    // Absolute differences are added up, so brighter and darker pixels cannot cancel out: +30 and
    // -10 on two pixels give a mean of 20. The area must not be empty, as its size is the divisor,
    // and must lie inside both pictures.
    double sum = 0;
    // QRect's bottom and right are the last row and column inside it, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y)));
    return sum / (area.width() * area.height());
}

TEST_F(ProductImageWriterTest, WritesEachProductUnderItsJpegNameAndRecordsItsSizes) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    // One product of each kind: a JPEG whose name has no extension, a product with text only,
    // marked by a path of one space, a JPEG cut in half, and a PNG whose "1" turns it on its side.
    const QList<ImageProduct> products = {
        {"Red Mug", source("Red Mug", jpeg), "0"},
        {"notes", " ", "0"},
        {"broken.jpg", source("broken.jpg", jpeg.left(jpeg.size() / 2)), "0"},
        {"plate.png", source("plate.png", encoded(test::detailedPicture({300, 600}), "PNG")), "1"},
    };
    ImageRunState run;
    const Written w = publish(products, 0, run);

    // The name without an extension gains ".jpg", and ".png" is replaced by it.
    EXPECT_EQ(w.files.keys(),
              QStringList({"cat0/images/Red Mug.jpg", "cat0/images/plate.jpg",
                           "cat0/thumbnails/Red Mug.jpg", "cat0/thumbnails/plate.jpg"}));
    // A JPEG that is neither turned, scaled nor marked is copied byte for byte, so it loses no
    // quality to a second encoding.
    EXPECT_EQ(w.files["cat0/images/Red Mug.jpg"], jpeg);
    // The 300 x 600 source lies on its side now. Its thumbnail is 100 high and so 600 * 100 / 300
    // = 200 wide.
    EXPECT_EQ(decoded(w.files["cat0/images/plate.jpg"]).size(), QSize(600, 300));
    EXPECT_EQ(decoded(w.files["cat0/thumbnails/plate.jpg"]).size(), QSize(200, 100));
    // The unreadable picture appends no entry and gets no page.
    EXPECT_EQ(w.ThumbString,
              QStringList({R"( height="100" width="133")", " ", R"( height="100" width="200")"}));
    // The product without a picture is still due a page, although no file was written for it.
    EXPECT_EQ(w.results,
              QList<ImgCreateResult>({ImgCreateResult::PageDue, ImgCreateResult::PageDue,
                                      ImgCreateResult::Failed, ImgCreateResult::PageDue}));
    // Four numbers for each product. The second and third groups repeat the first, since neither
    // product has sizes of its own.
    EXPECT_EQ(w.sizes, QList<int>({133, 100, 400, 300, 133, 100, 400, 300, 133, 100, 400, 300, 200,
                                   100, 600, 300}));
    EXPECT_EQ(w.problems, QStringList({R"(Not an image file: "broken.jpg": its data )"
                                       R"(ends before the picture does)"}));
    // The widest is the turned picture's 200, not the 133 of the first product.
    EXPECT_EQ(w.THumbWidth, "200");
}

TEST_F(ProductImageWriterTest, TheWidestThumbnailWidthOnlyGrowsAcrossCategories) {
    // At height 100 this picture gives a thumbnail 500 wide, and the next one gives 100.
    const QString wide = source("wide.jpg", encoded(test::detailedPicture({500, 100}), "JPG"));
    const QString narrow = source("narrow.jpg", encoded(test::detailedPicture({100, 100}), "JPG"));
    ImageRunState run;
    publish({{"wide.jpg", wide, "0"}}, 1, run);
    EXPECT_EQ(run.THumbWidth, "500");
    // The category state is new here but the run state is the same, so 500 has to survive the
    // narrower picture.
    publish({{"narrow.jpg", narrow, "0"}}, 1, run);
    EXPECT_EQ(run.THumbWidth, "500");
}

TEST_F(ProductImageWriterTest, ShowsTheProgressOfEachProductInItsOrder) {
    const QString path = source("a.jpg", encoded(test::detailedPicture({400, 300}), "JPG"));
    ImageRunState run;
    publish({{"a.jpg", path, "0"}, {"b.jpg", path, "2"}}, 0, run);
    // The texts are compared exactly, including the space that one detail has before the
    // category's name and the other lacks.
    EXPECT_EQ(
        progress.shown,
        QStringList({"step: File #1 of 2", "detail: Copying Image to Image Folder for Roll Mugs",
                     "detail: Creating Thumbnail file in Thumbnail Folder for RollMugs",
                     "step: File #2 of 2", "detail: Copying Image to Image Folder for Roll Mugs",
                     "detail: Creating Thumbnail file in Thumbnail Folder for RollMugs"}));
    // One picture is shown for each product, at its thumbnail's size.
    EXPECT_EQ(progress.pictures, QList<QSize>({{133, 100}, {133, 100}}));

    progress.shown.clear();
    options.scaleImages = true;
    options.imageHeight = "200";
    publish({{"a.jpg", path, "0"}, {"b.jpg", path, "0"}, {"c.jpg", path, "0"}}, 0, run);
    // A scaled product shows five lines, so the second product starts at index 5 and its count
    // stands at index 7.
    EXPECT_EQ(progress.shown.mid(0, 5),
              QStringList({"step: File #1 of 3", "detail: Scaling and creating image",
                           "count: 0/100", "detail: Creating Image file in image Folder",
                           "detail: Creating Thumbnail file in Thumbnail Folder for RollMugs"}));
    // The second of three products reads 50, not the 33 that a share of finished products would
    // give.
    EXPECT_EQ(progress.shown.at(7), "count: 50/100");
}

// The work is spread over the workers; what is written must not depend on
// how many there are.
TEST_F(ProductImageWriterTest, OneWorkerAndAllWorkersWriteTheSameSite) {
    QList<ImageProduct> products;
    for (int n = 0; n < 30; ++n) {
        // Five widths and three heights give 15 different sizes, so neighbouring products differ
        // in size as well as in content.
        const QSize size(320 + 16 * (n % 5), 240 + 8 * (n % 3));
        const QImage picture = test::detailedPicture(size, n);
        const bool png = n % 4 == 1;
        const QString name = QStringLiteral("p%1.%2").arg(n).arg(png ? "png" : "jpg");
        // Products 3, 10, 17 and 24 have no picture.
        const QString path = n % 7 == 3 ? QStringLiteral(" ")
                                        : source(name, encoded(picture, png ? "PNG" : "JPG", 88));
        products.append({name, path, QString::number(n % 5)});
    }
    // The marked run tiles line 2, whose counters the renderer carries from
    // one picture to the next, and names each picture's file in line 1.
    Settings marking = textWatermark();
    marking.set(wk::W1Text, QStringLiteral("<!--MerxFileName--> <!--MerxImgWidth-->"));
    marking.set(wk::W1Size, 24);
    marking.set(wk::W2Text, QStringLiteral("shop"));
    marking.set(wk::W2Size, 12);
    marking.set(wk::w2tile, true);
    for (const bool marked : {false, true}) {
        // The hook and the switch in the options are set together, so the unmarked pass has
        // neither.
        watermark = marked ? imaging::watermarkHook(marking) : imaging::noWatermark();
        options.watermark = marked;
        for (const bool scale : {false, true}) {
            options.scaleImages = scale;
            options.imageHeight = "200";
            // Each side has a run state of its own: the widest width is carried along in it, so a
            // shared one would let the first publish colour the second.
            ImageRunState oneRun;
            ImageRunState allRun;
            const Written one = publish(products, 1, oneRun);
            const Written all = publish(products, 8, allRun);
            EXPECT_EQ(one.files.size(), 52); // 26 pictures, 4 text-only products
            EXPECT_TRUE(one == all) << scale << marked;
        }
    }
}

// Publishing with the watermark on marks the image, and the thumbnail unless
// only the full-size image is to be marked; a frame makes the image larger,
// and its size is what the thumbnail's size comes from.
TEST_F(ProductImageWriterTest, WatermarkingMarksTheImagesTheSwitchesSay) {
    // A PNG source is encoded as JPEG with and without the watermark, so the plain and the marked
    // files went through the same steps.
    const QString path = source("mug.png", encoded(test::detailedPicture({400, 300}, 2), "PNG"));
    const QList<ImageProduct> products = {{"mug.png", path, "0"}};
    const struct {
        const char* name;
        bool scale, fullSizeOnly, frame;
        // Fractions are dropped at each step. Scaled to height 200, 400 x 300 becomes 266 wide.
        // The frame adds 7 px on each side, giving 414 x 314, so the thumbnail is 41400 / 314 =
        // 131 wide. Framed and scaled, the image is 82800 / 314 = 263 wide, and its thumbnail
        // 26300 / 200 = 131.
        QSize image, thumbnail;
        bool thumbnailMarked;
    } cases[] = {
        {"image and thumbnail", false, false, false, {400, 300}, {133, 100}, true},
        {"full size only", false, true, false, {400, 300}, {133, 100}, false},
        {"scaled", true, false, false, {266, 200}, {133, 100}, true},
        {"scaled, full size only", true, true, false, {266, 200}, {133, 100}, false},
        // 5 px matte and 2 px frame on each side.
        {"framed", false, false, true, {414, 314}, {131, 100}, true},
        {"framed and scaled", true, false, true, {263, 200}, {131, 100}, true},
    };
    for (const auto& c : cases) {
        options.scaleImages = c.scale;
        options.imageHeight = "200";
        ImageRunState run;
        // The plain publish uses the same scaling, so scaling and JPEG encoding affect both
        // versions alike and what differs is the mark. Both the hook and the switch must be reset
        // here, as the case before left them on.
        watermark = imaging::noWatermark();
        options.watermark = false;
        const Written plain = publish(products, 0, run);

        Settings settings = textWatermark();
        settings.set(keys::WaterVars::ShowFrame, c.frame);
        watermark = imaging::watermarkHook(settings);
        options.watermark = true;
        options.watermarkFullSizeOnly = c.fullSizeOnly;
        const Written marked = publish(products, 0, run);
        EXPECT_TRUE(marked.problems.isEmpty()) << c.name;

        const QImage image = decoded(marked.files["cat0/images/mug.jpg"]);
        const QImage thumbnail = decoded(marked.files["cat0/thumbnails/mug.jpg"]);
        const QImage plainImage = decoded(plain.files["cat0/images/mug.jpg"]);
        const QImage plainThumbnail = decoded(plain.files["cat0/thumbnails/mug.jpg"]);
        // Stops the test on a wrong size, because the pixel comparison below reads both pictures
        // over one rectangle.
        ASSERT_EQ(image.size(), c.image) << c.name;
        ASSERT_EQ(thumbnail.size(), c.thumbnail) << c.name;
        EXPECT_EQ(marked.ThumbString, QStringList({QStringLiteral(R"( height="%1" width="%2")")
                                                       .arg(c.thumbnail.height())
                                                       .arg(c.thumbnail.width())}))
            << c.name;
        if (c.frame)
            continue; // the frame moves every pixel: nothing to compare with
        // The red line sits in the middle; the corners keep the picture.
        const auto middle = [](const QImage& p) {
            // Measured as parts of the picture, so it serves the image and the thumbnail alike:
            // for 400 x 300 it is 133 x 60 pixels starting at (133, 120).
            return QRect(p.width() / 3, p.height() * 2 / 5, p.width() / 3, p.height() / 5);
        };
        const QRect corner(0, 0, image.width() / 8, image.height() / 8);
        // The limits are mean differences on a scale of 0 to 255. The gap between 20 and 3 leaves
        // room for the JPEG noise that a mark spreads around itself.
        EXPECT_GT(redDifference(image, plainImage, middle(image)), 20) << c.name;
        EXPECT_LT(redDifference(image, plainImage, corner), 3) << c.name;
        const double thumbnailChange = redDifference(thumbnail, plainThumbnail, middle(thumbnail));
        if (c.thumbnailMarked)
            EXPECT_GT(thumbnailChange, 20) << c.name;
        else
            EXPECT_LT(thumbnailChange, 3) << c.name;
    }
}

// What the renderer has to say reaches the run's problems, in product order.
TEST_F(ProductImageWriterTest, TheWatermarksMessagesBecomeProblems) {
    const QString path = source("a.jpg", encoded(test::detailedPicture({400, 300}), "JPG"));
    Settings settings = textWatermark();
    // A tiny dot repeated over 400 x 300 pixels asks for more copies than the renderer's limit of
    // 20000, which is what brings the message.
    settings.set(wk::W1Text, QStringLiteral("."));
    settings.set(wk::W1Size, 1);
    settings.set(wk::w1tile, true);
    watermark = imaging::watermarkHook(settings);
    options.watermark = true;
    ImageRunState run;
    const Written w =
        publish({{"a.jpg", path, "0"}, {"b.jpg", " ", "0"}, {"c.jpg", path, "2"}}, 0, run);
    const QString capped = QStringLiteral(
        "The watermark text would be repeated too often; only the first 20000 copies are drawn.");
    // Two messages for three products, since the one in the middle has no picture to mark.
    EXPECT_EQ(w.problems, QStringList({capped, capped}));
    // The message does not stop a product: both pictures still get an image and a thumbnail.
    EXPECT_EQ(w.files.size(), 4);
}

TEST_F(ProductImageWriterTest, CancelStopsBeforeTheNextProductWritesAnything) {
    const QString path = source("a.jpg", encoded(test::detailedPicture({400, 300}), "JPG"));
    MemoryOutput output;
    ProductImageWriter writer(output, "cat0", options, "Mugs");
    // All three products are prepared before the stop is asked for, so the later two must leave no
    // files even though the writer already knows them.
    writer.prepare({{"a.jpg", path, "1"}, {"b.jpg", path, "1"}, {"c.jpg", path, "1"}});
    ImageCategoryState category;
    ImageRunState run;
    Problems problems;
    EXPECT_EQ(writer.imgCreate(0, 0, 3, category, run, progress, problems),
              ImgCreateResult::PageDue);
    progress.cancel = true;
    EXPECT_EQ(writer.imgCreate(1, 1, 3, category, run, progress, problems),
              ImgCreateResult::Cancelled);
    // What the first product wrote stays: a stop does not take finished files back.
    EXPECT_EQ(output.files().keys(), QStringList({"cat0/images/a.jpg", "cat0/thumbnails/a.jpg"}));
    EXPECT_EQ(category.ThumbString.size(), 1);
}

// Eight BMPs cut at half their length after eight whole pictures of another
// product, all 800 x 600, in one category: the workers decode each cut one
// where a whole one was decoded before, and each is refused by name instead
// of showing the other product in its missing half, scaled or not.
TEST_F(ProductImageWriterTest, CutBmpsAfterWholePicturesAreRefusedByName) {
    QList<ImageProduct> products;
    QStringList cut;
    for (int n = 0; n < 8; ++n) {
        const QString name = QStringLiteral("whole%1.bmp").arg(n);
        // The whole pictures come first in the list, so the indexes from 8 on are the cut ones.
        products.append(
            {name, source(name, encoded(test::redCornerPicture({800, 600}), "BMP")), "0"});
    }
    for (int n = 0; n < 8; ++n) {
        const QString name = QStringLiteral("cut%1.bmp").arg(n);
        const QByteArray bmp = encoded(test::detailedPicture({800, 600}, n), "BMP");
        // A BMP's header comes first, so the cut file still announces 800 x 600 and just its later
        // rows are missing.
        products.append({name, source(name, bmp.left(bmp.size() / 2)), "0"});
        cut.append(name);
    }
    // Equal to the sources' height, so the scaling pass works with pictures of the same size as
    // the other one.
    options.imageHeight = "600";
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        // The refusals are expected in product order for both numbers of workers, whichever worker
        // finishes first.
        QStringList refused;
        for (const QString& name : cut)
            refused.append(
                QStringLiteral("Not an image file") +
                QStringLiteral(R"(: "%1": its data ends before the picture does)").arg(name));
        for (const int workers : {1, 3}) {
            SCOPED_TRACE(
                QStringLiteral("scaled %1, %2 workers").arg(scale).arg(workers).toStdString());
            ImageRunState run;
            const Written w = publish(products, workers, run);
            EXPECT_EQ(w.problems, refused);
            EXPECT_EQ(w.results.mid(8), QList<ImgCreateResult>(8, ImgCreateResult::Failed));
            // Eight whole pictures with two files each; a cut one leaves neither file.
            EXPECT_EQ(w.files.size(), 16); // the whole ones' images and thumbnails
            for (const QString& path : w.files.keys())
                EXPECT_TRUE(path.contains(u"whole")) << path.toStdString();
        }
    }
}

// A source that became a link to itself, or was deleted, keeps the
// pictures an earlier run made of it, with no blank thumbnail beside them,
// and is named.
TEST_F(ProductImageWriterTest, ASourceThatCannotBeOpenedLeavesNoBlankThumbnail) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG");
    // The error that opening the source should give: a link to itself fails with ELOOP and a
    // deleted file with ENOENT.
    const std::pair<bool, int> cases[] = {{true, ELOOP}, {false, ENOENT}};
    for (const auto& [loop, error] : cases) {
        const QString path = source("a.jpg", jpeg);
        options.scaleImages = true;
        options.imageHeight = "200";
        // One site for both runs of a case, so the second run finds what the first one wrote.
        QTemporaryDir site;
        // Builds the output, the writer and the states anew on each call, so the second call acts
        // like a later publish that shares nothing with the first but the folders.
        const auto writeOnce = [&](Problems& problems) {
            FolderOutput output(site.path());
            ProductImageWriter writer(output, "cat0", options, "Mugs");
            writer.prepare({{"a.jpg", path, "0"}});
            ImageCategoryState category;
            ImageRunState run;
            return writer.imgCreate(0, 0, 1, category, run, progress, problems);
        };
        Problems first;
        ASSERT_EQ(writeOnce(first), ImgCreateResult::PageDue);
        const QByteArray image = test::readBytes(site.filePath("cat0/images/a.jpg"));
        const QByteArray thumbnail = test::readBytes(site.filePath("cat0/thumbnails/a.jpg"));
        ASSERT_EQ(decoded(thumbnail).size(), QSize(133, 100));

        // The file has to go before the link is made, since QFile::link does not replace an
        // existing file.
        ASSERT_TRUE(QFile::remove(path));
        if (loop) {
            // Target and link name are the same path, so opening it leads back to itself.
            ASSERT_TRUE(QFile::link(path, path));
        }
        Problems second;
        EXPECT_EQ(writeOnce(second), ImgCreateResult::Failed);
        // The reason is the system's own text for the error, so it is taken from strerror and not
        // spelled out here.
        EXPECT_EQ(second.texts(), QStringList({QStringLiteral(R"(Not an image file: "a.jpg": )") +
                                               QString::fromLocal8Bit(std::strerror(error))}));
        // The bytes are compared, so a blank or freshly encoded picture in place of the old one
        // would show.
        EXPECT_EQ(test::readBytes(site.filePath("cat0/images/a.jpg")), image);
        EXPECT_EQ(test::readBytes(site.filePath("cat0/thumbnails/a.jpg")), thumbnail);
        // Takes the looping link away, or the next case would try to write its source through it.
        // In the second case the file is already gone, so the result is not checked.
        QFile::remove(path);
    }
}

// Which of two versions a decoded picture shows, band by band of rows:
// 'r' for the reddish one, 'b' for the bluish one, '?' for neither.
QByteArray versionsShown(const QImage& picture) {
    QByteArray bands;
    // Rows left over at the bottom are skipped: 100 rows give 25 bands and 360 give 90. A picture
    // of fewer than four rows, or one that did not decode, gives no bands at all.
    for (int top = 0; top + 4 <= picture.height(); top += 4) {
        qint64 red = 0, blue = 0;
        for (int y = top; y < top + 4; ++y)
            for (int x = 0; x < picture.width(); ++x) {
                red += qRed(picture.pixel(x, y));
                blue += qBlue(picture.pixel(x, y));
            }
        // One colour must be more than twice the other. In a tinted picture the strong channel is
        // 170 or more and the weak one at most 31, so a whole band is clear, while a band mixed
        // half and half gives '?'.
        bands += red > 2 * blue ? 'r' : blue > 2 * red ? 'b' : '?';
    }
    return bands;
}

// A noisy picture, so that its JPEG is large, of one tint.
QImage tinted(const QSize& size, bool red, quint32 seed) {
    QImage picture(size, QImage::Format_RGB32);
    // The arithmetic wraps at 32 bits, so the same seed gives the same picture in each run.
    quint32 state = seed * 2654435761u + 1;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Takes the top bits, as the low bits of such a generator repeat quickly. The shift by
            // 26 leaves 0 to 63, so strong runs from 170 to 233, and weak from 0 to 31.
            const int strong = 170 + int(state >> 26), weak = int(state >> 27) & 31;
            picture.setPixel(x, y, red ? qRgb(strong, weak, weak) : qRgb(weak, weak, strong));
        }
    return picture;
}

// Sources rewritten in place while the category is written, as cp and most
// editors write a file: truncated, then written a piece at a time. Each
// product's image and thumbnail are of one version, old or new, both of the
// same one, or the picture is named.
TEST_F(ProductImageWriterTest, PicturesRewrittenInPlaceArePublishedWholeOrNamed) {
    constexpr int kProducts = 16;
    // Both versions have the same size, so a mix of the two would not be given away by its
    // dimensions, only by its colours.
    const QByteArray reddish = encoded(tinted({480, 360}, true, 1), "JPG", 95);
    const QByteArray bluish = encoded(tinted({480, 360}, false, 2), "JPG", 95);
    QList<ImageProduct> products;
    for (int i = 0; i < kProducts; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i);
        products.append({name, source(name, reddish), "0"});
    }
    // Shared with the rewriting thread, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> rewrites{0};
    std::thread rewriter([&] {
        // The sources start out reddish, so round 0 writes the bluish version.
        for (int round = 0; !stop.load(); ++round) {
            const QByteArray& bytes = round % 2 ? reddish : bluish;
            for (const ImageProduct& product : products) {
                // O_TRUNC empties the file that a reader may already have open, where replacing it
                // by a rename would leave that reader the old content. Without O_CREAT a file that
                // is missing is skipped, not made.
                const int fd = ::open(QFile::encodeName(product.paths).constData(),
                                      O_WRONLY | O_TRUNC | O_CLOEXEC);
                if (fd < 0)
                    continue;
                for (qsizetype at = 0; at < bytes.size(); at += 8192) {
                    const auto piece = std::min<qsizetype>(8192, bytes.size() - at);
                    if (::write(fd, bytes.constData() + at, std::size_t(piece)) != piece)
                        break;
                    // Lets the writer's threads run between two pieces, when the file is
                    // incomplete.
                    std::this_thread::yield();
                }
                ::close(fd);
                ++rewrites;
                // Leaves the file whole for a moment, so that some reads find a complete version.
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
    });
    // A failed ASSERT returns from the test at once, and destroying a thread that was not joined
    // ends the program. The guard stops and joins it on such an exit too, and it is declared after
    // the data the thread reads, so it runs before that data goes.
    const auto stopRewriting = qScopeGuard([&] {
        stop = true;
        rewriter.join();
    });
    int whole = 0, named = 0;
    for (const bool scale : {false, true}) {
        options.scaleImages = scale;
        options.imageHeight = "360";
        const QString refused = QStringLiteral("Not an image file: \"");
        for (int round = 0; round < 3; ++round) {
            // A new folder for each round, so a file of an earlier round cannot pass for one
            // written now.
            QTemporaryDir site;
            FolderOutput output(site.path());
            ProductImageWriter writer(output, "cat0", options, "Mugs");
            writer.prepare(products);
            ImageCategoryState category;
            ImageRunState run;
            for (int i = 0; i < kProducts; ++i) {
                // A list for each product, so a failure can be tied to its one message.
                Problems problems;
                const ImgCreateResult result =
                    writer.imgCreate(i, i, kProducts, category, run, progress, problems);
                const QString name = products.at(i).contents;
                const std::string what = name.toStdString() + (scale ? " scaled" : "");
                // Being named is a valid outcome here, as the source may have been read while it
                // was incomplete.
                if (result == ImgCreateResult::Failed) {
                    ++named;
                    ASSERT_EQ(problems.texts().size(), 1) << what;
                    EXPECT_TRUE(problems.texts().constFirst().startsWith(refused + name + "\": "))
                        << problems.texts().constFirst().toStdString();
                    continue;
                }
                ASSERT_EQ(result, ImgCreateResult::PageDue) << what;
                EXPECT_TRUE(problems.texts().isEmpty()) << what;
                ++whole;
                const QByteArray image = test::readBytes(site.filePath("cat0/images/" + name));
                const QByteArray shown = versionsShown(decoded(image));
                const QByteArray thumbnail = versionsShown(
                    decoded(test::readBytes(site.filePath("cat0/thumbnails/" + name))));
                ASSERT_FALSE(shown.isEmpty()) << what;
                // The first band sets the version that the rest of the image, and then the
                // thumbnail, must show.
                const char version = shown.front();
                EXPECT_NE(version, '?') << what;
                EXPECT_EQ(shown, QByteArray(shown.size(), version)) << what;
                EXPECT_EQ(thumbnail, QByteArray(thumbnail.size(), version)) << what;
                // Without scaling the image is a copy of the source and must match one version to
                // the byte. A scaled one is encoded anew, so its colours alone can be checked.
                if (!scale) {
                    EXPECT_EQ(image, version == 'r' ? reddish : bluish) << what;
                }
            }
        }
    }
    // More rewrites than there are sources, so the thread got beyond its first pass.
    EXPECT_GT(rewrites.load(), kProducts) << "the sources were hardly rewritten during the run";
    // If each product had been named, none of the version checks would have run.
    EXPECT_GT(whole, 0) << named << " named";
}

TEST_F(ProductImageWriterTest, ACopyReplacesAnEarlierImageOnDisk) {
    const QByteArray jpeg = encoded(test::detailedPicture({400, 300}), "JPG", 90);
    const QString path = source("a.jpg", jpeg);
    QTemporaryDir site;
    // The older file is no picture and differs in length, so any of it left in place would show in
    // the comparison below.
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
