#include "site/images/product_image_writer.h"

#include "base/image_file_names.h"
#include "platform/deadline.h"
#include "platform/image_reading.h"
#include "platform/thread_name.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/watermark.h"

#include <QHash>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

using merxly::settings::Settings;

namespace merxly::site::images {
namespace {

const QString kException = QStringLiteral("An exception on the imgcreate method");

// How often a wait for the workers looks at the progress's Cancel.
constexpr std::chrono::milliseconds kCancelPoll{50};

// The decoded pictures all workers of a category may hold at once. Large
// photos decoded side by side on many cores would otherwise add up to
// gigabytes; any one picture the limit lets through still fits alone.
constexpr std::int64_t kDecodedBytesInFlight = std::int64_t(1024) * 1024 * 1024;
static_assert(kDecodedBytesInFlight >= std::int64_t(platform::kPictureLimitMb) * 1024 * 1024);

} // namespace

// One product's pictures and their files, filled on the worker that made
// them and put in place in product order.
struct ProductImageWriter::Made {
    imaging::ProductPictures pictures;
    std::unique_ptr<ReadyFile> full, thumbnail;
};

// The workers and what they have made, shared with their tasks.
struct ProductImageWriter::Work {
    SiteOutput* output = nullptr;
    QThreadPool pool;
    std::mutex mutex;
    std::condition_variable done;
    QList<ImageProduct> products;
    std::vector<std::optional<Made>> results;
    int submitted = 0; // products handed to the pool so far
    int ahead = 1;     // how many products may be in work or waiting
    imaging::ImageOptions options;
    imaging::Watermark watermark;
    std::atomic<bool> cancel{false};
    imaging::DecodeBudget budget{kDecodedBytesInFlight};
    QString categoryFolder;
    PictureRecord* record = nullptr;
    QByteArray settingsDigest;
    bool keep = false;
    // Per product: what its pictures are made from, and whether they were
    // kept from an earlier run.
    std::vector<std::optional<QByteArray>> keys;
    std::vector<bool> kept;
    // Products whose files another product of the category writes too,
    // from the same source and turn: the last one's win, so none of them
    // is kept.
    std::vector<bool> sharesFiles;
    // The product whose files were put in place under each name in this
    // category: a later product of another picture under that name is
    // refused, so that no name stands for two pictures.
    QHash<QString, int> publishedAs;

    // The files go into their temporaries here, on the worker, so that
    // the run's thread only puts them in place.
    void fill(const ImageProduct& product, Made& made) const {
        imaging::ProductPictures& pictures = made.pictures;
        if (pictures.fullSize == imaging::ProductPictures::FullSize::Copy && pictures.copySource)
            made.full = output->readyCopy(pictures.copySource, imagePath(product));
        else if (pictures.fullSize == imaging::ProductPictures::FullSize::Jpeg &&
                 !pictures.fullBytes.isEmpty())
            made.full = output->ready(imagePath(product), std::exchange(pictures.fullBytes, {}));
        if (pictures.entry == imaging::ProductPictures::Entry::Sizes && pictures.thumbnailDue &&
            !pictures.thumbnailBytes.isEmpty())
            made.thumbnail =
                output->ready(thumbnailPath(product), std::exchange(pictures.thumbnailBytes, {}));
    }

    QString imagePath(const ImageProduct& product) const {
        return categoryFolder + QStringLiteral("/images/") +
               base::GetFileNameNoSuffix(product.contents);
    }
    // The name a product's files stand under as the servers and disks that
    // tell no letter case apart see it (IIS, FAT, macOS): "Rose.jpg" and
    // "rose.jpg" are one file there.
    QString nameKey(const ImageProduct& product) const { return imagePath(product).toCaseFolded(); }
    QString thumbnailPath(const ImageProduct& product) const {
        return categoryFolder + QStringLiteral("/thumbnails/") +
               base::GetFileNameNoSuffix(product.contents);
    }

    // Hands the pool every product up to `last` that it has not had.
    void submitUpTo(int last) {
        last = std::min(last, int(products.size()) - 1);
        for (; submitted <= last; ++submitted) {
            const int position = submitted;
            // imgCreate needs nothing made for a product without a picture,
            // so a text-only category starts no worker at all.
            if (products.at(position).paths.trimmed().isEmpty())
                continue;
            if (record) {
                const ImageProduct& product = products.at(position);
                auto& key = keys[std::size_t(position)];
                key = pictureKey(product.paths, product.rotation,
                                 base::GetFileNameNoSuffix(product.contents), settingsDigest);
                if (keep && key && !sharesFiles[std::size_t(position)]) {
                    if (auto before = record->kept(imagePath(product), *key)) {
                        results[std::size_t(position)] = Made{std::move(*before), {}, {}};
                        kept[std::size_t(position)] = true;
                        continue;
                    }
                }
            }
            pool.start([this, position] {
                // Pool threads are otherwise all "Thread (pooled)", Qt's own
                // image work included.
                platform::nameThisThread("picture worker");
                const ImageProduct& product = products.at(position);
                Made result;
                // A copy is made after the picture was read: a source
                // rewritten meanwhile is read once more, and refused when
                // it changed again.
                for (int attempt = 0; attempt < 2; ++attempt) {
                    result = Made{};
                    if (!cancel.load()) {
                        result.pictures = imaging::makeProductPictures(
                            product.paths, product.rotation,
                            base::GetFileNameNoSuffix(product.contents), options, watermark,
                            &cancel, &budget, attempt > 0);
                    }
                    if (!cancel.load() && !result.pictures.failed)
                        fill(product, result);
                    if (!imaging::copySourceChanged(result.pictures))
                        break;
                    if (attempt == 1)
                        result = Made{imaging::changedWhileRead(product.paths, options), {}, {}};
                }
                {
                    const std::lock_guard lock(mutex);
                    results[std::size_t(position)] = std::move(result);
                }
                done.notify_all();
            });
        }
    }
};

imaging::ImageOptions imageOptions(const Settings& settings) {
    imaging::ImageOptions options;
    options.scaleImages = settings.get(keys::prefs::ImgHeight);
    options.imageHeight = settings.get(keys::prefs::ImgHeightSize);
    options.thumbHeight = settings.get(keys::prefs::ThumbField);
    options.textFilesOnly = settings.get(keys::shoppingcart::CreateHTMLOnly);
    options.watermark = settings.get(keys::shoppingcart::WATERMARKBox);
    options.watermarkFullSizeOnly = settings.get(keys::shoppingcart::WatermarkFullsize);
    return options;
}

QString thumbStringEntry(const QSize& thumbnail) {
    return QStringLiteral(" height=\"") + QString::number(thumbnail.height()) +
           QStringLiteral("\" width=\"") + QString::number(thumbnail.width()) + u'"';
}

ProductImageWriter::ProductImageWriter(SiteOutput& output, const QString& categoryFolder,
                                       const imaging::ImageOptions& options,
                                       const QString& rollName, imaging::Watermark watermark,
                                       int workers)
    : categoryFolder_(categoryFolder), options_(options), rollName_(rollName),
      work_(std::make_unique<Work>()) {
    work_->categoryFolder = categoryFolder;
    work_->output = &output;
    const int threads = workers > 0 ? workers : std::max(1, QThread::idealThreadCount());
    work_->pool.setMaxThreadCount(threads);
    // Enough to keep every worker busy while the files of the product in
    // hand are written; each waiting product holds only encoded bytes.
    work_->ahead = 2 * threads;
    work_->options = options;
    work_->watermark = std::move(watermark);
}

ProductImageWriter::~ProductImageWriter() {
    work_->cancel = true;
    work_->pool.waitForDone();
}

void ProductImageWriter::useRecord(PictureRecord* record, const QByteArray& settingsDigest,
                                   bool keep) {
    work_->record = record;
    work_->settingsDigest = settingsDigest;
    work_->keep = keep;
}

void ProductImageWriter::prepare(const QList<ImageProduct>& products) {
    work_->cancel = true;
    work_->pool.waitForDone();
    work_->cancel = false;
    work_->products = products;
    work_->results.clear();
    work_->results.resize(std::size_t(products.size()));
    work_->keys.assign(std::size_t(products.size()), std::nullopt);
    work_->kept.assign(std::size_t(products.size()), false);
    work_->sharesFiles.assign(std::size_t(products.size()), false);
    work_->publishedAs.clear();
    QHash<QString, int> firstWith;
    for (int position = 0; position < products.size(); ++position) {
        const ImageProduct& product = products.at(position);
        if (product.paths.trimmed().isEmpty())
            continue; // writes no file
        const auto first = firstWith.constFind(work_->nameKey(product));
        if (first == firstWith.cend()) {
            firstWith.insert(work_->nameKey(product), position);
            continue;
        }
        const ImageProduct& earlier = products.at(*first);
        if (earlier.paths != product.paths || earlier.rotation != product.rotation)
            continue; // not the same files: imgCreate refuses the later one
        work_->sharesFiles[std::size_t(*first)] = true;
        work_->sharesFiles[std::size_t(position)] = true;
    }
    work_->submitted = 0;
    work_->submitUpTo(work_->ahead - 1);
}

ImgCreateResult ProductImageWriter::imgCreate(int position, int i, int count,
                                              ImageCategoryState& category, ImageRunState& run,
                                              platform::Progress& progress, Problems& problems) {
    Work& work = *work_;
    if (position < 0 || position >= work.products.size()) {
        problems.add(kException);
        return ImgCreateResult::Failed;
    }
    const ImageProduct& product = work.products.at(position);
    const QString name = base::GetFileNameNoSuffix(product.contents);
    if (product.paths.trimmed().isEmpty()) {
        category.ThumbString.append(QStringLiteral(" "));
        return ImgCreateResult::PageDue;
    }

    Made made;
    {
        std::unique_lock lock(work.mutex);
        work.submitUpTo(position + work.ahead - 1);
        auto& slot = work.results[std::size_t(position)];
        const auto waitFrom = std::chrono::steady_clock::now();
        const auto countWait = qScopeGuard(
            [&] { run.waitedForWorkers += std::chrono::steady_clock::now() - waitFrom; });
        while (!slot) {
            if (progress.cancelRequested()) {
                work.cancel = true;
                return ImgCreateResult::Cancelled;
            }
            platform::waitAtMost(work.done, lock, kCancelPoll);
        }
        made = std::move(*slot);
        slot.reset();
    }
    if (progress.cancelRequested()) {
        work.cancel = true;
        return ImgCreateResult::Cancelled;
    }

    const imaging::ProductPictures& pictures = made.pictures;
    // The full-size image, copied or made: a copy replaces the file there
    // too, so a picture the merchant replaced reaches the site.
    const auto commitFullSize = [&] {
        if (!made.full)
            return true;
        if (const MaybeProblem problem = made.full->commit()) {
            problems.add(problem);
            return false;
        }
        return true;
    };
    const QString fileCount = QStringLiteral("File #") + QString::number(i + 1) +
                              QStringLiteral(" of ") + QString::number(count);
    const auto messages = [&] {
        for (const QString& message : pictures.messages)
            problems.add(message);
    };
    if (pictures.failed) {
        messages();
        return ImgCreateResult::Failed;
    }
    // Another picture already published under this product's name keeps it.
    if (const auto earlier = work.publishedAs.constFind(work.nameKey(product));
        earlier != work.publishedAs.cend()) {
        const ImageProduct& first = work.products.at(*earlier);
        if (first.paths != product.paths || first.rotation != product.rotation) {
            problems.add(QStringLiteral("The picture of \"") + product.contents +
                         QStringLiteral("\" is not published: \"") + first.contents +
                         QStringLiteral("\" publishes another picture under the same name, ") +
                         work.imagePath(first) +
                         QStringLiteral(". Give one of the two products another name."));
            return ImgCreateResult::Failed;
        }
    }

    bool written = true;
    if (pictures.scaledPath) {
        progress.setStep(fileCount);
        progress.setDetail(QStringLiteral("Scaling and creating image"));
        const int last = count - 1;
        // With one product on the page the last index is 0: the bar is full.
        progress.setCount(last > 0 ? i * 100 / last : 100, 100);
        progress.setDetail(QStringLiteral("Creating Image file in image Folder"));
        written = commitFullSize();
    } else {
        written = commitFullSize();
        progress.setStep(fileCount);
        progress.setDetail(QStringLiteral("Copying Image to Image Folder for Roll ") + rollName_);
    }
    messages();
    if (!written) // the output's problem names the file and the reason
        return ImgCreateResult::Failed;
    work.publishedAs.insert(work.nameKey(product), position);
    // Pictures met with no problem are noted once their files are in the
    // site, so that a later run can keep them.
    const auto noted = [&] {
        if (!work.record || !pictures.messages.isEmpty())
            return ImgCreateResult::PageDue;
        if (work.kept[std::size_t(position)])
            work.record->keptAgain(work.imagePath(product));
        else if (const auto& key = work.keys[std::size_t(position)])
            work.record->made(work.imagePath(product), work.thumbnailPath(product), *key, pictures,
                              bool(made.full), bool(made.thumbnail));
        return ImgCreateResult::PageDue;
    };

    if (pictures.entry == imaging::ProductPictures::Entry::Blank) {
        category.ThumbString.append(QStringLiteral(" "));
        return noted();
    }
    if (pictures.entry == imaging::ProductPictures::Entry::None)
        return noted();

    category.fullWidth = pictures.pictureSize.width();
    category.fullHeight = pictures.pictureSize.height();
    category.tmbwidth = pictures.thumbnail.width();
    category.tmbheight = pictures.thumbnail.height();
    category.ThumbString.append(thumbStringEntry(pictures.thumbnail));
    if (!pictures.thumbnailDue)
        return noted();

    if (pictures.thumbnail.width() > imaging::wholeNumber(run.THumbWidth))
        run.THumbWidth = QString::number(pictures.thumbnail.width());
    progress.setDetail(QStringLiteral("Creating Thumbnail file in Thumbnail Folder for Roll") +
                       rollName_);
    progress.setPicture(pictures.preview);
    if (made.thumbnail) {
        if (const MaybeProblem problem = made.thumbnail->commit()) {
            problems.add(problem);
            return ImgCreateResult::Failed;
        }
    }
    return noted();
}

} // namespace merxly::site::images
