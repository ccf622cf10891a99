#pragma once

#include <QByteArray>
#include <QString>

// Names and readable texts of the entries of a picture's EXIF directories.
namespace merxly::imaging::metadata {

// Two upper-case hexadecimal digits for a byte ("00", "05", "FF"); more
// digits for a larger value, without leading zeros.
QString Hex2(int value);

// The two-digit groups of a hexadecimal text in reverse order: the text of a
// little-endian number read most significant first ("AABBCCDD" gives
// "DDCCBBAA"). A lone digit left over at the start is dropped.
QString intel2Moto(const QString& text);

// The name of a tag number given as four hexadecimal digits, in either case;
// "unknown tag" for a number without one.
QString LookupTag(const QString& tagText);

struct EntryType {
    QString name; // "ASCII", "URATIONAL", ...; "UNKNOWN" for another number
    int size = 0; // bytes per component; 0 for an unknown type
};
EntryType LookUpType(const QString& typeText);

// An entry's value: the four bytes of its value field when the value takes
// four bytes or less, else the bytes stored at its offset (as many as the
// data holds). length is the value's own length, count x component size.
struct EntryValue {
    QByteArray bytes;
    bool inField = true;
    qint64 length = 0;
};

// The value as readers see it, by the entry's type name and tag text. The
// text is not trimmed ("Uncalibrated " keeps its blank).
QString FormatData(const QString& typeName, const QString& tagText, bool intel,
                   const EntryValue& value);

} // namespace merxly::imaging::metadata
