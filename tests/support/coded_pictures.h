#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <algorithm>

// Picture files in formats Qt reads but does not write (GIF, TGA) or in
// codings it never writes (run-length BMP), built byte by byte.
namespace merxly::test::coded {

inline void putLittle(QByteArray& bytes, qsizetype at, quint32 value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}
inline QByteArray little(quint32 value, int count) {
    QByteArray bytes(count, '\0');
    putLittle(bytes, 0, value, count);
    return bytes;
}

// The index of a colour on a 6 x 6 x 6 cube, and the cube as a palette.
inline int cubeIndex(QRgb c) {
    return qRed(c) * 6 / 256 * 36 + qGreen(c) * 6 / 256 * 6 + qBlue(c) * 6 / 256;
}
inline QRgb cubeColour(int index) {
    return qRgb(index / 36 % 6 * 51, index / 6 % 6 * 51, index % 6 * 51);
}

// A GIF of `frames` frames, each the picture on the colour cube. The pixels
// are coded as 9-bit LZW codes, a clear code before every 128 of them so
// the table never grows past 9 bits: no real encoder is needed, and any
// decoder reads it.
inline QByteArray gifOf(const QImage& picture, int frames = 1) {
    QByteArray gif("GIF89a", 6);
    gif += little(quint32(picture.width()), 2) + little(quint32(picture.height()), 2);
    gif += QByteArray("\xF7\x00\x00", 3); // a global table of 256 colours
    for (int i = 0; i < 256; ++i) {
        const QRgb c = cubeColour(std::min(i, 215));
        gif += char(qRed(c));
        gif += char(qGreen(c));
        gif += char(qBlue(c));
    }
    QByteArray codes;
    quint32 pending = 0;
    int bits = 0;
    const auto put = [&](int code) {
        pending |= quint32(code) << bits;
        bits += 9;
        while (bits >= 8) {
            codes += char(pending & 0xFF);
            pending >>= 8;
            bits -= 8;
        }
    };
    int sinceClear = 128;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (sinceClear == 128) {
                put(256);
                sinceClear = 0;
            }
            put(cubeIndex(picture.pixel(x, y)));
            ++sinceClear;
        }
    }
    put(257);
    if (bits > 0)
        codes += char(pending & 0xFF);
    for (int frame = 0; frame < frames; ++frame) {
        if (frames > 1) // a graphic control extension: shown for a tenth of a second
            gif += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
        gif += char(0x2C);
        gif += little(0, 4) + little(quint32(picture.width()), 2) +
               little(quint32(picture.height()), 2);
        gif += char(0);
        gif += char(8); // LZW minimum code size
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            gif += char(block.size());
            gif += block;
        }
        gif += char(0);
    }
    gif += ';';
    return gif;
}

// A 256-colour BMP of `width` x `height` coded in runs of 8 bits: the bottom
// `rows` rows in colour index `index` (as runs of at most 255 pixels, with
// one absolute run of three pixels of index 1, 2, 3 at each row's start),
// then the end-of-bitmap code; when `rows` is the height, every row is
// coded. Palette entry 0 is black, every other a bright green but entry
// `index`, which is blue.
inline QByteArray rleBmp(int width, int height, int rows, int index) {
    QByteArray data;
    for (int y = 0; y < rows; ++y) {
        data += QByteArray("\x00\x03\x01\x02\x03\x00", 6); // absolute, padded to a word
        for (int x = 3; x < width;) {
            const int run = std::min(255, width - x);
            data += char(run);
            data += char(index);
            x += run;
        }
        data += QByteArray("\x00\x00", 2); // end of line
    }
    data += QByteArray("\x00\x01", 2); // end of bitmap
    const quint32 pixelsAt = 54 + 256 * 4;
    QByteArray bmp(int(pixelsAt), '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittle(bmp, 2, pixelsAt + quint32(data.size()), 4);
    putLittle(bmp, 10, pixelsAt, 4);
    putLittle(bmp, 14, 40, 4);
    putLittle(bmp, 18, quint32(width), 4);
    putLittle(bmp, 22, quint32(height), 4);
    putLittle(bmp, 26, 1, 2);
    putLittle(bmp, 28, 8, 2);
    putLittle(bmp, 30, 1, 4); // run-length coded, 8 bits
    putLittle(bmp, 34, quint32(data.size()), 4);
    putLittle(bmp, 46, 256, 4);
    for (int i = 1; i < 256; ++i) {
        const QRgb c = i == index ? qRgb(0, 0, 255) : qRgb(0, 255, 0);
        bmp[54 + 4 * i] = char(qBlue(c));
        bmp[55 + 4 * i] = char(qGreen(c));
        bmp[56 + 4 * i] = char(qRed(c));
    }
    return bmp + data;
}

// An uncompressed 24-bit TGA of the picture, top row first, with the
// footer of its second version (Qt reads no other).
inline QByteArray tgaOf(const QImage& picture) {
    QByteArray tga(18, '\0');
    tga[2] = 2;
    putLittle(tga, 12, quint32(picture.width()), 2);
    putLittle(tga, 14, quint32(picture.height()), 2);
    tga[16] = 24;
    tga[17] = 0x20; // top-left origin
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            tga += char(qBlue(c));
            tga += char(qGreen(c));
            tga += char(qRed(c));
        }
    }
    return tga + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18);
}

} // namespace merxly::test::coded
