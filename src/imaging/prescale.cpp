/*
 * Turns a folder's pictures into scaled JPEG copies, one entry at a time in name order. An entry
 * has to pass the type check, then the header inspection with its memory and time limits, before
 * its pixels are decoded, scaled, encoded and saved. A picture that cannot be opened or written
 * leaves a message in the shared result, and the loop moves on to the next.
 */
#include "imaging/prescale.h"

#include "imaging/product_pictures.h"
#include "model/file_types.h"
#include "platform/image_reading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace merxly::imaging {
namespace {

constexpr int kPrescaledJpegQuality = 85;

const QString kNoImages =
    QStringLiteral("No images were found in this folder.\rPlease make sure the images have "
                   "extensions and Choose Again");

bool acceptedType(const QFileInfo& entry, bool everyPictureType) {
    if (!entry.isFile())
        return false;
    static const QStringList fewTypes{"image/jpeg", "image/gif"};
    static const QStringList everyType{
        "image/jpeg",        "image/gif",    "image/pict",  "image/png",
        "image/svg",         "image/tiff",   "image/x-bmp", "image/x-macpaint",
        "image/x-photoshop", "image/x-pict", "image/x-png", "image/x-tiff",
        "image/x-targa",     "image/x-sgi",  "image/x-rgb", "image/x-quicktime",
    };
    const QString type = model::FileTypes::typeOf(entry);
    if (type.isEmpty())
        return false;
    return (everyPictureType ? everyType : fewTypes).contains(type);
}

// One picture; its messages are added to `messages`.
bool scaleOne(const QFileInfo& source, const QDir& output, int longSide, QStringList& messages) {
    // The test is on the reader, not on `readable`: a file that ends early keeps its reader, and
    // decodeUpright refuses missing data only for pictures marked readable.
    const SourcePicture picture = inspectPicture(source.absoluteFilePath());
    // A damaged JPEG still decodes as far as its data goes.
    const QImage upright = !picture.reader ||
                                   picture.decodedBytes() > platform::pictureLimitBytes() ||
                                   !picture.beyondItsBudget().isEmpty()
                               ? QImage()
                               : decodeUpright(picture);
    if (upright.isNull()) {
        messages.append(QStringLiteral("unable to open picture"));
        return false;
    }
    // The name keeps its extension, so the copy of a GIF holds JPEG data under a .gif name; the
    // type is therefore set explicitly below.
    const QString target = output.filePath(source.fileName());
    const QSize size = prescaledSize(upright.size(), longSide);
    const QByteArray bytes =
        size.isEmpty() ? QByteArray() : encodeJpeg(scaledTo(upright, size), kPrescaledJpegQuality);
    bool written = false;
    if (!bytes.isEmpty()) {
        // QSaveFile replaces the target only on commit, so a short write leaves an earlier copy as
        // it was.
        QSaveFile file(target);
        written =
            file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    model::FileTypes::setTypeOfNewFile(target, QStringLiteral("image/jpeg"));
    if (!written) {
        messages.append(QStringLiteral("Unable to create the JPEG images for scaled image ") +
                        source.fileName());
    }
    return written;
}

} // namespace

QSize prescaledSize(const QSize& picture, int longSide) {
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    if (longSide <= 0 || w <= 0 || h <= 0)
        return {};
    // 600 x 800 at 400 gives 400 * 600 / 800 = 300, so 300 x 400. The 64-bit sides keep the
    // product from overflowing an int.
    const QSize size =
        w < h ? QSize(int(longSide * w / h), longSide) : QSize(longSide, int(longSide * h / w));
    // A very thin picture can lose its short side: 3000 x 2 at 800 gives 800 * 2 / 3000 = 0, which
    // returns an empty size and ends in the "Unable to create" message.
    return size.isEmpty() ? QSize() : size;
}

bool sameFolder(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return false;
    const QFileInfo a(first);
    const QFileInfo b(second);
    const QString canonicalA = a.canonicalFilePath();
    const QString canonicalB = b.canonicalFilePath();
    // A path that does not exist has an empty canonical form; the cleaned absolute paths are then
    // compared as text, without resolving links.
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

PrescaleResult prescaleFolder(const QString& sourceFolder, const QString& outputFolder,
                              int longSide, bool everyPictureType,
                              const PrescaleProgress& progress) {
    PrescaleResult result;
    if (sameFolder(sourceFolder, outputFolder)) {
        result.refused = true;
        return result;
    }
    const QDir source(sourceFolder);
    const QDir output(outputFolder);
    // Sub-folders are listed too: acceptedType turns them away, but they count in the progress
    // numbers.
    const QFileInfoList entries =
        source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    const int n = int(entries.size());
    for (int i = 0; i < n; ++i) {
        const QFileInfo& entry = entries.at(i);
        if (acceptedType(entry, everyPictureType)) {
            if (scaleOne(entry, output, longSide, result.messages))
                ++result.written;
            // Set even when scaling failed, so the "No images" message appears only if no entry
            // had an accepted type.
            result.found = true;
        }
        if (progress)
            progress(i + 1, n);
    }
    if (!result.found)
        result.messages.append(kNoImages);
    return result;
}

} // namespace merxly::imaging
