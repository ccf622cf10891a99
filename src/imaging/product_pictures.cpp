#include "imaging/product_pictures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

namespace merxly::imaging {
namespace {

constexpr int kJpegQuality = 85;

// A JPEG cut short still decodes (the decoder pads the missing rows with
// grey), so completeness is judged from the bytes: the end marker must follow
// the last scan. Entropy-coded data never holds these marker bytes.
bool jpegComplete(const QByteArray& bytes) {
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan) >= 0;
}

bool pngComplete(const QByteArray& bytes) {
    return bytes.indexOf("IEND", std::max<qsizetype>(0, bytes.size() - 64)) >= 0;
}

// The EXIF orientation applied as Qt's reader would (mirror, then a quarter
// turn), keeping the colour profile.
QImage applyOrientation(const QImage& picture, QImageIOHandler::Transformations orientation) {
    if (orientation == QImageIOHandler::TransformationNone)
        return picture;
    QImage result = picture.mirrored(orientation & QImageIOHandler::TransformationMirror,
                                     orientation & QImageIOHandler::TransformationFlip);
    if (orientation & QImageIOHandler::TransformationRotate90)
        result = turned(result, Turn::Clockwise);
    result.setColorSpace(picture.colorSpace());
    return result;
}

QImage blankPicture() {
    QImage blank(kBlankPictureSize, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

// The unmarked picture scaled as the marked one was, from the marked
// picture's rectangle: where a frame made that larger, the rest stays blank.
QImage scaledAsMarked(const QImage& unmarked, const QSize& marked, const QSize& size) {
    if (unmarked.size() == marked)
        return scaledTo(unmarked, size);
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::white);
    result.setColorSpace(unmarked.colorSpace());
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), unmarked, QRect(QPoint(0, 0), marked));
    return result;
}

const QString kNotValid = QStringLiteral("Not a Valid BackGround image file");
const QString kException = QStringLiteral("An exception on the imgcreate method");
const QString kWatermarkError = QStringLiteral("Error in watermarkImg");

// The watermark applied as the run asks, its messages added to `messages`; a
// null image when the engine failed, whose message then ends the list once.
QImage watermarked(const QImage& picture, const QString& sourceFile, const Watermark& watermark,
                   QStringList& messages) {
    MarkedPicture marked = watermark ? watermark(picture, sourceFile) : MarkedPicture(picture);
    messages.append(marked.messages);
    if (marked.picture.isNull()) {
        if (messages.isEmpty() || messages.last() != kWatermarkError)
            messages.append(kWatermarkError);
    } else if (!marked.picture.colorSpace().isValid()) {
        marked.picture.setColorSpace(picture.colorSpace());
    }
    return marked.picture;
}

} // namespace

Watermark noWatermark() {
    return [](const QImage& picture, const QString&) { return MarkedPicture(picture); };
}

int wholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qlonglong value = trimmed.left(end).toLongLong(&ok);
    if (!ok)
        return 0;
    return int(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

Turn turnOf(const QString& rotationCode) {
    if (rotationCode == u"1")
        return Turn::Clockwise;
    if (rotationCode == u"2")
        return Turn::Half;
    if (rotationCode == u"3")
        return Turn::CounterClockwise;
    return Turn::None;
}

QSize turnedSize(const QSize& size, Turn turn) {
    return turn == Turn::Clockwise || turn == Turn::CounterClockwise ? size.transposed() : size;
}

QImage turned(const QImage& picture, Turn turn) {
    int degrees = 0;
    switch (turn) {
    case Turn::None:
        return picture;
    case Turn::Clockwise:
        degrees = 90;
        break;
    case Turn::Half:
        degrees = 180;
        break;
    case Turn::CounterClockwise:
        degrees = 270;
        break;
    }
    QImage result = picture.transformed(QTransform().rotate(degrees));
    result.setColorSpace(picture.colorSpace());
    return result;
}

QImage onWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return picture;
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        painter.drawImage(0, 0, picture);
    }
    result.setColorSpace(picture.colorSpace());
    return result;
}

QImage scaledTo(const QImage& picture, const QSize& size) {
    if (picture.size() == size)
        return picture;
    if (size.isEmpty())
        return {};
    QImage result = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setColorSpace(picture.colorSpace());
    return result;
}

QByteArray encodeJpeg(const QImage& picture, int quality) {
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(picture))
        return {};
    return bytes;
}

QSize thumbnailSize(const QSize& picture, const QString& thumbHeight) {
    const int th = wholeNumber(thumbHeight);
    if (picture.height() < th)
        return picture;
    if (picture.height() <= 0)
        return {0, 0};
    const int tw = int(double(th) * picture.width() / picture.height());
    return {tw, th};
}

QSize scaledImageSize(const QSize& picture, const QString& imageHeight) {
    const int nh = wholeNumber(imageHeight);
    if (picture.height() < nh)
        return picture;
    if (picture.height() <= 0)
        return {0, 0};
    return {int(qint64(nh) * picture.width() / picture.height()), nh};
}

SourcePicture inspectPicture(const QString& path) {
    SourcePicture source;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return source;
    source.bytes = file.readAll();
    QBuffer buffer(&source.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    source.format = reader.format();
    source.storedSize = reader.size();
    const QImageIOHandler::Transformations orientation = reader.transformation();
    source.exifTurns = orientation != QImageIOHandler::TransformationNone;
    source.uprightSize = orientation & QImageIOHandler::TransformationRotate90
                             ? source.storedSize.transposed()
                             : source.storedSize;
    bool complete = true;
    if (source.format == "jpeg")
        complete = jpegComplete(source.bytes);
    else if (source.format == "png")
        complete = pngComplete(source.bytes);
    source.readable = !source.format.isEmpty() && source.storedSize.isValid() &&
                      !source.storedSize.isEmpty() && complete;
    return source;
}

QImage decodeUpright(const SourcePicture& source, std::optional<QSize> uprightSize) {
    QByteArray bytes = source.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, source.format);
    reader.setAutoTransform(false);
    const QImageIOHandler::Transformations orientation = reader.transformation();
    if (uprightSize && *uprightSize != source.uprightSize && !uprightSize->isEmpty()) {
        reader.setScaledSize(orientation & QImageIOHandler::TransformationRotate90
                                 ? uprightSize->transposed()
                                 : *uprightSize);
    }
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return {};
    return onWhite(applyOrientation(picture, orientation));
}

ProductPictures makeProductPictures(const QString& sourcePath, const QString& rotation,
                                    const QString& imageName, const ImageOptions& options,
                                    const Watermark& watermark, const std::atomic<bool>* cancel) {
    ProductPictures result;
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    if (sourcePath.trimmed().isEmpty()) {
        result.textOnly = true;
        result.entry = ProductPictures::Entry::Blank;
        return result;
    }
    const Turn turn = turnOf(rotation);
    const bool keepUnmarked = options.watermark && options.watermarkFullSizeOnly;

    QImage picture; // what the thumbnail is made from
    QSize fullSize; // the size of the full-size picture
    if (options.scaleImages) {
        result.scaledPath = true;
        bool gotPicture = true;
        if (!QFileInfo::exists(sourcePath)) {
            picture = blankPicture();
        } else {
            const SourcePicture source = inspectPicture(sourcePath);
            const QSize unmarkedTarget =
                scaledImageSize(turnedSize(source.uprightSize, turn), options.imageHeight);
            if (!source.readable) {
                result.messages.append(QStringLiteral("Not an image file"));
                gotPicture = false;
            } else if (!options.textFilesOnly) {
                if (cancelled())
                    return {};
                // Without a watermark nothing needs the picture at its own
                // size: decode it at the size it is written at.
                QImage decoded = options.watermark
                                     ? decodeUpright(source)
                                     : decodeUpright(source, turnedSize(unmarkedTarget, turn));
                decoded = turned(decoded, turn);
                if (decoded.isNull()) {
                    result.messages.append(QStringLiteral("Not an image file"));
                    gotPicture = false;
                } else {
                    QImage unmarked = keepUnmarked ? decoded : QImage();
                    if (options.watermark) {
                        decoded = watermarked(decoded, sourcePath, watermark, result.messages);
                        if (decoded.isNull()) {
                            result.messages.append(kException);
                            result.failed = true;
                            return result;
                        }
                    }
                    // A frame makes the marked picture larger: its own size
                    // decides the scaling.
                    const QSize target = options.watermark
                                             ? scaledImageSize(decoded.size(), options.imageHeight)
                                             : unmarkedTarget;
                    const QImage scaled = scaledTo(decoded, target);
                    result.fullSize = ProductPictures::FullSize::Jpeg;
                    result.fullBytes = encodeJpeg(scaled, kJpegQuality);
                    if (result.fullBytes.isEmpty()) {
                        result.fullEncodeFailed = true;
                        result.messages.append(
                            QStringLiteral("Unable to create the JPEG images for scaled image ") +
                            QFileInfo(sourcePath).fileName());
                    }
                    picture =
                        keepUnmarked ? scaledAsMarked(unmarked, decoded.size(), target) : scaled;
                }
            }
        }
        if (!gotPicture && !options.textFilesOnly) {
            result.messages.append(kException);
            result.failed = true;
            return result;
        }
        if (options.textFilesOnly) {
            result.entry = ProductPictures::Entry::Blank;
            return result;
        }
        fullSize = picture.size();
    } else {
        const SourcePicture source = inspectPicture(sourcePath);
        if (!source.readable) {
            result.messages.append(kNotValid);
            result.failed = true;
            return result;
        }
        fullSize = turnedSize(source.uprightSize, turn);
        if (options.textFilesOnly) {
            result.entry = ProductPictures::Entry::Sizes;
            result.pictureSize = fullSize;
            result.thumbnail = thumbnailSize(fullSize, options.thumbHeight);
            return result;
        }
        if (cancelled())
            return {};
        // Only a JPEG that is upright as stored and stays as it is can be
        // copied: browsers turn a copied photo by its EXIF tag, and show no
        // TIFF under a ".jpg" name.
        const bool copy =
            rotation == u"0" && !options.watermark && source.isJpeg() && !source.exifTurns;
        if (copy) {
            result.fullSize = ProductPictures::FullSize::Copy;
            result.fullBytes = source.bytes;
            const QSize thumb = thumbnailSize(fullSize, options.thumbHeight);
            picture = decodeUpright(source, thumb.isEmpty() ? std::optional<QSize>() : thumb);
        } else {
            picture = turned(decodeUpright(source), turn);
        }
        if (picture.isNull()) {
            result.messages.append(kNotValid);
            result.fullSize = ProductPictures::FullSize::None;
            result.fullBytes.clear();
            result.failed = true;
            return result;
        }
        if (!copy) {
            QImage unmarked = keepUnmarked ? picture : QImage();
            if (options.watermark) {
                picture = watermarked(picture, sourcePath, watermark, result.messages);
                if (picture.isNull()) {
                    result.messages.append(kException);
                    result.failed = true;
                    return result;
                }
            }
            result.fullSize = ProductPictures::FullSize::Jpeg;
            result.fullBytes = encodeJpeg(picture, kJpegQuality);
            if (result.fullBytes.isEmpty()) {
                result.fullEncodeFailed = true;
                result.messages.append(QStringLiteral("Unable to create the JPEG images for ") +
                                       imageName);
            }
            if (keepUnmarked)
                picture = unmarked;
            fullSize = picture.size(); // a frame makes the marked picture larger
        }
    }

    if (cancelled())
        return {};
    result.entry = ProductPictures::Entry::Sizes;
    result.pictureSize = fullSize;
    result.thumbnail = thumbnailSize(fullSize, options.thumbHeight);
    result.thumbnailDue = true;
    result.preview = scaledTo(picture, result.thumbnail);
    result.thumbnailBytes = encodeJpeg(result.preview, kJpegQuality);
    if (result.thumbnailBytes.isEmpty())
        result.messages.append(QStringLiteral("Unable to create thumbnail for ") + imageName);
    return result;
}

} // namespace merxly::imaging
