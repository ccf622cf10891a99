#include "platform/picture_framing.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <QList>

namespace merxly::platform {
namespace {

// The file's bytes as the walks ask for them, read a window at a time, so
// that a walk over many small blocks costs few reads and none costs more
// memory than the window.
class Bytes {
public:
    explicit Bytes(QIODevice& device) : device_(device), size_(device.size()) {}

    qint64 size() const { return size_; }

    // Whether the `count` bytes from `at` lie in the file.
    bool has(qint64 at, qint64 count) const {
        return at >= 0 && count >= 0 && at <= size_ && count <= size_ - at;
    }

    // The byte at `at`, or -1 past the end.
    int at(qint64 at) {
        if (at < 0 || at >= size_)
            return -1;
        if (at < start_ || at >= start_ + window_.size()) {
            start_ = at;
            window_.clear();
            if (device_.seek(at))
                window_ = device_.read(kWindow);
            if (window_.isEmpty()) { // the file shrank since its size was taken
                size_ = at;
                return -1;
            }
        }
        return uchar(window_[at - start_]);
    }

    quint64 little(qint64 at, int count) {
        quint64 value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | quint64(std::max(0, this->at(at + i)));
        return value;
    }
    quint64 big(qint64 at, int count) {
        quint64 value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | quint64(std::max(0, this->at(at + i)));
        return value;
    }
    // Where the first `byte` from `from` on lies, or -1 when none does.
    qint64 find(qint64 from, uchar byte) {
        while (from >= 0 && this->at(from) >= 0) {
            const char* begin = window_.constData() + (from - start_);
            const qint64 left = start_ + window_.size() - from;
            if (const void* found = std::memchr(begin, byte, std::size_t(left)))
                return from + (static_cast<const char*>(found) - begin);
            from += left;
        }
        return -1;
    }
    QByteArray read(qint64 at, int count) {
        QByteArray bytes;
        for (int i = 0; i < count && has(at + i, 1); ++i)
            bytes.append(char(this->at(at + i)));
        return bytes;
    }

private:
    static constexpr qint64 kWindow = 64 * 1024;
    QIODevice& device_;
    qint64 size_;
    qint64 start_ = 0;
    QByteArray window_;
};

PictureFraming overrun() {
    return {true, false};
}
PictureFraming cut() {
    return {false, false};
}
PictureFraming whole() {
    return {false, true};
}
PictureFraming tooMany(qint64 most, const char* blocks) {
    return {false, false,
            QStringLiteral("it is cut into more than ") + QString::number(most) + u' ' +
                QLatin1StringView(blocks) +
                QStringLiteral(", more than any camera or program writes")};
}

// A progressive writer splits a picture into about ten scans, a script of
// its own seldom into more than a hundred, and a file keeps a dozen or so
// segments beside them (tables, a profile in pieces, its metadata). Every
// scan costs the decoder a pass over the whole picture, and each segment a
// walk along those it keeps before it: thousands cost a minute.
constexpr qint64 kMostScans = 300;
constexpr qint64 kMostSegments = 1000;
// A scanned document runs to a few hundred pages at most.
constexpr qint64 kMostPages = 1000;

// Where the marker after entropy-coded data (or bytes that are no marker)
// from `at` on lies: an 0xFF byte followed by neither a stuffed zero, a
// restart marker nor a fill byte. -1 when the file ends first.
qint64 markerAfter(Bytes& bytes, qint64 at) {
    for (;;) {
        at = bytes.find(at, 0xFF);
        if (at < 0)
            return -1;
        const int next = bytes.at(at + 1);
        if (next < 0)
            return -1;
        if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
            return at;
        at += next == 0xFF ? 1 : 2;
    }
}

// JPEG: every marker segment lies in the file, from the start to the end
// marker after the last scan, and there are no more scans and segments
// than a writer makes. The entropy-coded data after each scan is passed
// over to the marker that ends it, as the decoder finds it, and so are bytes
// that are no marker where one should be.
PictureFraming jpegWalk(Bytes& bytes, QByteArray& frameHeader) {
    qint64 scans = 0, segments = 0;
    qint64 at = 2;
    for (;;) {
        if (!bytes.has(at, 2))
            return cut();
        if (bytes.at(at) != 0xFF) {
            at = markerAfter(bytes, at);
            if (at < 0)
                return cut();
            continue;
        }
        const int marker = bytes.at(at + 1);
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || marker == 0x00 ||
            (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9)
            return whole();
        // A segment whose length the file ends inside has a length the
        // decoder makes up from the two bytes it pads a cut file with, and
        // it then reads tens of thousands of times past the end to skip it.
        if (!bytes.has(at + 2, 2))
            return overrun();
        const qint64 length = qint64(bytes.big(at + 2, 2));
        if (length < 2)
            return whole(); // the decoder refuses it
        if (!bytes.has(at + 2, length))
            return overrun();
        if (++segments > kMostSegments)
            return tooMany(kMostSegments, "marker segments");
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && frameHeader.isEmpty())
            frameHeader = bytes.read(at, int(std::min<qint64>(2 + length, 2 + 8 + 3 * 255)));
        at += 2 + length;
        if (marker == 0xDA) {
            if (++scans > kMostScans)
                return tooMany(kMostScans, "scans");
            at = markerAfter(bytes, at);
            if (at < 0)
                return cut();
        }
    }
}

// Notes a picture inside the file of `width` x `height` by its own header:
// added to what the inner pictures cost when `every` one is decoded, else
// only the largest counts.
void noteInner(PictureFraming& framing, quint64 width, quint64 height, bool every) {
    const qint64 w = qint64(std::min<quint64>(width, INT_MAX));
    const qint64 h = qint64(std::min<quint64>(height, INT_MAX));
    const qint64 pixels = w * h;
    if (!framing.inner.isValid() || pixels > qint64(framing.inner.width()) * framing.inner.height())
        framing.inner = QSize(int(w), int(h));
    framing.innerPixels = every ? std::min<qint64>(framing.innerPixels + pixels, qint64(1) << 62)
                                : std::max(framing.innerPixels, pixels);
    framing.innerBeside = every;
}

PictureFraming jpegFraming(Bytes& bytes) {
    QByteArray frameHeader;
    PictureFraming framing = jpegWalk(bytes, frameHeader);
    framing.frameHeader = frameHeader;
    return framing;
}

// PNG and MNG: chunks from the signature to the end chunk, each with its
// length, type, data and checksum in the file.
// A PNG inside an icon is walked from its entry's `start` to the entry's
// `end`: its reader is given the entry's bytes alone.
PictureFraming chunkFraming(Bytes& bytes, const QByteArray& endType, qint64 start = 0,
                            qint64 end = -1) {
    if (end < 0)
        end = bytes.size();
    const auto inside = [&bytes, end](qint64 at, qint64 count) {
        return bytes.has(at, count) && count <= end - at;
    };
    qint64 at = start + 8;
    for (;;) {
        if (!inside(at, 8))
            return cut();
        const qint64 length = qint64(bytes.big(at, 4));
        if (length > 0x7FFFFFFF || !inside(at + 8, length + 4))
            return overrun();
        const QByteArray type = bytes.read(at + 4, 4);
        at += 12 + length;
        if (type == endType)
            return whole();
    }
}

// MNG: the chunks, and the frame its header declares, which is what its
// reader decodes onto.
PictureFraming mngFraming(Bytes& bytes) {
    PictureFraming framing = chunkFraming(bytes, "MEND");
    if (bytes.read(12, 4) == "MHDR")
        framing.canvas = QSize(int(std::min<quint64>(bytes.big(16, 4), INT_MAX)),
                               int(std::min<quint64>(bytes.big(20, 4), INT_MAX)));
    if (framing.overruns)
        return framing;
    // Every PNG and JNG inside is decoded at the size its own header gives,
    // whatever the frame: the chunks are walked again for their headers.
    for (qint64 at = 8; bytes.has(at, 8);) {
        const qint64 length = qint64(bytes.big(at, 4));
        const QByteArray type = bytes.read(at + 4, 4);
        if ((type == "IHDR" || type == "JHDR") && length >= 8)
            noteInner(framing, bytes.big(at + 8, 4), bytes.big(at + 12, 4), true);
        if (type == "MEND" || !bytes.has(at + 8, length + 4))
            break;
        at += 12 + length;
    }
    return framing;
}

// GIF: the colour tables, extensions and frames, each frame's data closed by
// its empty sub-block, and the trailer after the last.
PictureFraming gifFraming(Bytes& bytes) {
    if (!bytes.has(0, 13))
        return cut();
    const auto tableBytes = [](int packed) { return packed & 0x80 ? 3 << ((packed & 7) + 1) : 0; };
    qint64 at = 13 + tableBytes(bytes.at(10));
    // Steps over a chain of sub-blocks; false when it runs out of the file.
    const auto subBlocks = [&bytes, &at] {
        for (;;) {
            const int length = bytes.at(at);
            if (length < 0)
                return false;
            at += 1 + length;
            if (length == 0)
                return true;
        }
    };
    // The rectangle around every frame, on the screen.
    const qint64 screenWidth = qint64(bytes.little(6, 2)),
                 screenHeight = qint64(bytes.little(8, 2));
    qint64 left = screenWidth, top = screenHeight, right = 0, bottom = 0;
    for (;;) {
        switch (bytes.at(at)) {
        case 0x3B: {
            PictureFraming framing = whole();
            framing.paintedPixels = std::max<qint64>(0, std::min(right, screenWidth) - left) *
                                    std::max<qint64>(0, std::min(bottom, screenHeight) - top);
            return framing;
        }
        case 0x21:
            at += 2;
            if (!subBlocks())
                return cut();
            break;
        case 0x2C:
            if (!bytes.has(at, 10))
                return cut();
            {
                const qint64 x = qint64(bytes.little(at + 1, 2)),
                             y = qint64(bytes.little(at + 3, 2));
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + qint64(bytes.little(at + 5, 2)));
                bottom = std::max(bottom, y + qint64(bytes.little(at + 7, 2)));
            }
            at += 10 + tableBytes(bytes.at(at + 9)) + 1; // and the LZW code size
            if (!subBlocks())
                return cut();
            break;
        default: // the file ends, or what follows a frame is no block
            return cut();
        }
    }
}

// BMP: the pixel array reaches its end; run-length coded pixels are walked
// code by code to their end-of-bitmap code, or until every row is passed.
PictureFraming bmpFraming(Bytes& bytes) {
    if (!bytes.has(0, 18))
        return cut();
    const qint64 headerSize = qint64(bytes.little(14, 4));
    if (!bytes.has(14, std::min<qint64>(headerSize, 124)))
        return cut();
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (headerSize == 12) { // OS/2
        width = qint64(bytes.little(18, 2));
        height = qint64(bytes.little(20, 2));
        bits = int(bytes.little(24, 2));
    } else if (headerSize >= 16) {
        width = qint32(bytes.little(18, 4));
        height = qint32(bytes.little(22, 4));
        bits = int(bytes.little(28, 2));
        compression = headerSize >= 20 ? quint32(bytes.little(30, 4)) : 0;
        if (headerSize == 64 && compression > 2)
            return whole(); // OS/2's own codings, which no reader here knows
    } else {
        return whole();
    }
    height = std::abs(height);
    if (width <= 0 || height <= 0 || bits <= 0 || bits > 64)
        return whole(); // the reader refuses it
    const qint64 pixelsAt = std::max(qint64(bytes.little(10, 4)), 14 + headerSize);
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 lineBytes = (width * bits + 31) / 32 * 4;
        // A line longer than the file gives up before the product overflows.
        if (lineBytes > bytes.size() || !bytes.has(pixelsAt, lineBytes * height))
            return cut();
        return whole();
    }
    if (compression != 1 && compression != 2)
        return whole();
    const bool fourBits = compression == 2;
    qint64 at = pixelsAt;
    qint64 row = 0;
    PictureFraming framing = whole();
    framing.paintedPixels = 0;
    while (row < height) {
        if (!bytes.has(at, 2))
            return cut();
        const int count = bytes.at(at);
        const int code = bytes.at(at + 1);
        at += 2;
        if (count > 0) {
            framing.paintedPixels += count;
            continue;
        }
        switch (code) {
        case 0: // end of line
            ++row;
            break;
        case 1: // end of bitmap
            return framing;
        case 2: // move right and down
            if (!bytes.has(at, 2))
                return cut();
            row += bytes.at(at + 1);
            at += 2;
            break;
        default: { // that many pixels as they are, padded to a word
            framing.paintedPixels += code;
            const qint64 data = fourBits ? (code + 1) / 2 : code;
            at += data + (data & 1);
            if (at > bytes.size())
                return cut();
        }
        }
    }
    return framing;
}

// TIFF and BigTIFF: the first directory's entries and the values they point
// at lie in the file (the library allocates what an entry counts), and so
// does every strip or tile of the picture. Every later directory (a page)
// lies in the file too, and the largest page's size is noted.
PictureFraming tiffFraming(Bytes& bytes) {
    if (!bytes.has(0, 8))
        return cut();
    const bool little = bytes.at(0) == 'I';
    const auto number = [&bytes, little](qint64 at, int count) {
        return little ? bytes.little(at, count) : bytes.big(at, count);
    };
    const bool big = number(2, 2) == 43;
    const int offsetBytes = big ? 8 : 4;
    const int entryBytes = big ? 20 : 12;
    if (big && !bytes.has(0, 16))
        return cut();

    struct Values {
        quint64 count = 0;
        int size = 0;
        qint64 at = -1; // where the values lie
    };
    struct Directory {
        Values offsets, counts;
        quint64 width = 0, height = 0;
        quint64 next = 0; // where the next one lies, 0 for none
    };
    // Reads the directory at `at`: a framing that is not whole when it, or
    // a value one of its entries points at, does not lie in the file.
    const auto directoryAt = [&](quint64 at,
                                 Directory& directory) -> std::optional<PictureFraming> {
        if (at > quint64(bytes.size()) || !bytes.has(qint64(at), big ? 8 : 2))
            return cut();
        const quint64 entries = number(qint64(at), big ? 8 : 2);
        const qint64 first = qint64(at) + (big ? 8 : 2);
        if (entries > quint64(bytes.size()) / quint64(entryBytes))
            return overrun();
        if (!bytes.has(first, qint64(entries) * entryBytes + offsetBytes)) // and the next's place
            return cut();
        directory.next = number(first + qint64(entries) * entryBytes, offsetBytes);
        for (quint64 i = 0; i < entries; ++i) {
            const qint64 entry = first + qint64(i) * entryBytes;
            const int tag = int(number(entry, 2));
            const int type = int(number(entry + 2, 2));
            const quint64 count = number(entry + 4, big ? 8 : 4);
            int size = 0;
            switch (type) {
            case 1:
            case 2:
            case 6:
            case 7:
                size = 1;
                break;
            case 3:
            case 8:
                size = 2;
                break;
            case 4:
            case 9:
            case 11:
            case 13:
                size = 4;
                break;
            case 5:
            case 10:
            case 12:
            case 16:
            case 17:
            case 18:
                size = 8;
                break;
            default:
                continue; // a type the library skips
            }
            if (count > quint64(bytes.size()))
                return overrun();
            const qint64 valueBytes = qint64(count) * size;
            const qint64 valueAt = entry + 4 + (big ? 8 : 4);
            const qint64 values =
                valueBytes <= offsetBytes ? valueAt : qint64(number(valueAt, offsetBytes));
            if (valueBytes > offsetBytes && !bytes.has(values, valueBytes))
                return overrun();
            if (tag == 273 || tag == 324)
                directory.offsets = {count, size, values};
            else if (tag == 279 || tag == 325)
                directory.counts = {count, size, values};
            else if ((tag == 256 || tag == 257) && count >= 1 && (size == 2 || size == 4))
                (tag == 256 ? directory.width : directory.height) = number(values, size);
        }
        return std::nullopt;
    };

    Directory page;
    if (const auto refused = directoryAt(number(big ? 8 : 4, offsetBytes), page))
        return *refused;
    PictureFraming framing = whole();
    noteInner(framing, page.width, page.height, false);
    // The later pages, to the last or to one met before (a chain that
    // loops, which the library refuses).
    QList<quint64> met = {number(big ? 8 : 4, offsetBytes)};
    for (quint64 next = page.next; next != 0 && !met.contains(next);) {
        if (met.size() > kMostPages)
            return tooMany(kMostPages, "pages");
        met.append(next);
        Directory later;
        if (const auto refused = directoryAt(next, later))
            return *refused;
        noteInner(framing, later.width, later.height, false);
        next = later.next;
    }
    const Values& offsets = page.offsets;
    const Values& counts = page.counts;
    if (offsets.at < 0 || counts.at < 0 || offsets.count != counts.count)
        return framing; // the library estimates or refuses; nothing to measure
    for (quint64 i = 0; i < offsets.count; ++i) {
        const quint64 start = number(offsets.at + qint64(i) * offsets.size, offsets.size);
        const quint64 length = number(counts.at + qint64(i) * counts.size, counts.size);
        if (start > quint64(bytes.size()) || length > quint64(bytes.size()) - start)
            return cut();
    }
    return framing;
}

// WebP: the RIFF container and each chunk in it lie in the file.
PictureFraming webpFraming(Bytes& bytes) {
    if (!bytes.has(0, 12))
        return cut();
    const qint64 end = 8 + qint64(bytes.little(4, 4));
    if (end > bytes.size())
        return overrun();
    qint64 at = 12;
    while (at < end) {
        if (at + 8 > end)
            return cut();
        const qint64 length = qint64(bytes.little(at + 4, 4));
        at += 8 + length + (length & 1);
        if (at > end + (length & 1))
            return overrun();
    }
    return whole();
}

// A picture inside an icon that is a PNG gets the walk a PNG file gets,
// within the bytes the icon gives it; others pass.
PictureFraming embeddedFraming(Bytes& bytes, qint64 start, qint64 length) {
    if (bytes.read(start, 8) != QByteArrayView("\x89PNG\r\n\x1A\n", 8))
        return whole();
    return chunkFraming(bytes, "IEND", start, start + length);
}

// ICO and CUR: each picture the directory lists lies in the file. Qt's
// reader reads a PNG icon by the length its entry declares, in one piece.
PictureFraming iconFraming(Bytes& bytes) {
    if (!bytes.has(0, 6))
        return cut();
    const qint64 count = qint64(bytes.little(4, 2));
    if (!bytes.has(6, count * 16))
        return cut();
    PictureFraming framing = whole();
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = 6 + i * 16;
        const qint64 start = qint64(bytes.little(entry + 12, 4));
        const qint64 length = qint64(bytes.little(entry + 8, 4));
        if (!bytes.has(start, length))
            return overrun();
        const PictureFraming picture = embeddedFraming(bytes, start, length);
        if (picture.overruns || !picture.complete)
            return picture;
        // The reader decodes a picture by its own header, a PNG's or a
        // bitmap's (whose height counts its mask too), not by the
        // directory's sizes.
        quint64 width = quint64(bytes.at(entry)) ? quint64(bytes.at(entry)) : 256;
        quint64 height = quint64(bytes.at(entry + 1)) ? quint64(bytes.at(entry + 1)) : 256;
        if (bytes.read(start, 8) == QByteArrayView("\x89PNG\r\n\x1A\n", 8)) {
            width = std::max(width, bytes.big(start + 16, 4));
            height = std::max(height, bytes.big(start + 20, 4));
        } else if (length >= 12) {
            width = std::max<quint64>(
                width, quint64(std::abs(qint64(qint32(bytes.little(start + 4, 4))))));
            height = std::max<quint64>(
                height, quint64(std::abs(qint64(qint32(bytes.little(start + 8, 4))))) / 2);
        }
        noteInner(framing, width, height, false);
    }
    return framing;
}

// The side of the picture an icon set's element holds by its type, 0 for
// an element that holds none (a mask, the table of contents, a name).
int icnsSide(const QByteArray& type) {
    static const std::pair<const char*, int> sides[] = {
        {"ICON", 32}, {"ICN#", 32}, {"icm#", 16},  {"icm4", 16},  {"icm8", 16},  {"ics#", 16},
        {"ics4", 16}, {"ics8", 16}, {"is32", 16},  {"icl4", 32},  {"icl8", 32},  {"il32", 32},
        {"ich#", 48}, {"ich4", 48}, {"ich8", 48},  {"ih32", 48},  {"it32", 128}, {"icp4", 16},
        {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}, {"ic10", 1024},
        {"ic11", 32}, {"ic12", 64}, {"ic13", 256}, {"ic14", 512}, {"ic04", 16},  {"ic05", 32},
    };
    for (const auto& [name, side] : sides) {
        if (type == name)
            return side;
    }
    return 0;
}

// An icon set's table of contents, the element at `at` of `length` bytes:
// it lists the elements after it, each by its type and length, and the
// reader takes each listed element's data by that length less its header,
// in one piece, where the table says it lies. A length shorter than the
// header makes that less than nothing (some four gigabytes asked for at
// once); one past the file's end asks for bytes it does not hold.
bool tocOverruns(Bytes& bytes, qint64 at, qint64 length) {
    qint64 element = at + length;
    for (qint64 entry = at + 8; entry + 8 <= at + length; entry += 8) {
        const qint64 listed = qint64(bytes.big(entry + 4, 4));
        if (listed < 8 || listed > bytes.size() - element)
            return true;
        element += listed;
    }
    return false;
}

// ICNS: the container and each element in it lie in the file, and so does
// every element its table of contents lists. Its reader
// decodes the first picture the set holds: a PNG at the size its header
// gives, any other at the size its type stands for.
PictureFraming icnsFraming(Bytes& bytes) {
    if (!bytes.has(0, 8))
        return cut();
    const qint64 end = qint64(bytes.big(4, 4));
    if (end > bytes.size())
        return overrun();
    QSize first;
    PictureFraming framing = whole();
    qint64 at = 8;
    while (at + 8 <= end) {
        const qint64 length = qint64(bytes.big(at + 4, 4));
        if (length < 8)
            break; // the reader refuses it
        if (length > end - at)
            return overrun();
        if (bytes.read(at, 4) == "TOC " && tocOverruns(bytes, at, length))
            return overrun();
        const PictureFraming picture = embeddedFraming(bytes, at + 8, length - 8);
        if (picture.overruns || !picture.complete)
            return picture;
        QSize size;
        if (bytes.read(at + 8, 8) == QByteArrayView("\x89PNG\r\n\x1A\n", 8))
            size = QSize(int(std::min<quint64>(bytes.big(at + 24, 4), INT_MAX)),
                         int(std::min<quint64>(bytes.big(at + 28, 4), INT_MAX)));
        else if (const int side = icnsSide(bytes.read(at, 4)))
            size = QSize(side, side);
        if (size.isValid()) {
            noteInner(framing, quint64(size.width()), quint64(size.height()), false);
            if (!first.isValid())
                first = size;
        }
        at += length;
    }
    framing.canvas = first;
    return framing;
}

// Netpbm: the raw samples fill every row; the plain ones are counted.
PictureFraming netpbmFraming(Bytes& bytes) {
    const int kind = bytes.at(1) - '0';
    if (bytes.at(0) != 'P' || kind < 1 || kind > 6)
        return cut(); // what the readers took for one lacks even its magic
    qint64 at = 2;
    // The next number of the header, past white space and comments; -1 when
    // there is none.
    const auto number = [&bytes, &at]() -> qint64 {
        for (;;) {
            const int c = bytes.at(at);
            if (c == '#') {
                while (bytes.at(at) >= 0 && bytes.at(at) != '\n' && bytes.at(at) != '\r')
                    ++at;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                ++at;
            } else {
                break;
            }
        }
        qint64 value = -1;
        for (int c = bytes.at(at); c >= '0' && c <= '9'; c = bytes.at(++at))
            value = std::min<qint64>(std::max<qint64>(value, 0) * 10 + (c - '0'), 1LL << 40);
        return value;
    };
    const bool bitmap = kind == 1 || kind == 4;
    const qint64 width = number();
    const qint64 height = number();
    const qint64 maximum = bitmap ? 1 : number();
    if (width < 0 || height < 0 || maximum < 0)
        return cut();
    const int channels = kind == 3 || kind == 6 ? 3 : 1;
    if (kind >= 4) {
        ++at; // the one white-space character before the samples
        const qint64 sampleBytes = maximum > 255 ? 2 : 1;
        const qint64 lineBytes = bitmap ? (width + 7) / 8 : width * channels * sampleBytes;
        if (lineBytes > bytes.size() || !bytes.has(at, lineBytes * height))
            return cut();
        return whole();
    }
    const qint64 samples = width * height * channels;
    if (samples > bytes.size())
        return cut();
    qint64 found = 0;
    while (found < samples) {
        if (kind == 1) { // bits may stand without white space between them
            int c = bytes.at(at);
            while (c >= 0 && c != '0' && c != '1') {
                if (c == '#')
                    while (c >= 0 && c != '\n' && c != '\r')
                        c = bytes.at(++at);
                else
                    c = bytes.at(++at);
            }
            if (c < 0)
                return cut();
            ++at;
        } else if (number() < 0) {
            return cut();
        }
        ++found;
    }
    return whole();
}

// TGA: the pixels after the identification and the colour map, counted
// packet by packet when run-length coded.
PictureFraming tgaFraming(Bytes& bytes) {
    if (!bytes.has(0, 18))
        return cut();
    const int type = bytes.at(2);
    const qint64 mapBytes = qint64(bytes.little(5, 2)) * ((bytes.at(7) + 7) / 8);
    const qint64 pixels = qint64(bytes.little(12, 2)) * qint64(bytes.little(14, 2));
    const qint64 pixelBytes = (bytes.at(16) + 7) / 8;
    qint64 at = 18 + bytes.at(0) + mapBytes;
    if (type == 1 || type == 2 || type == 3)
        return bytes.has(at, pixels * pixelBytes) ? whole() : cut();
    if (type != 9 && type != 10 && type != 11)
        return whole();
    for (qint64 done = 0; done < pixels;) {
        const int packet = bytes.at(at);
        if (packet < 0)
            return cut();
        const qint64 count = (packet & 0x7F) + 1;
        at += 1 + (packet & 0x80 ? 1 : count) * pixelBytes;
        done += count;
    }
    return at <= bytes.size() ? whole() : cut();
}

// WBMP: every row of bits after the header's numbers.
PictureFraming wbmpFraming(Bytes& bytes) {
    qint64 at = 2; // type 0 and the fixed header
    const auto number = [&bytes, &at]() -> qint64 {
        qint64 value = 0;
        for (int i = 0; i < 5; ++i) {
            const int c = bytes.at(at++);
            if (c < 0)
                return -1;
            value = value << 7 | (c & 0x7F);
            if (!(c & 0x80))
                return value;
        }
        return -1;
    };
    const qint64 width = number();
    const qint64 height = number();
    if (width < 0 || height < 0)
        return cut();
    return bytes.has(at, (width + 7) / 8 * height) ? whole() : cut();
}

// XBM: the array of bits is closed and holds a value for every byte of
// every row.
PictureFraming xbmFraming(Bytes& bytes) {
    // The definitions stand before the array, in the first lines.
    const QByteArray head = bytes.read(0, 1024);
    const auto defined = [&head](const char* suffix) -> qint64 {
        const qsizetype name = head.indexOf(suffix);
        if (name < 0)
            return -1;
        qsizetype at = name + qsizetype(qstrlen(suffix));
        while (at < head.size() && (head[at] == ' ' || head[at] == '\t'))
            ++at;
        qint64 value = -1;
        for (; at < head.size() && head[at] >= '0' && head[at] <= '9'; ++at)
            value = std::min<qint64>(std::max<qint64>(value, 0) * 10 + (head[at] - '0'), 1LL << 40);
        return value;
    };
    const qint64 width = defined("_width");
    const qint64 height = defined("_height");
    if (width < 0 || height < 0)
        return cut();
    qint64 at = 0;
    while (bytes.at(at) >= 0 && bytes.at(at) != '{')
        ++at;
    qint64 values = 0;
    for (int c = bytes.at(at); c != '}'; c = bytes.at(++at)) {
        if (c < 0)
            return cut();
        if (c == 'x' || c == 'X')
            ++values;
    }
    return values >= (width + 7) / 8 * height ? whole() : cut();
}

} // namespace

PictureFraming pictureFraming(QIODevice& device, const QByteArray& format) {
    Bytes bytes(device);
    PictureFraming framing;
    if (format == "jpeg")
        framing = jpegFraming(bytes);
    else if (format == "png")
        framing = chunkFraming(bytes, "IEND");
    else if (format == "mng")
        framing = mngFraming(bytes);
    else if (format == "gif")
        framing = gifFraming(bytes);
    else if (format == "bmp")
        framing = bmpFraming(bytes);
    else if (format == "tiff")
        framing = tiffFraming(bytes);
    else if (format == "webp")
        framing = webpFraming(bytes);
    else if (format == "ico" || format == "cur")
        framing = iconFraming(bytes);
    else if (format == "icns")
        framing = icnsFraming(bytes);
    else if (format == "pbm" || format == "pgm" || format == "ppm" || format == "pnm")
        framing = netpbmFraming(bytes);
    else if (format == "tga")
        framing = tgaFraming(bytes);
    else if (format == "wbmp")
        framing = wbmpFraming(bytes);
    else if (format == "xbm")
        framing = xbmFraming(bytes);
    device.seek(0);
    return framing;
}

} // namespace merxly::platform
