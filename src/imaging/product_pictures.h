#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/image_reading.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace merxly::imaging {

// What the watermark engine gives back: the marked picture, null when the
// watermark could not be made, and the messages met on the way, which the
// writer adds to the run's problems (no worker may show a message).
struct MarkedPicture {
    MarkedPicture(QImage marked = {}, QStringList notes = {})
        : picture(std::move(marked)), messages(std::move(notes)) {}
    QImage picture;
    QStringList messages;
};

// The watermark engine as the image writer calls it: the picture (upright,
// turned, opaque) and the path of its source file in, the picture carrying
// the watermark out. The picture is handed over, so that the engine can mark
// it in place when nobody else holds it. It is
// called from the writer's worker threads, several at once, so it must read
// only what it was given when it was made (a copy of the watermark settings
// and pictures) and touch no settings store, file of the site or window.
using Watermark = std::function<MarkedPicture(QImage picture, const QString& sourceFile)>;

// The hook that leaves the picture as it is, until the engine is plugged in.
Watermark noWatermark();

// The number at the start of a setting's text, its whole part: "100" -> 100,
// " 125.7px" -> 125, "abc" and "" -> 0.
int wholeNumber(const QString& text);

// A product's rotation code: "1" a quarter turn clockwise, "2" a half turn,
// "3" a quarter turn counter-clockwise; any other text turns nothing.
enum class Turn { None, Clockwise, Half, CounterClockwise };
Turn turnOf(const QString& rotationCode);
QSize turnedSize(const QSize& size, Turn turn);

// The picture turned as a new picture, with its colour profile kept (Qt's
// rotation drops it).
QImage turned(const QImage& picture, Turn turn);

// An opaque picture: one with transparency is laid on white (a JPEG has no
// transparency, and its clear parts would otherwise come out black). The
// colour profile is kept.
QImage onWhite(const QImage& picture);

// Smoothly scaled to exactly `size`, the colour profile kept.
QImage scaledTo(const QImage& picture, const QSize& size);

// The picture as JPEG bytes of the quality (0 to 100), carrying the
// picture's colour profile; empty when it cannot be encoded.
QByteArray encodeJpeg(const QImage& picture, int quality);

// The thumbnail size of a w x h picture for the thumbnail height setting:
// that height and the width in proportion (truncated); the picture's own
// size when it is less high. 400 x 300 at "100" gives 133 x 100.
QSize thumbnailSize(const QSize& picture, const QString& thumbHeight);

// The size a full-size image is scaled to for the height setting: that
// height and the width (height x w) / h in whole numbers; the picture's own
// size when it is less high. 1000 x 750 at "600" gives 800 x 600.
QSize scaledImageSize(const QSize& picture, const QString& imageHeight);

// A source picture file opened and its header read, once: the file stays
// open (it was checked to be a regular file when it was opened) and its
// reader goes on to decode from where the header ended.
struct SourcePicture {
    QString path;
    QByteArray format;      // "jpeg", "png", ... as found in the contents
    QSize storedSize;       // as stored, before the EXIF turn
    QSize uprightSize;      // after the EXIF turn
    bool exifTurns = false; // the EXIF orientation asks for a turn or flip
    bool readable = false;  // a header was found and the data is complete
    int bitsPerPixel = 32;  // of the picture the reader decodes to
    // The reader's picture is made opaque and 8 bits deep in its own memory,
    // or on the way to its scaling, with no copy at its full size.
    bool opaqueInPlace = false;
    // What the decoder holds beside the picture at any size (the blocks of
    // a progressive JPEG).
    std::int64_t coefficientBytes = 0;
    // The processor's time its work takes a decoded pixel, by its kind.
    std::int64_t nsPerPixel = 25;
    // The pictures inside the file by their own headers, and whether they
    // are decoded beside the picture (platform::PictureFraming).
    std::int64_t innerPixels = 0;
    QSize innerSize;
    bool innerBeside = false;
    QString problem; // why it is not readable, in the system's words
    // Open whenever it could be opened, readable or not.
    std::shared_ptr<QFile> file;
    // The file as it was opened, before its framing was walked, and the
    // digest of its contents then when it was asked for.
    platform::FileStamp stamp;
    QByteArray digest;
    std::shared_ptr<QImageReader> reader;

    bool isJpeg() const { return format == "jpeg"; }
    // The memory the picture takes decoded at `uprightSize` (its own size
    // when not given), as the reader decodes it: a JPEG shrinks by eighths
    // while it is decoded, other formats are decoded whole and then scaled.
    // Counted with it are the full-size copies made on the way: the picture
    // laid on white or brought to 8 bits a channel, and the turned one when
    // `turnedAfter` (the product's own rotation) or its EXIF orientation
    // turns it.
    std::int64_t decodedBytes(std::optional<QSize> uprightSize = {},
                              bool turnedAfter = false) const;
    // What the decoding alone takes at the size the header declares.
    std::int64_t declaredBytes() const;
    // What the picture's work costs the processor decoded at `uprightSize`
    // (its own size when not given): a JPEG by the size it is decoded at and
    // the codes of all its blocks, any other by its whole, and the pictures
    // inside it (an MNG's frames, an icon's largest) by their own headers.
    std::int64_t decodeNanoseconds(std::optional<QSize> uprightSize = {}) const;
    // Why the picture is refused before it is decoded at `uprightSize`:
    // its work costs more than a file of its size is given the time for.
    // Empty when it does not.
    QString beyondItsBudget(std::optional<QSize> uprightSize = {}) const;
};

// Opens the file and reads its header; the data is not read. A file whose
// framing (platform/picture_framing.h) stops before the picture does counts
// as unreadable, as does a file no reader knows, one that is not a regular
// file, one whose header claims far more pixels than its bytes can hold;
// one with a block running past its end, or a picture inside it (an MNG's
// frames, an icon's) whose own header alone costs more than a file of its
// size is given the time for, is refused before a reader sees it. Whatever
// the bytes, `problem` then says why. The time the decode at the size it is
// wanted takes is judged by beyondItsBudget(). With `digest`, the digest of
// the file's contents is taken as it is opened.
SourcePicture inspectPicture(const QString& path, bool digest = false);

// The picture decoded upright by its EXIF orientation, opaque (on white) and
// with its colour profile; at `uprightSize` when given (decoding a JPEG at a
// fraction of its size is much faster), else at its own size. A null image
// when it cannot be decoded, with `problem` (when given) saying why; also
// when the decoder finds the data of a readable picture missing, or a
// readable JPEG's data damaged. Decodes once: the reader is used up.
QImage decodeUpright(const SourcePicture& source, std::optional<QSize> uprightSize = {},
                     QString* problem = nullptr);

// The decoded bytes that the workers of one run may hold at once. A picture
// waits until its bytes fit beside those in flight; one alone always fits,
// so a picture within the limit is never kept waiting for ever.
class DecodeBudget {
public:
    explicit DecodeBudget(std::int64_t bytes) : capacity_(bytes) {}
    // False when `cancel` was set while waiting; nothing is then held.
    bool acquire(std::int64_t bytes, const std::atomic<bool>* cancel);
    void release(std::int64_t bytes);
    std::int64_t inFlight() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::int64_t capacity_;
    std::int64_t inUse_ = 0;
};

// What the image writer takes from the settings, read once per run so the
// workers never touch the settings.
struct ImageOptions {
    bool scaleImages = false;           // prefs.ImgHeight
    QString imageHeight;                // prefs.ImgHeightSize
    QString thumbHeight;                // prefs.ThumbField
    bool textFilesOnly = false;         // shoppingcart.CreateHTMLOnly
    bool watermark = false;             // shoppingcart.WATERMARKBox
    bool watermarkFullSizeOnly = false; // shoppingcart.WatermarkFullsize
};

// One product's picture work, done away from the site: which files are due
// and their bytes, the sizes the pages need and the messages met, in the
// order the merchant is to see them.
struct ProductPictures {
    enum class FullSize { None, Copy, Jpeg };
    enum class Entry { None, Blank, Sizes }; // what ThumbString gets

    bool textOnly = false;   // no picture: only the page
    bool scaledPath = false; // the full-size image was scaled to a height
    bool failed = false;     // ended early: no entry, no thumbnail, no page
    FullSize fullSize = FullSize::None;
    QByteArray fullBytes; // the JPEG, with FullSize::Jpeg
    // With FullSize::Copy: the source, still open, so that the copy is of
    // the very file the thumbnail was made from. The output copies it.
    std::shared_ptr<QFile> copySource;
    platform::FileStamp copySourceStamp; // as it was opened for this work
    QByteArray copySourceDigest;         // of its contents then, when taken
    bool fullEncodeFailed = false;
    bool thumbnailDue = false;
    QByteArray thumbnailBytes; // empty when its encoding failed
    Entry entry = Entry::None;
    QSize pictureSize; // fullWidth x fullHeight, with Entry::Sizes
    QSize thumbnail;   // tmbwidth x tmbheight, with Entry::Sizes
    QImage preview;    // the thumbnail picture, for the progress window
    QStringList messages;
};

// Does the picture work of one product with source file `sourcePath` and
// rotation code `rotation`; `imageName` is the name the image and thumbnail
// are written under, for the messages. Thread-safe; reads only its
// arguments. `cancel` set makes it stop early with an empty result. With a
// budget, the decoded picture's bytes are taken from it while they are held.
// A source changed while it was read (from the walk over its framing to the
// end of its decoding) is read once more, and refused by name when it
// changed again. Only its contents count: the second reading takes their
// digest, so that a source whose times or mode alone were changed (by a
// touch, a chmod, a sync or backup tool) is published. `digestFirst` takes
// the digest from the first reading on, for a caller that met such a
// change already.
ProductPictures makeProductPictures(const QString& sourcePath, const QString& rotation,
                                    const QString& imageName, const ImageOptions& options,
                                    const Watermark& watermark,
                                    const std::atomic<bool>* cancel = nullptr,
                                    DecodeBudget* budget = nullptr, bool digestFirst = false);

// Whether the source a copy is made of changed since the work on it began:
// the copy, made after the work, may then be of two versions, or of another
// version than the thumbnail. By its contents when the work took their
// digest, else by its stamp.
bool copySourceChanged(const ProductPictures& pictures);

// The work on a picture that changed each time it was read: failed, with
// the message naming it.
ProductPictures changedWhileRead(const QString& sourcePath, const ImageOptions& options);

} // namespace merxly::imaging
