#pragma once

#include "support/test_pictures.h"

#include <QByteArray>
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

// A small baseline JPEG, end marker and all, whose frame header declares
// `size`.
inline QByteArray jpegDeclaring(const QSize& size) {
    QByteArray jpeg = encoded(detailedPicture({8, 8}), "JPG", 50);
    const qsizetype frame = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    // marker, length (2), precision (1), height (2), width (2)
    jpeg[frame + 5] = char(size.height() >> 8);
    jpeg[frame + 6] = char(size.height() & 0xFF);
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width() & 0xFF);
    return jpeg;
}

} // namespace merxly::test::lying
