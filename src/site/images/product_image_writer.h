#pragma once

#include "imaging/product_pictures.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "site/images/picture_record.h"
#include "site/output/problems.h"
#include "site/output/site_output.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace merxly::site::images {

// Kept for as long as the application runs: the widest thumbnail made so far
// (ShoppingcartFrontEnd.THumbWidth), decimal text, empty before the first.
struct ImageRunState {
    QString THumbWidth;
    // How long the caller has waited for the workers' pictures: what it did
    // between its waits was done while the workers went on.
    std::chrono::nanoseconds waitedForWorkers{0};
};

// Kept while one category is written; the category writer starts each
// category with a fresh one.
struct ImageCategoryState {
    // One entry per product that got so far, in product order: " " for a
    // product without sizes, else ` height="th" width="tw"`.
    QStringList ThumbString;
    // The last thumbnail size computed (prefs.tmbwidth / prefs.tmbheight) and
    // the size of the picture it was computed from
    // (ShoppingcartFrontEnd.fullWidth / fullHeight).
    qint32 tmbwidth = 0;
    qint32 tmbheight = 0;
    qint32 fullWidth = 0;
    qint32 fullHeight = 0;
};

// What the image writer needs of one product of the working arrays.
struct ImageProduct {
    QString contents; // the name, which names the image files
    QString paths;    // the source picture, blank for a text-only product
    QString rotation; // "0" to "3"
};

// The settings the picture work reads, taken once per run.
imaging::ImageOptions imageOptions(const settings::Settings& settings);

// ThumbString's entry for a thumbnail size: ` height="100" width="133"`.
QString thumbStringEntry(const QSize& thumbnail);

// How imgCreate ended for one product.
enum class ImgCreateResult {
    PageDue,   // the images are done (or not needed): write the product page
    Failed,    // ended early: no thumbnail entry and no product page
    Cancelled, // the user stopped the run; nothing more is written
};

// Writes the full-size images and thumbnails of one category into
// "<category>/images/" and "<category>/thumbnails/" under the name
// ShoppingcartFrontEnd.GetFileNameNoSuffix gives.
//
// The pictures of the products handed to prepare() are decoded, turned,
// watermarked, scaled and encoded on worker threads, a few products ahead of
// the one imgCreate is asked for; imgCreate then writes that product's files,
// advances the state and reports progress and problems on the calling
// thread, in product order, so the files, the state and the messages are the
// same whatever the number of workers. Only encoded bytes wait between the
// two, and no more than a few products ahead.
class ProductImageWriter {
public:
    // `categoryFolder` is relative to the output's root ("cat0"). `workers`
    // 0 means one per core. `rollName` is prefs.NewRollName for the progress
    // texts.
    ProductImageWriter(SiteOutput& output, const QString& categoryFolder,
                       const imaging::ImageOptions& options, const QString& rollName,
                       imaging::Watermark watermark = imaging::noWatermark(), int workers = 0);
    // Stops the work still ahead and waits for the workers.
    ~ProductImageWriter();

    ProductImageWriter(const ProductImageWriter&) = delete;
    ProductImageWriter& operator=(const ProductImageWriter&) = delete;

    // Notes what is made in the record. With `keep`, a product whose
    // pictures the record holds as made from the same source, turn and
    // settings (the digest of pictureSettingsDigest) and still in the site
    // as they were left is not made again: its files stay as they are and
    // its page gets the sizes the record holds. Before prepare().
    void useRecord(PictureRecord* record, const QByteArray& settingsDigest, bool keep);

    // The category's products in the order imgCreate will be asked for them
    // (every order page's products, one page after the other). Starts the
    // work on the first few.
    void prepare(const QList<ImageProduct>& products);

    // ShoppingcartFrontEnd.imgCreate for the product at `position` of the
    // prepared list, which is product `i` of the `count` products on the
    // order page being written (for the progress texts). Writes its image and
    // thumbnail, appends its ThumbString entry and records its sizes. The
    // caller writes the product page when PageDue comes back. Waits for the
    // workers when they are behind, and returns Cancelled within a fraction
    // of a second of the progress asking to stop.
    ImgCreateResult imgCreate(int position, int i, int count, ImageCategoryState& category,
                              ImageRunState& run, platform::Progress& progress, Problems& problems);

private:
    struct Made;
    struct Work;

    QString categoryFolder_;
    imaging::ImageOptions options_;
    QString rollName_;
    std::unique_ptr<Work> work_;
};

} // namespace merxly::site::images
