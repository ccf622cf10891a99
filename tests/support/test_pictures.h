#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <cstdint>

// Pictures made in the tests, and ways to look inside encoded ones.
namespace merxly::test {

// A photo-like picture: a gradient with shapes, so encoders and scalers have
// detail to work on. `seed` makes pictures differ.
inline QImage detailedPicture(const QSize& size, int seed = 0) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 255 / std::max(1, size.width()) + seed * 37) % 256,
                           (y * 255 / std::max(1, size.height()) + seed * 11) % 256,
                           ((x ^ y) + seed * 5) % 256);
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor((seed * 53) % 256, 90, 160));
    painter.drawEllipse(
        QRectF(size.width() * 0.2, size.height() * 0.3, size.width() * 0.4, size.height() * 0.5));
    return picture;
}

// A w x h picture, blue, with its top-left quarter red.
inline QImage redCornerPicture(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::red);
    return picture;
}

inline QByteArray encoded(const QImage& picture, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, quality);
    return bytes;
}

// The JPEG with an EXIF block that gives its orientation (1 to 8) put right
// after the start marker.
inline QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);   // big-endian, first directory at 8
    tiff.append("\0\x01", 2);                   // one entry
    tiff.append("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, count 1
    tiff.append(char(0)).append(char(orientation)).append("\0\0", 2);
    tiff.append("\0\0\0\0", 4); // no next directory
    QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The picture in bytes as a real decoder reads them, without any EXIF turn.
inline QImage decoded(const QByteArray& bytes, QByteArray* format = nullptr) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (format)
        *format = reader.format();
    return reader.read();
}

inline bool isRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
inline bool isBlue(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

} // namespace merxly::test
