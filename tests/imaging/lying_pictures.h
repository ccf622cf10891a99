#pragma once

#include "support/test_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QSize>

// Small picture files whose headers declare a size their data cannot hold,
// as a hostile or broken file would.
namespace merxly::test::lying {

inline quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putBigEndian32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A whole, valid small PNG whose IHDR (checksum mended) declares `size`.
inline QByteArray pngDeclaring(const QSize& size) {
    QByteArray png = encoded(detailedPicture({16, 16}), "PNG");
    const qsizetype ihdr = png.indexOf("IHDR"); // the chunk's type; its data follows
    putBigEndian32(png, ihdr + 4, quint32(size.width()));
    putBigEndian32(png, ihdr + 8, quint32(size.height()));
    putBigEndian32(png, ihdr + 17, crc32(png.mid(ihdr, 17)));
    return png;
}

inline void putLittleEndian(QByteArray& bytes, qsizetype at, quint32 value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A small baseline JPEG, end marker and all, whose frame header declares
// `size`; progressive when asked, as the riskiest to decode.
inline QByteArray jpegDeclaring(const QSize& size, bool progressive = false) {
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(50);
        writer.setProgressiveScanWrite(progressive);
        writer.write(detailedPicture({8, 8}));
    }
    const qsizetype frame = jpeg.indexOf(QByteArrayView(progressive ? "\xFF\xC2" : "\xFF\xC0", 2));
    // marker, length (2), precision (1), height (2), width (2)
    jpeg[frame + 5] = char(size.height() >> 8);
    jpeg[frame + 6] = char(size.height() & 0xFF);
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width() & 0xFF);
    return jpeg;
}

// A GIF of one pixel on a logical screen of `size`: 35 bytes.
inline QByteArray gifDeclaring(const QSize& size) {
    QByteArray gif("GIF89a", 6);
    gif += QByteArray(7, '\0');
    putLittleEndian(gif, 6, quint32(size.width()), 2);
    putLittleEndian(gif, 8, quint32(size.height()), 2);
    gif[10] = char(0x80); // a global table of two colours
    gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += QByteArray("\x2C\0\0\0\0\x01\0\x01\0\0", 10); // the image: 1 x 1 at 0, 0
    gif += QByteArray("\x02\x02\x44\x01\x00", 5);        // clear, 0, end
    gif += ';';
    return gif;
}

// A 24-bit uncompressed BMP declaring `size`, with a hundred bytes of pixels.
inline QByteArray bmpDeclaring(const QSize& size) {
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittleEndian(bmp, 2, 154, 4); // file size
    putLittleEndian(bmp, 10, 54, 4); // pixels start
    putLittleEndian(bmp, 14, 40, 4); // header size
    putLittleEndian(bmp, 18, quint32(size.width()), 4);
    putLittleEndian(bmp, 22, quint32(size.height()), 4);
    putLittleEndian(bmp, 26, 1, 2);  // planes
    putLittleEndian(bmp, 28, 24, 2); // bits per pixel
    return bmp + QByteArray(100, '\x7F');
}

// An uncompressed grey TIFF of one strip declaring `size`, and a few bytes of
// it.
inline QByteArray tiffDeclaring(const QSize& size) {
    struct Entry {
        quint16 tag, type;
        quint32 value;
    };
    const quint32 pixelsAt = 8 + 2 + 9 * 12 + 4;
    const Entry entries[] = {
        {256, 4, quint32(size.width())},
        {257, 4, quint32(size.height())},
        {258, 3, 8},
        {259, 3, 1},
        {262, 3, 1},
        {273, 4, pixelsAt},
        {277, 3, 1},
        {278, 4, quint32(size.height())},
        {279, 4, quint32(qint64(size.width()) * size.height())},
    };
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    QByteArray count(2, '\0');
    putLittleEndian(count, 0, 9, 2);
    tiff += count;
    for (const Entry& e : entries) {
        QByteArray entry(12, '\0');
        putLittleEndian(entry, 0, e.tag, 2);
        putLittleEndian(entry, 2, e.type, 2);
        putLittleEndian(entry, 4, 1, 4);
        putLittleEndian(entry, 8, e.value, e.type == 3 ? 2 : 4);
        tiff += entry;
    }
    tiff += QByteArray(4, '\0'); // no further directory
    return tiff + QByteArray(64, '\x40');
}

// The 256-byte PNG whose text chunk, right after its header, declares
// 1.2 GB: a reader allocates the chunk before it finds the bytes missing.
inline QByteArray pngWithLyingTextChunk() {
    const QByteArray png = encoded(detailedPicture({8, 6}), "PNG");
    QByteArray lying =
        png.left(png.indexOf("IHDR") + 4 + 13 + 4) + QByteArray("\x4A\x00\x00\x25tEXtComment", 15);
    return lying + QByteArray(256 - lying.size(), 'x');
}

// An icon (a cursor when asked) whose one entry holds `png`, as writers
// store pictures of 256 pixels and more.
inline QByteArray iconHolding(const QByteArray& png, bool cursor = false) {
    QByteArray icon(6 + 16, '\0');
    putLittleEndian(icon, 2, cursor ? 2 : 1, 2); // type
    putLittleEndian(icon, 4, 1, 2);              // one entry
    // the PNG's width and height (0 for 256 and more), no palette; planes
    // or hot spot x, bits or hot spot y
    const qsizetype ihdr = png.indexOf("IHDR");
    for (int i = 0; i < 2 && ihdr >= 0; ++i) {
        const qsizetype at = ihdr + 4 + 4 * i;
        const quint32 side = quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]);
        icon[6 + i] = char(png[at] == 0 && png[at + 1] == 0 && side < 256 ? side : 0);
    }
    putLittleEndian(icon, 6 + 4, 1, 2);
    putLittleEndian(icon, 6 + 6, cursor ? 0 : 32, 2);
    putLittleEndian(icon, 6 + 8, quint32(png.size()), 4);
    putLittleEndian(icon, 6 + 12, 6 + 16, 4);
    return icon + png;
}

// An ICNS file whose one element, of the 128-pixel kind, holds `png`.
inline QByteArray icnsHolding(const QByteArray& png) {
    QByteArray icns("icns\0\0\0\0ic07\0\0\0\0", 16);
    putBigEndian32(icns, 4, quint32(16 + png.size()));
    putBigEndian32(icns, 12, quint32(8 + png.size()));
    return icns + png;
}

// An icon set holding the PNG as its one element, behind a table of
// contents that lists that element as `listedLength` bytes long (its true
// length when -1): a length of 0 once made Qt's reader ask for gigabytes
// at once.
inline QByteArray icnsWithContents(const QByteArray& png, qint64 listedLength = -1) {
    const quint32 element = quint32(8 + png.size());
    QByteArray icns("icns\0\0\0\0TOC \0\0\0\x10ic07\0\0\0\0ic07\0\0\0\0", 32);
    putBigEndian32(icns, 4, quint32(32 + png.size()));
    putBigEndian32(icns, 20, listedLength < 0 ? element : quint32(listedLength));
    putBigEndian32(icns, 28, element);
    return icns + png;
}

// The file with the first PNG header inside it (a PNG's, or an MNG's, an
// icon's or an icon set's PNG) declaring `size`, its checksum mended: the
// canvas or directory around it still says what it said.
inline QByteArray withPngHeaderDeclaring(QByteArray file, const QSize& size) {
    const qsizetype type = file.indexOf("IHDR");
    putBigEndian32(file, type + 4, quint32(size.width()));
    putBigEndian32(file, type + 8, quint32(size.height()));
    putBigEndian32(file, type + 4 + 13, crc32(file.mid(type, 4 + 13)));
    return file;
}

// An icon made by Qt whose one bitmap's own header declares `size` (its
// height doubled for the mask), while its directory entry says what it said.
inline QByteArray iconBitmapDeclaring(QByteArray ico, const QSize& size) {
    const qsizetype start = qsizetype(uchar(ico[18]) | uchar(ico[19]) << 8 | uchar(ico[20]) << 16 |
                                      uchar(ico[21]) << 24);
    putLittleEndian(ico, start + 4, quint32(size.width()), 4);
    putLittleEndian(ico, start + 8, quint32(2 * size.height()), 4);
    return ico;
}

// A TIFF made by Qt (little-endian) given one more page after its last: a
// copy of its first directory, whose values are the first page's, that
// declares `size`.
inline QByteArray tiffWithSecondPage(QByteArray tiff, const QSize& size) {
    const auto number = [&tiff](qsizetype at, int count) {
        quint32 value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | uchar(tiff[at + i]);
        return value;
    };
    const qsizetype first = qsizetype(number(4, 4));
    const int entries = int(number(first, 2));
    QByteArray directory = tiff.mid(first, 2 + 12 * entries + 4);
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = 2 + 12 * i;
        const quint32 tag = quint32(uchar(directory[entry]) | uchar(directory[entry + 1]) << 8);
        if (tag == 256 || tag == 257) {
            directory[entry + 2] = 4; // LONG
            directory[entry + 3] = 0;
            putLittleEndian(directory, entry + 8,
                            quint32(tag == 256 ? size.width() : size.height()), 4);
        }
    }
    putLittleEndian(directory, 2 + 12 * entries, 0, 4); // the last page
    // Where the last page's "next" pointer lies.
    qsizetype last = first;
    while (const quint32 next = number(last + 2 + 12 * number(last, 2), 4))
        last = qsizetype(next);
    if (tiff.size() % 2)
        tiff.append('\0');
    putLittleEndian(tiff, last + 2 + 12 * qsizetype(number(last, 2)), quint32(tiff.size()), 4);
    return tiff + directory;
}

// A progressive JPEG made by Qt, with its last scan's header put `copies`
// more times before that scan: each costs the decoder a pass over the
// picture, and none adds data.
inline QByteArray repeatedScanHeaders(int copies) {
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(detailedPicture({96, 64}));
    }
    const qsizetype last = jpeg.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype length = qsizetype(uchar(jpeg[last + 2])) << 8 | uchar(jpeg[last + 3]);
    return jpeg.left(last) + jpeg.mid(last, 2 + length).repeated(copies) + jpeg.mid(last);
}

// A JPEG made by Qt with `count` empty segments of `marker` (0xFE for
// comments, 0xE1, 0xE2, ...) after its start marker.
inline QByteArray emptySegments(uchar marker, int count) {
    const QByteArray jpeg = encoded(detailedPicture({96, 64}), "JPG");
    QByteArray segment("\xFF\0\0\x02", 4);
    segment[1] = char(marker);
    return jpeg.left(2) + segment.repeated(count) + jpeg.mid(2);
}

} // namespace merxly::test::lying
