#pragma once

#include "imaging/lying_pictures.h"
#include "support/coded_pictures.h"
#include "support/test_pictures.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRadialGradient>
#include <QSize>
#include <QString>

#include <zlib.h>

// Picture files as honest writers leave them in the codings the shop's
// merchants meet least: stored from the top row down, icon sets, MNGs,
// TGAs without an identification field.
namespace merxly::test::honest {

// Its checksum by zlib's table, as the bitwise one takes seconds over the
// megabytes of a large picture's chunks.
inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray bytes(4, '\0');
    lying::putBigEndian32(bytes, 0, quint32(data.size()));
    bytes += type + data + QByteArray(4, '\0');
    const auto* checked = reinterpret_cast<const Bytef*>(bytes.constData() + 4);
    lying::putBigEndian32(bytes, bytes.size() - 4,
                          quint32(::crc32(0, checked, uInt(type.size() + data.size()))));
    return bytes;
}

// The picture as a one-frame MNG: its PNG's chunks between the MNG's
// header and end chunks.
inline QByteArray mngOf(const QImage& picture) {
    QByteArray header(28, '\0');
    lying::putBigEndian32(header, 0, quint32(picture.width()));
    lying::putBigEndian32(header, 4, quint32(picture.height()));
    lying::putBigEndian32(header, 8, 1);  // ticks a second
    lying::putBigEndian32(header, 24, 1); // a valid profile, nothing else said
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + pngChunk("MHDR", header) +
           encoded(picture, "PNG").mid(8) + pngChunk("MEND", {});
}

// The picture as an uncompressed BMP stored from its top row down, as
// Windows' own tools may write it: the rows of Qt's bottom-up file turned
// over, and the height negative.
inline QByteArray topDownBmp(const QImage& picture) {
    QByteArray bmp = encoded(picture, "BMP");
    const auto number = [&bmp](qsizetype at) {
        return qint32(quint32(uchar(bmp[at])) | quint32(uchar(bmp[at + 1])) << 8 |
                      quint32(uchar(bmp[at + 2])) << 16 | quint32(uchar(bmp[at + 3])) << 24);
    };
    const qint32 pixelsAt = number(10);
    const qint32 height = number(22);
    const int bits = uchar(bmp[28]) | uchar(bmp[29]) << 8;
    const qsizetype line = (qsizetype(number(18)) * bits + 31) / 32 * 4;
    QByteArray rows;
    for (qint32 y = height - 1; y >= 0; --y)
        rows += bmp.mid(pixelsAt + y * line, line);
    bmp.replace(pixelsAt, rows.size(), rows);
    coded::putLittle(bmp, 22, quint32(-height), 4);
    return bmp;
}

// An icon set of PNG pictures, each under its type, in the order given.
inline QByteArray icnsOf(const QList<std::pair<QByteArray, QImage>>& elements) {
    QByteArray body;
    for (const auto& [type, picture] : elements) {
        const QByteArray png = encoded(picture, "PNG");
        QByteArray element = type + QByteArray(4, '\0') + png;
        lying::putBigEndian32(element, 4, quint32(element.size()));
        body += element;
    }
    QByteArray icns = QByteArray("icns", 4) + QByteArray(4, '\0') + body;
    lying::putBigEndian32(icns, 4, quint32(icns.size()));
    return icns;
}

// A PNG of `size` whose every row is `row` (its filter byte first), deflated
// as it is made: a picture of hundreds of megabytes in a file of hundreds of
// kilobytes, as a plain background compresses. `padding` bytes of a private
// chunk, which readers pass over, make the file as large as a photo of that
// size would be.
inline QByteArray largePng(const QSize& size, int bitDepth, int colourType, const QByteArray& row,
                           qsizetype padding = 0) {
    QByteArray header(13, '\0');
    lying::putBigEndian32(header, 0, quint32(size.width()));
    lying::putBigEndian32(header, 4, quint32(size.height()));
    header[8] = char(bitDepth);
    header[9] = char(colourType);

    // Rows of one byte value after the filter byte deflate by runs alone to
    // as many bytes as the full search makes, or a few in a hundred fewer,
    // in a third of its time; any other row is searched in full.
    const QByteArray pixelBytes = row.mid(1);
    const bool runs =
        !pixelBytes.isEmpty() && pixelBytes.count(pixelBytes.at(0)) == pixelBytes.size();
    QByteArray data;
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8,
                 runs ? Z_RLE : Z_DEFAULT_STRATEGY);
    QByteArray out(1 << 16, '\0');
    for (int y = 0; y <= size.height(); ++y) {
        const bool last = y == size.height();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header);
    if (padding > 0)
        png += pngChunk("prIv", QByteArray(padding, '\x5A'));
    return png + pngChunk("IDAT", data) + pngChunk("IEND", {});
}

// A product shot as merchants take them: the product, shaded, in the
// middle of a white ground, the whole at a camera's size. Most of its
// blocks are plain white, so its JPEG is small for its pixels.
inline QImage photoOnWhite(const QSize& size) {
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF product(size.width() * 0.3, size.height() * 0.2, size.width() * 0.4,
                         size.height() * 0.6);
    QRadialGradient shade(product.center(), product.width() * 0.6,
                          product.center() -
                              QPointF(product.width() * 0.15, product.height() * 0.2));
    shade.setColorAt(0, QColor(250, 220, 180));
    shade.setColorAt(0.6, QColor(190, 90, 40));
    shade.setColorAt(1, QColor(80, 30, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(225, 225, 225)); // its shadow on the ground
    painter.drawEllipse(QRectF(product.left(), product.bottom() - product.height() * 0.08,
                               product.width(), product.height() * 0.12));
    painter.setBrush(shade);
    painter.drawRoundedRect(product, product.width() * 0.2, product.width() * 0.2);
    // A label with some print on it.
    painter.setBrush(QColor(245, 245, 235));
    const QRectF label = product.adjusted(product.width() * 0.15, product.height() * 0.35,
                                          -product.width() * 0.15, -product.height() * 0.35);
    painter.drawRect(label);
    painter.setPen(QPen(QColor(30, 40, 90), size.height() / 400.0));
    for (int line = 1; line < 8; ++line) {
        const qreal y = label.top() + label.height() * line / 8;
        painter.drawLine(QPointF(label.left() + label.width() * 0.1, y),
                         QPointF(label.right() - label.width() * (0.1 + 0.05 * (line % 3)), y));
    }
    return photo;
}

// A shop's logo at print size: flat colours and clear ground around them,
// kept with its transparency, as a PNG.
inline QImage logo(const QSize& size) {
    QImage logo(size, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(size.width(), size.height());
    painter.setPen(QPen(QColor(20, 90, 40), side / 40));
    painter.setBrush(QColor(70, 160, 80));
    painter.drawEllipse(QRectF(side * 0.1, side * 0.1, side * 0.8, side * 0.8));
    painter.setBrush(QColor(250, 240, 200));
    painter.setPen(Qt::NoPen);
    QPolygonF leaf;
    for (const QPointF& p :
         {QPointF(0.5, 0.2), QPointF(0.72, 0.5), QPointF(0.5, 0.8), QPointF(0.28, 0.5)})
        leaf << p * side;
    painter.drawPolygon(leaf);
    painter.setPen(QPen(QColor(20, 90, 40), side / 80));
    painter.drawLine(QPointF(0.5, 0.25) * side, QPointF(0.5, 0.78) * side);
    return logo;
}

// Large pictures honest shops publish: camera-size photos on white and
// logos at print size, each in a file a fraction of its pixels.
inline QImage onWhiteCopy(const QImage& picture) {
    QImage copy(picture.size(), QImage::Format_RGB32);
    copy.fill(Qt::white);
    QPainter(&copy).drawImage(0, 0, picture);
    return copy;
}
struct Large {
    QString name;
    QByteArray bytes;
    QSize size;
};
inline QList<Large> largeHonestPictures() {
    const QImage photo = photoOnWhite({6000, 4000});
    QImage portrait = photoOnWhite({4000, 6000});
    const QImage mark = logo({3000, 3000});
    return {
        {"photo on white.jpg", encoded(photo, "JPG", 85), {6000, 4000}},
        {"portrait on white.jpg", encoded(portrait, "JPG", 92), {4000, 6000}},
        {"logo.png", encoded(mark, "PNG"), {3000, 3000}},
        {"opaque logo.png", encoded(onWhiteCopy(mark), "PNG"), {3000, 3000}},
        {"wide logo.png", encoded(logo({5000, 2000}), "PNG"), {5000, 2000}},
    };
}

struct Picture {
    QString name;
    QByteArray bytes;
    QSize size; // as it is to be published
};

// A seed of the pictures fuzz loop: whole pictures in the formats Qt reads.
inline QByteArray fuzzSeed(const char* name) {
    QFile file(QStringLiteral(MERXLY_TEST_FIXTURES "/../fuzz/corpus/pictures/") +
               QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Honest files of every coding the earlier limits took for damage, each
// under the name a merchant's folder would give it.
inline QList<Picture> honestPictures() {
    const QImage picture = detailedPicture({96, 64});
    QImage alpha = detailedPicture({80, 60}, 2).convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    return {
        {"topdown24.bmp", topDownBmp(picture), {96, 64}},
        {"topdown32.bmp", topDownBmp(alpha), {80, 60}},
        {"topdown8.bmp", topDownBmp(picture.convertToFormat(QImage::Format_Indexed8)), {96, 64}},
        {"qt.icns", encoded(picture.copy(0, 0, 64, 64), "ICNS"), {64, 64}},
        {"set.icns",
         icnsOf({{"ic07", detailedPicture({128, 128})}, {"icp4", picture.copy(0, 0, 16, 16)}}),
         {128, 128}},
        {"small first.icns",
         icnsOf({{"icp5", picture.copy(0, 0, 32, 32)}, {"ic07", detailedPicture({128, 128})}}),
         {32, 32}},
        {"frame.mng", mngOf(picture), {96, 64}},
        {"noid.tga", coded::tgaOf(picture), {96, 64}},
        {"whole.tga", fuzzSeed("whole.tga"), {24, 16}},
        {"whole icns.icns", fuzzSeed("whole.icns"), {16, 16}},
        {"whole mng.mng", fuzzSeed("whole.mng"), {32, 24}},
    };
}

} // namespace merxly::test::honest
