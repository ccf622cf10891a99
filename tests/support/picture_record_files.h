#pragma once

// The per-user record of the pictures a site holds, as bytes, for tests and
// benchmarks that make, damage or forge one: its header, then per entry
// its length, its bytes and their SHA-256 digest.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QSize>
#include <QString>

namespace merxly::test::record {

inline constexpr QDataStream::Version kStream = QDataStream::Qt_6_0;

inline QByteArray header(const QString& root) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStream);
    out << quint32(0x4d585052) << quint32(2) << root;
    return bytes;
}

// One entry as it is kept: the length, the bytes, the digest.
inline QByteArray framed(const QByteArray& entry) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStream);
    out << quint32(entry.size());
    out.writeRawData(entry.constData(), int(entry.size()));
    const QByteArray digest = QCryptographicHash::hash(entry, QCryptographicHash::Sha256);
    out.writeRawData(digest.constData(), int(digest.size()));
    return bytes;
}

// The bytes of an entry for a picture whose files were left with the given
// sizes and times (no such files need exist).
inline QByteArray entry(const QString& imagePath, const QString& thumbnailPath, qint64 stamp) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStream);
    out << imagePath << QByteArray(32, 'k') << thumbnailPath;
    for (int file = 0; file < 2; ++file)
        out << true << qint64(1000 + file) << stamp << quint64(stamp + file);
    out << qint32(2) << qint32(2) << false << true << QSize(400, 300) << QSize(133, 100);
    return bytes;
}

struct Parsed {
    QByteArray header;
    QList<QByteArray> entries; // each entry's bytes, digest not checked
};

// A record's entries, up to the first that does not fit.
inline Parsed parse(const QByteArray& record) {
    Parsed parsed;
    QDataStream in(record);
    in.setVersion(kStream);
    quint32 magic = 0, version = 0;
    QString root;
    in >> magic >> version >> root;
    parsed.header = record.left(in.device()->pos());
    while (true) {
        quint32 length = 0;
        in >> length;
        if (in.status() != QDataStream::Ok || length == 0)
            break;
        QByteArray entry(length, '\0');
        QByteArray digest(32, '\0');
        if (in.readRawData(entry.data(), int(length)) != int(length) ||
            in.readRawData(digest.data(), 32) != 32)
            break;
        parsed.entries.append(entry);
    }
    return parsed;
}

} // namespace merxly::test::record
