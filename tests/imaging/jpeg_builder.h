/*
 * Builds the bytes from the inside out: helpers make directory entries, app1 and app13 wrap
 * entries or datasets into segments, and file strings the segments together between the start and
 * end markers. The byte order chosen by `intel` applies only inside the TIFF part of app1; segment
 * lengths and IPTC are big-endian throughout. An entry made by a helper must therefore be given
 * the same `intel` as the Exif it goes into, since its data is copied as it stands.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Small JPEG files with EXIF and IPTC segments, byte by byte, for the
// metadata reader's tests.
namespace merxly::test::jpeg {

struct Entry {
    quint16 tag = 0;
    quint16 type = 0;
    // Counts values, not bytes: a rational has a count of 1 and 8 bytes of data. It is written as
    // given, without a check against `data`.
    quint32 count = 0;
    QByteArray data; // the value's bytes in the file's order
};
Entry ascii(quint16 tag, const QByteArray& text); // with its NUL

struct Exif {
    bool intel = false;
    // app1 writes `ifd1` and `interoperability` only when they have entries, but `exif` even when
    // it is empty or not linked.
    QList<Entry> ifd0, exif, ifd1, interoperability;
    bool linkExif = true; // IFD0 names the Exif directory
    // Counted from the TIFF header, which takes 8 bytes itself, so 8 is the least; app1 fills a
    // larger gap with zeros.
    quint32 ifd0Offset = 8;
};

struct Dataset {
    quint8 record = 2;
    quint8 number = 0;
    QByteArray value;
};

// Keeps the low 16 bits only. 0x0102 becomes 02 01 for Intel and 01 02 otherwise.
inline QByteArray u16(quint32 value, bool intel) {
    QByteArray bytes(2, '\0');
    bytes[intel ? 0 : 1] = char(value & 0xFF);
    bytes[intel ? 1 : 0] = char((value >> 8) & 0xFF);
    return bytes;
}

inline QByteArray u32(quint32 value, bool intel) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[intel ? i : 3 - i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline Entry ascii(quint16 tag, const QByteArray& text) {
    return {tag, 2, quint32(text.size() + 1), text + '\0'};
}
inline Entry shortValue(quint16 tag, quint16 value, bool intel) {
    return {tag, 3, 1, u16(value, intel)};
}
inline Entry longValue(quint16 tag, quint32 value, bool intel) {
    return {tag, 4, 1, u32(value, intel)};
}
// The 64-bit parameters take the whole unsigned range as well as negative numbers; -1 is stored as
// FF FF FF FF, and the type tells a reader which is meant.
inline Entry rational(quint16 tag, qint64 numerator, qint64 denominator, bool intel,
                      bool isSigned = false) {
    return {tag, quint16(isSigned ? 10 : 5), 1,
            u32(quint32(numerator), intel) + u32(quint32(denominator), intel)};
}
inline Entry undefined(quint16 tag, const QByteArray& bytes) {
    return {tag, 7, quint32(bytes.size()), bytes};
}

namespace detail {

inline QByteArray segment(quint8 marker, const QByteArray& payload) {
    // The length counts its own two bytes but not the marker, so a payload may have at most 65533
    // bytes.
    return QByteArray("\xFF", 1) + char(marker) + u16(quint32(payload.size() + 2), false) + payload;
}

} // namespace detail

// The APP1 segment, marker included.
inline QByteArray app1(const Exif& exif) {
    const bool intel = exif.intel;
    QList<Entry> ifd0 = exif.ifd0;
    QList<Entry> sub = exif.exif;
    // A directory is a 2-byte count, 12 bytes an entry and a 4-byte link to the next one.
    const auto size = [](qsizetype entries) { return 2 + 12 * entries + 4; };
    const bool hasInterop = !exif.interoperability.isEmpty();
    const bool hasIfd1 = !exif.ifd1.isEmpty();
    // The pointer entries go in with a value of 0 before any offset is worked out, because they
    // lengthen their directories. Being last, they are found again by last() once the offsets are
    // known.
    if (exif.linkExif)
        ifd0.append(longValue(0x8769, 0, intel));
    if (hasInterop)
        sub.append(longValue(0xA005, 0, intel));
    // Directories lie in this order, with the long values behind them. Two IFD0 entries, an empty
    // Exif directory and nothing else give 8, then 8 + 30 = 38, then 38 + 6 = 44 for the first
    // value.
    const quint32 at0 = exif.ifd0Offset;
    const quint32 atExif = at0 + size(ifd0.size());
    const quint32 atIfd1 = atExif + size(sub.size());
    const quint32 atInterop = atIfd1 + (hasIfd1 ? size(exif.ifd1.size()) : 0);
    quint32 data = atInterop + (hasInterop ? size(exif.interoperability.size()) : 0);
    if (exif.linkExif)
        ifd0.last().data = u32(atExif, intel);
    if (hasInterop)
        sub.last().data = u32(atInterop, intel);

    QByteArray values;
    // Calls share `values`, and each offset is taken before its data is appended. "EOS" with its
    // NUL fits in the entry's 4 bytes; "Canon" takes 6 and moves out.
    const auto directory = [&](const QList<Entry>& entries, quint32 link) -> QByteArray {
        QByteArray bytes = u16(quint32(entries.size()), intel);
        for (const Entry& e : entries) {
            bytes += u16(e.tag, intel) + u16(e.type, intel) + u32(e.count, intel);
            if (e.data.size() <= 4) {
                bytes += e.data.leftJustified(4, '\0');
            } else {
                bytes += u32(data + quint32(values.size()), intel);
                values += e.data;
            }
        }
        return bytes + u32(link, intel);
    };
    QByteArray tiff = QByteArray(intel ? "II" : "MM") + u16(42, intel) + u32(at0, intel);
    tiff += QByteArray(int(at0) - 8, '\0');
    // The calls must follow the order of the offsets above, or the links point into the wrong
    // directory.
    tiff += directory(ifd0, hasIfd1 ? atIfd1 : 0);
    tiff += directory(sub, 0);
    if (hasIfd1)
        tiff += directory(exif.ifd1, 0);
    if (hasInterop)
        tiff += directory(exif.interoperability, 0);
    tiff += values;
    return detail::segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

// An APP1 segment around the payload as it is.
inline QByteArray app1Raw(const QByteArray& payload) {
    return detail::segment(0xE1, payload);
}

inline QByteArray xmp() {
    // Shares its marker with EXIF, so only the identifier at the start of the payload tells the
    // two apart.
    return detail::segment(0xE1,
                           QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
                               "<x:xmpmeta xmlns:x='adobe:ns:meta/'><Make>XMP</Make></x:xmpmeta>");
}

inline QByteArray app0() {
    return detail::segment(0xE0, QByteArray("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
}

// The APP13 segment: one resource holding the datasets.
inline QByteArray app13(const QList<Dataset>& datasets) {
    QByteArray block;
    for (const Dataset& d : datasets)
        block += QByteArray(1, '\x1C') + char(d.record) + char(d.number) +
                 u16(quint32(d.value.size()), false) + d.value;
    const QByteArray resource =
        QByteArray("8BIM\x04\x04\0\0", 8) + u32(quint32(block.size()), false);
    return detail::segment(0xED, QByteArray("Photoshop 3.0\0", 14) + resource + block);
}

// Start of image, the segments, a scan of a few bytes, end of image.
inline QByteArray file(const QList<QByteArray>& segments) {
    QByteArray bytes("\xFF\xD8", 2);
    for (const QByteArray& s : segments)
        bytes += s;
    bytes += detail::segment(0xDB, QByteArray(65, '\x01'));
    bytes += detail::segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    // Holds a stuffed FF 00 and then what looks like an empty APP1 segment, which a reader that
    // stops at the scan never meets.
    bytes += QByteArray("\x12\xFF\x00\x34\xFF\xE1\x00\x02", 8); // scan data
    bytes += QByteArray("\xFF\xD9", 2);
    return bytes;
}

} // namespace merxly::test::jpeg
