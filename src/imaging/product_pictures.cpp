#include "imaging/product_pictures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

#include "platform/deadline.h"
#include "platform/image_reading.h"
#include "platform/picture_framing.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace merxly::imaging {
namespace {

constexpr int kJpegQuality = 85;

const QString kEndsEarly = QStringLiteral("its data ends before the picture does");
// A decoder, or a copy of the decoded picture, could not get its memory.
const QString kNoMemory = QStringLiteral("there is not memory enough to read it");

// How much of a file's start is looked at for what its header holds.
constexpr qint64 kHeadBytes = 64 * 1024;

// What a progressive JPEG's decoder holds beside the picture, whatever size
// it is decoded at: every coefficient of every block, two bytes each, since
// each scan adds to all of them. Read from the frame header; 0 for a
// baseline JPEG, which is decoded a row of blocks at a time.
std::int64_t progressiveCoefficientBytes(const QByteArray& head) {
    const auto byteAt = [&head](qsizetype at) { return at < head.size() ? uchar(head[at]) : 0; };
    const auto number = [&byteAt](qsizetype at) { return byteAt(at) << 8 | byteAt(at + 1); };
    qsizetype at = 2;
    while (at + 4 <= head.size() && byteAt(at) == 0xFF) {
        const int marker = byteAt(at + 1);
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return 0;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (marker != 0xC2 && marker != 0xC6 && marker != 0xCA && marker != 0xCE)
                return 0;
            const std::int64_t height = number(at + 5);
            const std::int64_t width = number(at + 7);
            const int components = byteAt(at + 9);
            int hMax = 1, vMax = 1;
            for (int c = 0; c < components; ++c) {
                hMax = std::max(hMax, byteAt(at + 11 + 3 * c) >> 4);
                vMax = std::max(vMax, byteAt(at + 11 + 3 * c) & 0x0F);
            }
            std::int64_t bytes = 0;
            for (int c = 0; c < components; ++c) {
                const int h = std::max(1, byteAt(at + 11 + 3 * c) >> 4);
                const int v = std::max(1, byteAt(at + 11 + 3 * c) & 0x0F);
                const std::int64_t columns = (width * h / hMax + 7) / 8;
                const std::int64_t rows = (height * v / vMax + 7) / 8;
                bytes += columns * rows * 64 * 2;
            }
            return bytes;
        }
        at += 2 + number(at + 2);
    }
    return 0;
}

// The size a JPEG is decoded at for a wanted size: its decoder shrinks by
// eighths, to no less than what is wanted, and the rest is scaled after.
QSize jpegDecodeSize(const QSize& stored, const QSize& wanted) {
    if (wanted.isEmpty() || stored.isEmpty())
        return stored;
    const double f = std::min(double(stored.width()) / wanted.width(),
                              double(stored.height()) / wanted.height());
    const int eighths = std::clamp(int(std::ceil(8 / f)), 1, 8);
    return {int((qint64(stored.width()) * eighths + 7) / 8),
            int((qint64(stored.height()) * eighths + 7) / 8)};
}

QString named(const QString& message, const QString& sourcePath, const QString& reason = {}) {
    QString text = message + QStringLiteral(": \"") + QFileInfo(sourcePath).fileName() + u'"';
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

QString pixels(const QSize& size) {
    return QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height());
}

// The most pixels one byte of a file can stand for at the best its format
// compresses: a JPEG codes every 8 x 8 block of a channel in one bit at
// least, GIF's longest codes stand for some 2,600 pixels a byte, deflate
// (PNG, TIFF) for some 8,000 one-bit pixels. A header claiming more than its
// bytes can hold lies, and decoding it would only spend time and memory on
// padding.
std::int64_t mostPixelsPerByte(const QByteArray& format) {
    if (format == "jpeg")
        return 1024;
    if (format == "gif")
        return 4096;
    return 16384;
}

// A canvas many times what the file's data paints is background no writer
// stores that way; published, it would stretch the album page over
// thousands of empty pixels.
constexpr std::int64_t kMostCanvasPerPainted = 4;

QString mostlyUnpainted(const SourcePicture& source, qint64 painted) {
    const std::int64_t declared =
        std::int64_t(source.storedSize.width()) * source.storedSize.height();
    if (painted < 0 || declared <= kMostCanvasPerPainted * std::max<qint64>(painted, 1))
        return {};
    return QStringLiteral("it declares ") + pixels(source.storedSize) +
           QStringLiteral(" pixels, of which its data paints only ") + QString::number(painted);
}

QString beyondItsBytes(const SourcePicture& source, qint64 fileSize) {
    const std::int64_t declared =
        std::int64_t(source.storedSize.width()) * source.storedSize.height();
    if (declared <= std::max<qint64>(fileSize, 1) * mostPixelsPerByte(source.format))
        return {};
    return QStringLiteral("it declares ") + pixels(source.storedSize) +
           QStringLiteral(" pixels, more than its ") + QString::number(fileSize) +
           QStringLiteral(" bytes can hold");
}

// What a picture's work costs the processor, by the pixel, as measured on
// the machines this program is built and tested on (a debug build, the
// slowest it runs as): decoded, laid on white, turned and encoded at its
// size with its thumbnail made, a baseline JPEG takes some 20 ns a pixel
// (a 24-megapixel photo half a second), a picture of 8 bits a channel 25,
// one with transparency 60 and one of 16 bits a channel 90. A JPEG decoded
// at a fraction of its size still reads every block's codes: 2 ns a
// stored pixel, 8 for a progressive one, whose every scan passes over them.
constexpr std::int64_t kJpegNs = 20;
constexpr std::int64_t kJpegCodesNs = 2;
constexpr std::int64_t kProgressiveCodesNs = 8;
constexpr std::int64_t kOpaqueNs = 25;
constexpr std::int64_t kTransparentNs = 60;
constexpr std::int64_t kDeepNs = 90;

// The time a picture may take for the size of its file: a second a
// megabyte, and a second for any file, so that none of a megabyte or less
// costs more than a second; what a larger photo or scan takes grows with
// its bytes. A file made to cost more (a plain background deflated
// thousandfold, an inner header declaring what its bytes never paint) is
// refused before its reader allocates a row.
constexpr std::int64_t kNsPerFileByte = 1000;
constexpr std::int64_t kNsOfAnyFile = kNsPerFileByte * 1024 * 1024;

std::int64_t timeGiven(qint64 fileSize) {
    return std::max<std::int64_t>(kNsOfAnyFile,
                                  std::max<std::int64_t>(fileSize, 0) * kNsPerFileByte);
}

QString overTime(const QString& what, const QSize& size, qint64 fileSize) {
    return what + QStringLiteral(" ") + pixels(size) +
           QStringLiteral(" pixels, more than a file of its ") + QString::number(fileSize) +
           QStringLiteral(" bytes is given the time to decode");
}

// The inner pictures alone, before any reader reads a header (the MNG
// reader decodes frames as it goes).
QString innerBeyondItsBudget(const platform::PictureFraming& framing, qint64 fileSize) {
    if (framing.innerPixels <= 0 ||
        std::min<std::int64_t>(framing.innerPixels, std::int64_t(1) << 40) * kTransparentNs <=
            timeGiven(fileSize))
        return {};
    return overTime(QStringLiteral("a picture inside it declares"), framing.inner, fileSize);
}

// Why a reader gave up: its own words, else the decoder's last, else the bare
// fact ("Unknown error" tells the merchant nothing).
QString readerReason(const QImageReader& reader, const platform::DecoderMessages& said) {
    if (reader.error() != QImageReader::UnknownError && !reader.errorString().isEmpty())
        return reader.errorString();
    if (!said.messages().isEmpty())
        return said.messages().constLast();
    return QStringLiteral("its data cannot be read as a picture");
}

// The formats a decoded picture is made opaque in and scaled from in its own
// memory; any other is copied whole on the way.
bool opaqueInPlace(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// Lays a picture with transparency on white in its own memory, leaving it
// opaque at its depth; false for a format that is not done so.
bool layOnWhiteInPlace(QImage& picture) {
    const QImage::Format format = picture.format();
    if (format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied) {
        const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // Most pixels of a logo or a cut-out are opaque or clear:
                // those come out as they are or white, without the sums a
                // debug build does a call at a time (the budgets are
                // measured in one).
                const uint alpha = line[x] >> 24;
                if (alpha == 255)
                    continue;
                if (alpha == 0 && (!premultiplied || line[x] == 0)) {
                    line[x] = 0xFFFFFFFFu;
                    continue;
                }
                const QRgb p = premultiplied ? line[x] : qPremultiply(line[x]);
                const int rest = 255 - qAlpha(p);
                line[x] = qRgb(qRed(p) + rest, qGreen(p) + rest, qBlue(p) + rest);
            }
        }
        picture.reinterpretAsFormat(QImage::Format_RGB32);
        return true;
    }
    if (format == QImage::Format_RGBA64 || format == QImage::Format_RGBA64_Premultiplied) {
        const bool premultiplied = format == QImage::Format_RGBA64_Premultiplied;
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgba64*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const QRgba64 p = premultiplied ? line[x] : line[x].premultiplied();
                const quint16 rest = quint16(65535 - p.alpha());
                line[x] = QRgba64::fromRgba64(quint16(p.red() + rest), quint16(p.green() + rest),
                                              quint16(p.blue() + rest), 65535);
            }
        }
        picture.reinterpretAsFormat(QImage::Format_RGBX64);
        return true;
    }
    return format == QImage::Format_RGB32 || format == QImage::Format_RGBX64;
}

// The decoded picture opaque, 8 bits a channel and at `wanted` when that is
// valid, with as few copies of its whole as can be: transparency is laid on
// white in place, and a 16-bit picture is scaled before it is brought to 8
// bits.
QImage opaqueAt(QImage picture, const QSize& wanted) {
    const QColorSpace profile = picture.colorSpace();
    if (!layOnWhiteInPlace(picture))
        picture = onWhite(picture);
    if (wanted.isValid() && !wanted.isEmpty() && picture.size() != wanted) {
        // Scaling copies any other format to one of these first.
        if (!opaqueInPlace(picture.format()))
            picture.convertTo(QImage::Format_RGB32);
        picture = scaledTo(picture, wanted);
    }
    if (picture.depth() > 32)
        picture.convertTo(QImage::Format_RGB32);
    picture.setColorSpace(profile);
    return picture;
}

// Holds a picture's share of the run's decoded bytes for as long as it lives.
class BudgetShare {
public:
    BudgetShare(DecodeBudget* budget, std::int64_t bytes) : budget_(budget), bytes_(bytes) {}
    bool take(const std::atomic<bool>* cancel) {
        held_ = !budget_ || budget_->acquire(bytes_, cancel);
        return held_;
    }
    ~BudgetShare() {
        if (budget_ && held_)
            budget_->release(bytes_);
    }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

private:
    DecodeBudget* budget_;
    std::int64_t bytes_;
    bool held_ = false;
};

// The EXIF orientation applied as Qt's reader would (mirror, then a quarter
// turn), keeping the colour profile. The mirroring is done in place and the
// picture given up as it turns, so that no more than one copy of it is made.
QImage applyOrientation(QImage picture, QImageIOHandler::Transformations orientation) {
    if (orientation == QImageIOHandler::TransformationNone)
        return picture;
    const QColorSpace profile = picture.colorSpace();
    picture = std::move(picture).mirrored(orientation & QImageIOHandler::TransformationMirror,
                                          orientation & QImageIOHandler::TransformationFlip);
    if (orientation & QImageIOHandler::TransformationRotate90)
        picture = turned(picture, Turn::Clockwise);
    picture.setColorSpace(profile);
    return picture;
}

// Decodes with a reader whose header is read, upright and on white. A JPEG
// (and a drawing) is decoded at the size wanted by its own reader; others are
// decoded whole and scaled here, after they are made opaque, which spares a
// copy of the whole.
bool decodeWith(QImageReader& reader, const SourcePicture& source, std::optional<QSize> uprightSize,
                QImage& picture, QString& problem) {
    const QImageIOHandler::Transformations orientation = reader.transformation();
    QSize wanted;
    if (uprightSize && *uprightSize != source.uprightSize && !uprightSize->isEmpty())
        wanted = orientation & QImageIOHandler::TransformationRotate90 ? uprightSize->transposed()
                                                                       : *uprightSize;
    if (wanted.isValid() && (source.isJpeg() || source.format == "svg"))
        reader.setScaledSize(wanted);
    const platform::DecoderMessages said;
    if (!reader.read(&picture) || picture.isNull()) {
        problem = readerReason(reader, said);
        return false;
    }
    // A JPEG whose scans stop short decodes, the rest grey: a picture that
    // looked whole is refused for it.
    if (source.readable && said.dataMissing()) {
        picture = QImage();
        problem = kEndsEarly;
        return false;
    }
    // Damaged data decodes too, into blocks of other colours from the damage
    // on: such a picture is not what the merchant's file was.
    if (source.readable && source.isJpeg()) {
        if (const QString damage = said.damage(); !damage.isEmpty()) {
            picture = QImage();
            problem = QStringLiteral("its data is damaged (the decoder says \"") + damage +
                      QStringLiteral("\")");
            return false;
        }
    }
    picture = applyOrientation(opaqueAt(std::move(picture), wanted), orientation);
    if (picture.isNull()) { // a copy on the way found no memory
        problem = kNoMemory;
        return false;
    }
    return true;
}

// The memory a picture worker decodes its JPEGs into, kept from one
// picture to the next: the first touches of a fresh bitmap's pages cost a
// large photo more than its decoding. It grows to the largest picture met
// and goes with the thread. An image over it is only ever used inside one
// picture's work, which the next decode on the thread follows.
class DecodeMemory {
public:
    QImage over(const QSize& size, QImage::Format format) {
        if (size.isEmpty() || format == QImage::Format_Invalid)
            return {};
        const qsizetype bytesPerLine =
            (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
        const qsizetype bytes = bytesPerLine * size.height();
        if (bytes > capacity_) {
            memory_.reset();
            capacity_ = 0;
            memory_.reset(static_cast<uchar*>(std::malloc(std::size_t(bytes))));
            if (!memory_)
                return {};
            capacity_ = bytes;
        } else {
            giveBackBeyond(bytes);
        }
        touched_ = std::max(touched_, bytes);
        return QImage(memory_.get(), size.width(), size.height(), bytesPerLine, format);
    }

    bool holds(const QImage& image) const {
        const uchar* bits = image.constBits();
        return bits && memory_ && bits >= memory_.get() && bits < memory_.get() + capacity_;
    }

private:
    // A smaller picture after a larger one hands the pages it does not use
    // back to the system, so that the threads together hold no more than
    // the pictures in work need; the pages come back, fresh, only when a
    // larger picture does.
    void giveBackBeyond(qsizetype bytes) {
        const auto page = qsizetype(::sysconf(_SC_PAGESIZE));
        const qsizetype keep = (bytes + page - 1) / page * page;
        if (touched_ - keep < kGiveBackAtLeast)
            return;
        const auto start = std::uintptr_t(memory_.get()) + std::uintptr_t(keep);
        const auto aligned = (start + std::uintptr_t(page) - 1) & ~std::uintptr_t(page - 1);
        // Whole pages only: the one the block ends in may hold what lies
        // after it.
        const auto end =
            (std::uintptr_t(memory_.get()) + std::uintptr_t(touched_)) & ~std::uintptr_t(page - 1);
        if (end > aligned)
            ::madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_DONTNEED);
        touched_ = keep;
    }

    static constexpr qsizetype kGiveBackAtLeast = 4 << 20;

    struct Free {
        void operator()(uchar* memory) const { std::free(memory); }
    };
    std::unique_ptr<uchar, Free> memory_;
    qsizetype capacity_ = 0;
    qsizetype touched_ = 0; // the bytes from its start that may hold pages
};

thread_local DecodeMemory decodeMemory;

// The size a reader decodes a picture at for an upright size wanted: a JPEG
// (and a drawing) at that size, any other at its own.
QSize decodedSize(const SourcePicture& source, std::optional<QSize> uprightSize) {
    const bool scales = source.isJpeg() || source.format == "svg";
    if (!scales || !uprightSize || *uprightSize == source.uprightSize || uprightSize->isEmpty())
        return source.storedSize;
    return source.reader->transformation() & QImageIOHandler::TransformationRotate90
               ? uprightSize->transposed()
               : *uprightSize;
}

// A reader may stop part-way and still report success (Qt's BMP reader at a
// run-length end-of-bitmap code, or where its data ends), leaving the rows
// it never reached as the memory held them: memory used before holds another
// picture, and so may fresh memory the allocator had handed out before. Only
// the JPEG decoder writes every row of a picture it returns (it pads missing
// data); every other format is decoded into fresh memory cleared first, which
// goes when the picture does.
bool clearedFirst(const SourcePicture& source) {
    return !source.isJpeg();
}

// decodeUpright, a JPEG into the thread's decode memory where the reader
// takes it (a picture of the size and format it decodes to).
QImage decodeReusing(const SourcePicture& source, std::optional<QSize> uprightSize,
                     QString* problem) {
    if (!source.reader || clearedFirst(source))
        return decodeUpright(source, uprightSize, problem);
    QImageReader& reader = *source.reader;
    QImage picture = decodeMemory.over(decodedSize(source, uprightSize), reader.imageFormat());
    if (!decodeWith(reader, source, uprightSize, picture, *problem))
        return {};
    return picture;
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

// A product's picture no reader takes, in either mode: the words the
// scaled mode has always used, which name it as the picture it is.
const QString kNotAnImage = QStringLiteral("Not an image file");
const QString kWatermarkError = QStringLiteral("Error in watermarkImg");

// The watermark applied as the run asks, its messages added to `messages`; a
// null image when the engine failed, whose message, naming the picture, then
// ends the list once. The picture is handed to the engine, which marks it in
// place.
QImage watermarked(QImage picture, const QString& sourceFile, const Watermark& watermark,
                   QStringList& messages) {
    const QColorSpace profile = picture.colorSpace();
    MarkedPicture marked =
        watermark ? watermark(std::move(picture), sourceFile) : MarkedPicture(std::move(picture));
    messages.append(marked.messages);
    if (marked.picture.isNull()) {
        if (!messages.isEmpty() && messages.last() == kWatermarkError)
            messages.removeLast();
        messages.append(named(kWatermarkError, sourceFile));
    } else if (!marked.picture.colorSpace().isValid()) {
        marked.picture.setColorSpace(profile);
    }
    return std::move(marked.picture);
}

// Why a picture is refused before it is decoded, or nothing: judged by the
// size it declares, whatever size it is to be decoded at, since a header
// that lies is all the program has to go by.
QString beyondLimit(const SourcePicture& source) {
    if (source.declaredBytes() <= platform::pictureLimitBytes())
        return {};
    return QStringLiteral("it declares ") + pixels(source.storedSize) +
           QStringLiteral(" pixels, more than the ") + QString::number(platform::kPictureLimitMb) +
           QStringLiteral(" MB one picture may take in memory");
}

} // namespace

Watermark noWatermark() {
    return [](QImage picture, const QString&) { return MarkedPicture(std::move(picture)); };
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
    // Room for the whole file at once: the encoder's output is copied no
    // more as it grows, and only what it writes is ever touched.
    bytes.reserve(qsizetype(picture.sizeInBytes() / 2 + 4096));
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

std::int64_t SourcePicture::decodeNanoseconds(std::optional<QSize> upright) const {
    QSize wanted = upright && !upright->isEmpty() ? *upright : uprightSize;
    if (exifTurns && uprightSize != storedSize)
        wanted.transpose();
    // Held far below what would overflow: a header may declare any size.
    const auto count = [](const QSize& size) {
        return std::min<std::int64_t>(std::int64_t(std::max(size.width(), 0)) *
                                          std::max(size.height(), 0),
                                      std::int64_t(1) << 40);
    };
    std::int64_t cost = 0;
    QSize decoded = storedSize;
    if (isJpeg()) {
        if (wanted != storedSize)
            decoded = jpegDecodeSize(storedSize, wanted);
        cost += count(storedSize) * (coefficientBytes > 0 ? kProgressiveCodesNs : kJpegCodesNs);
    }
    cost += count(decoded) * nsPerPixel;
    const std::int64_t inner = std::min<std::int64_t>(innerPixels, std::int64_t(1) << 40);
    if (innerBeside)
        cost += inner * kTransparentNs;
    else
        cost = std::max(cost, inner * nsPerPixel);
    return cost;
}

QString SourcePicture::beyondItsBudget(std::optional<QSize> upright) const {
    const qint64 fileSize = file ? file->size() : 0;
    if (decodeNanoseconds(upright) <= timeGiven(fileSize))
        return {};
    if (innerPixels > std::int64_t(storedSize.width()) * storedSize.height())
        return overTime(QStringLiteral("a picture inside it declares"), innerSize, fileSize);
    return overTime(QStringLiteral("it declares"), storedSize, fileSize);
}

std::int64_t SourcePicture::declaredBytes() const {
    return platform::decodedBytes(storedSize.width(), storedSize.height(), bitsPerPixel) +
           coefficientBytes;
}

std::int64_t SourcePicture::decodedBytes(std::optional<QSize> upright, bool turnedAfter) const {
    QSize wanted = upright && !upright->isEmpty() ? *upright : uprightSize;
    if (exifTurns && uprightSize != storedSize)
        wanted.transpose();
    QSize decoded = storedSize;
    std::int64_t scaled = 0;
    if (wanted != storedSize) {
        if (isJpeg())
            decoded = jpegDecodeSize(storedSize, wanted);
        if (decoded != wanted)
            scaled = platform::decodedBytes(wanted.width(), wanted.height(), bitsPerPixel);
    }
    const auto bytes = [](const QSize& size, int bits) {
        return platform::decodedBytes(size.width(), size.height(), bits);
    };
    // The copies made on the way, each beside the picture it is made from:
    // on white or at 8 bits before the scaling, turned after it.
    std::int64_t copies = 0;
    if (!opaqueInPlace)
        copies += bytes(decoded, 32);
    else if (bitsPerPixel > 32 && wanted == storedSize)
        copies += bytes(decoded, 32);
    if (exifTurns || turnedAfter)
        copies += bytes(wanted, 32);
    return bytes(decoded, bitsPerPixel) + coefficientBytes + copies + scaled;
}

SourcePicture inspectPicture(const QString& path, bool digest) {
    SourcePicture source;
    source.path = path;
    auto file = std::make_shared<QFile>();
    if (!platform::openPictureFile(*file, path, source.problem))
        return source;
    source.stamp = platform::fileStamp(*file);
    if (digest)
        source.digest = platform::contentDigest(*file);
    source.file = file;
    // The framing is walked first, as the format the readers find in the
    // contents, so that no reader allocates a block the file does not hold
    // and the reader then reads the header once from the file's start.
    const QByteArray head = file->peek(kHeadBytes);
    const QByteArray detected = platform::pictureFormat(*file);
    const platform::PictureFraming framing = platform::pictureFraming(*file, detected);
    if (framing.overruns) {
        source.problem = kEndsEarly;
        return source;
    }
    // Before a reader takes the header, which it reads block by block.
    if (!framing.refusal.isEmpty()) {
        source.problem = framing.refusal;
        return source;
    }
    if (const QString inner = innerBeyondItsBudget(framing, file->size()); !inner.isEmpty()) {
        source.problem = inner;
        return source;
    }
    const bool complete = framing.complete;
    // The format comes from the contents alone, as a file that lies about
    // its type by its name must still be read for what it is. The reader is
    // given the format found there: left to find it again, it takes a TGA
    // without an identification field for the cursor its first bytes also
    // spell.
    auto reader = std::make_shared<QImageReader>(file.get(), detected);
    reader->setDecideFormatFromContent(detected.isEmpty());
    reader->setAutoTransform(false);
    const platform::DecoderMessages said;
    source.format = reader->format();
    source.storedSize = platform::storedSize(*reader, framing);
    if (source.format.isEmpty() || !source.storedSize.isValid() || source.storedSize.isEmpty()) {
        source.problem = !complete ? kEndsEarly : readerReason(*reader, said);
        return source;
    }
    // Qt's GIF reader gives the size of a first frame much smaller than the
    // logical screen, yet decodes onto the whole screen the header declares.
    if (source.format == "gif" && head.size() >= 10) {
        const QSize screen(uchar(head[6]) | uchar(head[7]) << 8, uchar(head[8]) | uchar(head[9])
                                                                                      << 8);
        if (!screen.isEmpty())
            source.storedSize = screen;
    }
    // What a reader says of the picture's pixels is only worth anything once
    // it accepted the header (a JPEG reader that did not leaves its format
    // unset), and even then it must name a format there is.
    const QImageIOHandler::Transformations orientation = reader->transformation();
    source.exifTurns = orientation != QImageIOHandler::TransformationNone;
    source.uprightSize = orientation & QImageIOHandler::TransformationRotate90
                             ? source.storedSize.transposed()
                             : source.storedSize;
    const QImage::Format decodedFormat = reader->imageFormat();
    if (decodedFormat > QImage::Format_Invalid && decodedFormat < QImage::NImageFormats)
        source.bitsPerPixel =
            std::max(32, int(QImage::toPixelFormat(decodedFormat).bitsPerPixel()));
    source.opaqueInPlace = source.isJpeg() || opaqueInPlace(decodedFormat);
    // The frame header as the framing met it, however far into the file:
    // the reader finds it there too.
    if (source.isJpeg())
        source.coefficientBytes = progressiveCoefficientBytes(
            framing.frameHeader.isEmpty() ? head : QByteArray("\xFF\xD8", 2) + framing.frameHeader);
    if (source.isJpeg())
        source.nsPerPixel = kJpegNs;
    else if (source.bitsPerPixel > 32)
        source.nsPerPixel = kDeepNs;
    else if (decodedFormat > QImage::Format_Invalid && decodedFormat < QImage::NImageFormats &&
             QImage::toPixelFormat(decodedFormat).alphaUsage() == QPixelFormat::UsesAlpha)
        source.nsPerPixel = kTransparentNs;
    else
        source.nsPerPixel = kOpaqueNs;
    source.innerPixels = framing.innerPixels;
    source.innerSize = framing.inner;
    source.innerBeside = framing.innerBeside;
    // One declaring more than the memory limit is refused for that by the
    // caller, whatever its bytes.
    if (source.declaredBytes() <= platform::pictureLimitBytes()) {
        source.problem = beyondItsBytes(source, file->size());
        if (source.problem.isEmpty())
            source.problem = mostlyUnpainted(source, framing.paintedPixels);
        if (!source.problem.isEmpty())
            return source;
    }
    source.reader = std::move(reader);
    if (!complete) {
        source.problem = kEndsEarly;
        return source;
    }
    source.readable = true;
    return source;
}

QImage decodeUpright(const SourcePicture& source, std::optional<QSize> uprightSize,
                     QString* problem) {
    const auto fail = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return QImage();
    };
    if (!source.reader)
        return fail(source.problem);
    QImage picture;
    if (clearedFirst(source)) {
        const QImage::Format format = source.reader->imageFormat();
        if (format != QImage::Format_Invalid)
            picture = QImage(decodedSize(source, uprightSize), format);
        if (!picture.isNull())
            picture.fill(0);
    }
    QString why;
    if (!decodeWith(*source.reader, source, uprightSize, picture, why))
        return fail(why);
    return picture;
}

bool DecodeBudget::acquire(std::int64_t bytes, const std::atomic<bool>* cancel) {
    std::unique_lock lock(mutex_);
    while (inUse_ > 0 && inUse_ + bytes > capacity_) {
        if (cancel && cancel->load())
            return false;
        platform::waitAtMost(freed_, lock, std::chrono::milliseconds(50));
    }
    inUse_ += bytes;
    return true;
}

void DecodeBudget::release(std::int64_t bytes) {
    {
        const std::lock_guard lock(mutex_);
        inUse_ -= bytes;
    }
    freed_.notify_all();
}

std::int64_t DecodeBudget::inFlight() const {
    const std::lock_guard lock(mutex_);
    return inUse_;
}

namespace {

// The source one attempt at a product's pictures read, and its stamp when
// it was opened.
class SourceCheck {
public:
    explicit SourceCheck(bool byContents) : byContents_(byContents) {}
    // Whether the source is to be judged by the digest of its contents.
    bool byContents() const { return byContents_; }
    void watch(const SourcePicture& source) {
        file_ = source.file;
        stamp_ = source.stamp;
        digest_ = source.digest;
    }
    bool changed() const { return file_ && platform::changedSince(*file_, stamp_, digest_); }

private:
    bool byContents_;
    std::shared_ptr<QFile> file_;
    platform::FileStamp stamp_;
    QByteArray digest_;
};

ProductPictures makeOnce(const QString& sourcePath, const QString& rotation,
                         const QString& imageName, const ImageOptions& options,
                         const Watermark& watermark, const std::atomic<bool>* cancel,
                         DecodeBudget* budget, SourceCheck& check) {
    ProductPictures result;
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    if (sourcePath.trimmed().isEmpty()) {
        result.textOnly = true;
        result.entry = ProductPictures::Entry::Blank;
        return result;
    }
    const Turn turn = turnOf(rotation);
    const bool keepUnmarked = options.watermark && options.watermarkFullSizeOnly;
    std::optional<BudgetShare> share;
    // Takes the decode's share of the budget; false when the run was
    // cancelled meanwhile.
    const auto takeShare = [&](const SourcePicture& source, std::optional<QSize> upright) {
        share.emplace(budget, source.decodedBytes(upright, turn != Turn::None));
        return share->take(cancel);
    };

    QImage picture; // what the thumbnail is made from
    QSize fullSize; // the size of the full-size picture
    if (options.scaleImages) {
        result.scaledPath = true;
        bool gotPicture = true;
        {
            const SourcePicture source = inspectPicture(sourcePath, check.byContents());
            check.watch(source);
            const QSize unmarkedTarget =
                scaledImageSize(turnedSize(source.uprightSize, turn), options.imageHeight);
            // Without a watermark nothing needs the picture at its own size:
            // it is decoded at the size it is written at.
            const std::optional<QSize> decodeAt =
                options.watermark ? std::optional<QSize>() : turnedSize(unmarkedTarget, turn);
            QString problem = source.problem;
            if (source.readable)
                problem = beyondLimit(source);
            if (source.readable && problem.isEmpty())
                problem = source.beyondItsBudget(decodeAt);
            if (!problem.isEmpty()) {
                result.messages.append(named(kNotAnImage, sourcePath, problem));
                gotPicture = false;
            } else if (!options.textFilesOnly) {
                if (cancelled() || !takeShare(source, decodeAt))
                    return {};
                QImage decoded = turned(decodeReusing(source, decodeAt, &problem), turn);
                if (decoded.isNull() && problem.isEmpty())
                    problem = kNoMemory;
                if (decoded.isNull()) {
                    result.messages.append(named(kNotAnImage, sourcePath, problem));
                    gotPicture = false;
                } else {
                    QImage unmarked = keepUnmarked ? decoded : QImage();
                    if (options.watermark) {
                        decoded =
                            watermarked(std::move(decoded), sourcePath, watermark, result.messages);
                        if (decoded.isNull()) {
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
                            named(QStringLiteral("Unable to create the JPEG images for scaled "
                                                 "image ") +
                                      QFileInfo(sourcePath).fileName(),
                                  sourcePath, QStringLiteral("the JPEG encoder failed")));
                    }
                    picture =
                        keepUnmarked ? scaledAsMarked(unmarked, decoded.size(), target) : scaled;
                }
            }
        }
        if (!gotPicture && !options.textFilesOnly) {
            result.failed = true;
            return result;
        }
        if (options.textFilesOnly) {
            result.entry = ProductPictures::Entry::Blank;
            return result;
        }
        fullSize = picture.size();
    } else {
        const SourcePicture source = inspectPicture(sourcePath, check.byContents());
        check.watch(source);
        if (!source.readable) {
            result.messages.append(named(kNotAnImage, sourcePath, source.problem));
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
        std::optional<QSize> decodeAt;
        if (copy) {
            const QSize thumb = thumbnailSize(fullSize, options.thumbHeight);
            if (!thumb.isEmpty())
                decodeAt = thumb;
        }
        QString problem = beyondLimit(source);
        if (problem.isEmpty())
            problem = source.beyondItsBudget(decodeAt);
        if (problem.isEmpty()) {
            if (!takeShare(source, decodeAt))
                return {};
            picture = turned(decodeReusing(source, decodeAt, &problem), turn);
            if (picture.isNull() && problem.isEmpty())
                problem = kNoMemory;
        }
        if (picture.isNull()) {
            result.messages.append(named(kNotAnImage, sourcePath, problem));
            result.failed = true;
            return result;
        }
        if (copy) {
            result.fullSize = ProductPictures::FullSize::Copy;
            result.copySource = source.file;
            result.copySourceStamp = source.stamp;
            result.copySourceDigest = source.digest;
        }
        if (!copy) {
            QImage unmarked = keepUnmarked ? picture : QImage();
            if (options.watermark) {
                picture = watermarked(std::move(picture), sourcePath, watermark, result.messages);
                if (picture.isNull()) {
                    result.failed = true;
                    return result;
                }
            }
            result.fullSize = ProductPictures::FullSize::Jpeg;
            result.fullBytes = encodeJpeg(picture, kJpegQuality);
            if (result.fullBytes.isEmpty()) {
                result.fullEncodeFailed = true;
                result.messages.append(
                    named(QStringLiteral("Unable to create the JPEG images for ") + imageName,
                          sourcePath, QStringLiteral("the JPEG encoder failed")));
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
    // The preview outlives the work; the decode memory does not stay its.
    if (decodeMemory.holds(result.preview))
        result.preview = result.preview.copy();
    result.thumbnailBytes = encodeJpeg(result.preview, kJpegQuality);
    if (result.thumbnailBytes.isEmpty()) {
        const QString why = result.thumbnail.isEmpty()
                                ? QStringLiteral("the thumbnail would be ") +
                                      pixels(result.thumbnail) + QStringLiteral(" pixels")
                                : QStringLiteral("the JPEG encoder failed");
        result.messages.append(
            named(QStringLiteral("Unable to create thumbnail for ") + imageName, sourcePath, why));
    }
    return result;
}

const QString kChanged = QStringLiteral("it was changed while it was being read");

ProductPictures refusedFor(const QString& sourcePath, const ImageOptions& options,
                           const QString& reason) {
    ProductPictures result;
    result.scaledPath = options.scaleImages;
    result.failed = true;
    result.messages.append(named(kNotAnImage, sourcePath, reason));
    return result;
}

} // namespace

ProductPictures makeProductPictures(const QString& sourcePath, const QString& rotation,
                                    const QString& imageName, const ImageOptions& options,
                                    const Watermark& watermark, const std::atomic<bool>* cancel,
                                    DecodeBudget* budget, bool digestFirst) {
    // A writer that rewrites the file in place may be met part-way, and the
    // next attempt may find it done. A digest costs a reading of the whole
    // file, so it is taken only once a change of the stamp was met.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SourceCheck check(digestFirst || attempt > 0);
        ProductPictures result;
        // A decoder that cannot get the memory it asks for (Qt's readers
        // throw for a block they cannot allocate) gives up on this one
        // picture; the run goes on with the next.
        try {
            result = makeOnce(sourcePath, rotation, imageName, options, watermark, cancel, budget,
                              check);
        } catch (const std::bad_alloc&) {
            return refusedFor(sourcePath, options, kNoMemory);
        }
        if ((cancel && cancel->load()) || !check.changed())
            return result;
    }
    return changedWhileRead(sourcePath, options);
}

bool copySourceChanged(const ProductPictures& pictures) {
    return pictures.copySource &&
           platform::changedSince(*pictures.copySource, pictures.copySourceStamp,
                                  pictures.copySourceDigest);
}

ProductPictures changedWhileRead(const QString& sourcePath, const ImageOptions& options) {
    return refusedFor(sourcePath, options, kChanged);
}

} // namespace merxly::imaging
