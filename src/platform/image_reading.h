#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/picture_framing.h"

#include <cstdint>

namespace merxly::platform {

// The most memory one decoded picture may take, in megabytes. A 150-megapixel
// photo decodes to about 600; a picture declaring more is refused before a
// byte of it is decoded.
inline constexpr int kPictureLimitMb = 768;

// The one set-up of picture reading for every program that reads pictures
// (the application, the test driver and the test mains): Qt's own
// per-picture allocation limit is set to kPictureLimitMb, and the decoders'
// complaints (libjpeg's and libpng's warnings through Qt's messages,
// libtiff's own, libpng's errors) are kept from the terminal: while a
// DecoderMessages lives on a thread they are gathered there, otherwise those
// of libtiff and libpng's errors are dropped.
void configureImageReading();

// Gathers what the picture decoders say on the calling thread while it
// lives, so that a picture's damage can be told as the reason it was
// refused. Nests: the innermost one gathers.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    const QStringList& messages() const { return messages_; }
    // Whether a decoder said that the data stopped before the picture did
    // (libjpeg pads what is missing with grey and goes on).
    bool dataMissing() const;
    // What a decoder said of data it found damaged (a code that means
    // nothing, a marker where data should be), which it then decoded as
    // best it could: the first such message, empty when none was said.
    QString damage() const;
    // Gathers a message on this thread; false when none is gathering.
    static bool note(const QString& message);

private:
    DecoderMessages* outer_;
    QStringList messages_;
};

// Bytes a picture of `width` x `height` takes decoded at `bitsPerPixel`;
// passes the limit whenever it is larger than pictureLimitBytes().
std::int64_t decodedBytes(std::int64_t width, std::int64_t height, int bitsPerPixel = 32);
std::int64_t pictureLimitBytes();

// What a file's status says of its contents at one moment. A writer that
// changes them in place (a copy over the file) changes its size or its
// times, so the bytes read between two equal stamps are of one version.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0; // the status change, which no writer sets back
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of an open file, taken through its descriptor; an empty one
// (size -1) when it has none.
FileStamp fileStamp(const QFile& file);

// A digest of an open file's whole contents, read through its descriptor
// without moving its position; empty when it cannot be read.
QByteArray contentDigest(const QFile& file);

// Whether an open file's contents may differ from what they were when
// `stamp` was taken: never when its stamp is the same. A stamp changed
// without its contents (a touch, a chmod, a backup tool setting its times)
// is told apart only by `digest`, the contentDigest taken with the stamp;
// without one every change of the stamp counts.
bool changedSince(const QFile& file, const FileStamp& stamp, const QByteArray& digest = {});

// Opens a picture file for reading, without ever blocking: a named pipe,
// device or socket put where the picture was is refused, as is anything that
// is not a regular file at the moment it is opened (the check is made on the
// opened descriptor, so a file swapped after the check is never read). On
// failure `reason` says why, in the system's words.
bool openPictureFile(QFile& file, const QString& path, QString& reason);

// The file descriptors this process may still open: its limit, raised to the
// hard limit when that is higher, less those open now.
int freeDescriptors();

// Why a run that reads pictures on every core cannot start, in the user's
// words: too few descriptors are left for its threads (each needs one of
// its own) and the files they hold open. Empty when there are enough; a run
// that ran out part-way would end the process.
QString descriptorShortage();

// The picture in a file as it is meant to be seen: turned upright as its
// EXIF orientation says (a product's own rotation turns it further, and is
// applied by the caller). The format is taken from the file's contents when
// its extension misleads. A null image when the file cannot be read as a
// picture, is not a regular file, is larger than the limit (a picture inside
// it by its own header too), its framing (picture_framing.h) overruns the
// file or stops before the picture does, or its decoder runs out of memory.
QImage readPicture(const QString& path);

// The format a picture file's contents spell, as a reader names it; the
// file is left at its start. A TGA has no signature at its start, and one
// without an identification field begins as an icon's directory does: its
// version 2 footer tells it apart.
QByteArray pictureFormat(QFile& file);

// The size a reader whose header is read gives for the picture as stored:
// a BMP stored from its top row down declares its height negative, and Qt's
// reader hands that on; the readers of formats that hold several pictures
// (MNG, ICNS) tell none until they decode, and the framing found the one
// they decode.
QSize storedSize(QImageReader& reader, const PictureFraming& framing);

// The size a picture file's header declares, as stored (before any EXIF
// turn), read by its contents; an invalid size when the file cannot be
// opened as a picture, when one of its blocks runs past its end (a reader
// would allocate what the block declares before it found the bytes missing)
// or when it is cut into more blocks than a writer makes.
QSize pictureFileSize(const QString& path);

} // namespace merxly::platform
