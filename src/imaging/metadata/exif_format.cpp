/*
 * Turns the raw parts of a metadata entry into display text. LookupTag and LookUpType translate
 * four-digit hexadecimal texts into a tag name and into a type name with its size; FormatData
 * picks a formatter by type name. The formatters also take the tag, because some tags carry units
 * or worded values. A value flagged inField sits in the four-byte value field and is evened out by
 * fieldBytes, while other values bring their own bytes. Numbers are read in the byte order given
 * by the intel flag. Shared data is limited to constant tables.
 */
#include "imaging/metadata/exif_format.h"

#include "platform/file_io.h"

#include <QHash>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace merxly::imaging::metadata {
namespace {

struct TagRow {
    quint16 tag;
    const char* name;
};

// Tag numbers are unique here but names are not: 0x828E and 0xA302 are both "CFAPattern", so a
// name cannot be mapped back to one tag. LookupTag returns the names verbatim, so changing a
// spelling changes what its callers receive.
const TagRow kTags[] = {
    {0x0001, "InteroperabilityIndex"},
    {0x0002, "InteroperabilityVersion"},
    {0x00FE, "NewSubfileType"},
    {0x00FF, "SubfileType"},
    {0x0100, "ImageWidth"},
    {0x0101, "ImageLength"},
    {0x0102, "BitsPerSample"},
    {0x0103, "Compression"},
    {0x0106, "PhotometricInterpreatation"},
    {0x010E, "ImageDescription"},
    {0x010F, "Make"},
    {0x0110, "Model"},
    {0x0111, "StripOffsets"},
    {0x0112, "Orientation"},
    {0x0115, "SamplesPerPixel"},
    {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"},
    {0x011A, "xResolution"},
    {0x011B, "yResolution"},
    {0x011C, "PlanarConfiguration"},
    {0x0128, "ResultionUnit"},
    {0x012D, "TransferFunction"},
    {0x0131, "Software"},
    {0x0132, "DateTime"},
    {0x013B, "Artist"},
    {0x013D, "Predictor"},
    {0x013E, "WhitePoint"},
    {0x013F, "PrimaryChromaticities"},
    {0x0142, "TileWidth"},
    {0x0143, "TileLength"},
    {0x0144, "TileOffsets"},
    {0x0145, "TileByteCounts"},
    {0x014A, "SubIFDs"},
    {0x015B, "JPEGTables"},
    {0x0201, "JPEGIFOffset"},
    {0x0202, "JPEGIFByteCount"},
    {0x0211, "YCbCrCoefficients"},
    {0x0212, "YCbCrSubSampling"},
    {0x0213, "YCbCrPositioning"},
    {0x0214, "ReferenceBlackWhite"},
    {0x1000, "RelatedImageFileFormat"},
    {0x1001, "RelatedImageWidth"},
    {0x1002, "RelatedImageLength"},
    {0x828D, "CFARepeatPatternDim"},
    {0x828E, "CFAPattern"},
    {0x828F, "BatteryLevel"},
    {0x8298, "Copyright"},
    {0x829A, "ExposureTime"},
    {0x829D, "FNumber"},
    {0x83BB, "IPTC/NAA"},
    {0x8769, "ExifOffset"},
    {0x8773, "InterColorProfile"},
    {0x8822, "ExposureProgram"},
    {0x8824, "SpectralSensitivity"},
    {0x8825, "GPSInfo"},
    {0x8827, "ISOSpeedRatings"},
    {0x8828, "OECF"},
    {0x8829, "Interlace"},
    {0x882A, "TimeZoneOffset"},
    {0x882B, "SelfTimerMode"},
    {0x9000, "ExifVersion"},
    {0x9003, "DateTimeOriginal"},
    {0x9004, "DateTimeDigitized"},
    {0x9101, "ComponentsConfiguration"},
    {0x9102, "CompressedBitsPerPixel"},
    {0x9201, "ShutterSpeedValue"},
    {0x9202, "AperatureValue"},
    {0x9203, "BrightnessValue"},
    {0x9204, "ExposureBiasValue"},
    {0x9205, "MaxApertureValue"},
    {0x9206, "SubjectDistance"},
    {0x9207, "MeteringMode"},
    {0x9208, "LightSource"},
    {0x9209, "Flash"},
    {0x920A, "FocalLength"},
    {0x920B, "FlashEnergy"},
    {0x920C, "SpatialFrequencyResponse"},
    {0x920D, "Noise"},
    {0x9211, "ImageNumber"},
    {0x9212, "SecurityClassification"},
    {0x9213, "ImageHistory"},
    {0x9214, "SubjectLocation"},
    {0x9215, "ExposureIndex"},
    {0x9216, "TIFF/EPStandardID"},
    {0x927C, "MakerNote"},
    {0x9286, "UserComment"},
    {0x9290, "SubsecTime"},
    {0x9291, "SubSecTimeOriginal"},
    {0x9292, "SubsecTimeDigitized"},
    {0x9C9B, "Title"},
    {0x9C9C, "Comments"},
    {0x9C9D, "Author"},
    {0x9C9E, "Keywords"},
    {0x9C9F, "Subject"},
    {0xA000, "FlashPixVersion"},
    {0xA001, "ColorSpace"},
    {0xA002, "ExifImageWidth"},
    {0xA003, "ExifImageHeight"},
    {0xA004, "RelatedSoundFile"},
    {0xA005, "ExifInteroperabilityOffset"},
    {0xA20B, "FlashEnergy"},
    {0xA20C, "SpatialFrequencyResponse"},
    {0xA20E, "FocalPlaneXResolution"},
    {0xA20F, "FocalPlaneYResolution"},
    {0xA210, "FocalPlaneResolutionUnit"},
    {0xA214, "SubjectLocation"},
    {0xA215, "ExposureIndex"},
    {0xA217, "SensingMethod"},
    {0xA300, "FileSource"},
    {0xA301, "SceneType"},
    {0xA302, "CFAPattern"},
};

struct TypeRow {
    const char* name;
    // Bytes per component, not the length of the whole value; 0 marks an unknown type.
    int size;
};

// Indexed by the type number.
const TypeRow kTypes[] = {
    {"UNKNOWN", 0},   {"UBYTE", 1}, {"ASCII", 1},     {"USHORT", 2}, {"ULONG", 4},
    {"URATIONAL", 8}, {"SBYTE", 1}, {"UNDEFINED", 1}, {"SSHORT", 2}, {"SLONG", 4},
    {"SRATIONAL", 8}, {"FLOAT", 4}, {"DOUBLE", 8},
};

// The number a hexadecimal text stands for; -1 when it is no such text.
qint64 hexNumber(const QString& text) {
    // The flag is needed because toLongLong also returns 0 on failure, and 0 is a valid number
    // here. The result -1 matches no tag, so a malformed tag text falls through to the default
    // cases.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 16);
    return ok ? value : -1;
}

QString hexOf(const QByteArray& bytes) {
    // Two digits per byte are kept, leading zeros included, which intel2Moto and the cut to four
    // digits in numberText rely on.
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray fieldBytes(const EntryValue& value) {
    // The value field always has four bytes, whatever the data held.
    return value.inField ? value.bytes.leftJustified(4, '\0', true) : value.bytes;
}

// Whole numbers as plain decimal integers, others in the shortest form that
// keeps fifteen significant digits.
QString realText(double value) {
    // The bound keeps the cast to qint64 in range, and the finite test comes first so that
    // infinity and NaN never reach it. 5.0 gives "5", while 1.0 / 60 gives "0.0166666666666667".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

quint32 unsigned32(const QByteArray& bytes, int at, bool intel) {
    // Padding guarantees four readable bytes even when at lies near or past the end. A rational
    // with only four bytes therefore gets the denominator 0, which rationalText handles.
    QByteArray four = bytes.mid(at, 4).leftJustified(4, '\0', true);
    const auto* data = reinterpret_cast<const uchar*>(four.constData());
    return intel ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
}

// The numerator is in the first four bytes and the denominator in the next four. In big-endian
// order, 0000001C 0000000A is 28 / 10, which for FNumber becomes "f 2.8".
QString rationalText(const QString& type, const QString& tag, bool intel, const EntryValue& value) {
    const QByteArray bytes = fieldBytes(value);
    const bool isSigned = type.compare(u"SRATIONAL", Qt::CaseInsensitive) == 0;
    const quint32 rawNumerator = unsigned32(bytes, 0, intel);
    const quint32 rawDenominator = unsigned32(bytes, 4, intel);
    // Going through qint32 restores the sign before widening: FFFFFFFF is -1 for SRATIONAL but
    // 4294967295 for URATIONAL.
    const qint64 numerator = isSigned ? qint64(qint32(rawNumerator)) : qint64(rawNumerator);
    const qint64 denominator = isSigned ? qint64(qint32(rawDenominator)) : qint64(rawDenominator);
    const QString n = QString::number(numerator);
    const QString d = QString::number(denominator);
    QString quotient;
    // Division by zero is avoided by showing the stored pair, so 5 over 0 gives "5/0"; 0 over 0
    // gives "0".
    if (denominator != 0)
        quotient = realText(double(numerator) / double(denominator));
    else
        quotient = numerator == 0 ? QStringLiteral("0") : n + u'/' + d;

    switch (hexNumber(tag)) {
    case 0x011A: // xResolution
    case 0x011B: // yResolution
        // Resolutions show the numerator alone, so 72 over 1 gives "72".
        return n;
    case 0x829A: // ExposureTime
        // The fraction is kept as stored and not reduced: 10 over 600 gives "10/600 sec".
        return n + u'/' + d + QStringLiteral(" sec");
    case 0x829D: // FNumber
    case 0x9202: // AperatureValue
    case 0x9205: // MaxApertureValue
        return QStringLiteral("f ") + quotient;
    case 0x9201: // ShutterSpeedValue
        return quotient + QStringLiteral(" sec");
    case 0x9204: // ExposureBiasValue
        return quotient + QStringLiteral(" EV");
    case 0x920A: // FocalLength
        return quotient + QStringLiteral(" mm");
    default:
        return quotient;
    }
}

struct NumberRow {
    quint16 tag;
    // Keyed by the decoded number, written in decimal, not by its hexadecimal text.
    QHash<qint64, QString> texts;
    QString otherwise; // prefixed to the working text; see numberText
    // When false, an unlisted number gives otherwise alone, without its hexadecimal digits.
    bool appendWorkingText = true;
};

const QList<NumberRow>& numberRows() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. numberText stops at the first row with a matching tag, so a second row for the same
    // tag would have no effect.
    static const QList<NumberRow> rows{
        {0x0112,
         {{1, "Normal (0 deg)"},
          {2, "Mirrored"},
          {3, "Upsidedown"},
          {4, "Upsidedown Mirrored"},
          {5, "90 deg CW Mirrored"},
          {6, "90 deg CCW"},
          {7, "90 deg CCW Mirrored"},
          {8, "90 deg CW"}},
         {}},
        {0x0128, {{1, "No Unit"}, {2, "Inch"}}, {}},
        {0x0213, {{1, "Center of Pixel Array"}, {2, "Datum Point"}}, {}},
        {0x8822,
         {{1, "Manual"},
          {2, "Program"},
          {3, "Aperature Priority"},
          {4, "Shutter Priority"},
          {5, "Program Creative"},
          {6, "Program Action"},
          {7, "Portrait"},
          {8, "Landscape"}},
         "Unknown"},
        {0x9207,
         {{1, "Average"},
          {2, "Center Weighted Average"},
          {3, "Spot"},
          {4, "Multi-Spot"},
          {5, "Multi-Segment"},
          {6, "Partial"},
          {255, "Other"}},
         "Unknown "},
        {0x9208,
         {{0, "Unknown or Auto"},
          {1, "Daylight"},
          {2, "Flourescent"},
          {3, "Tungsten"},
          {10, "Flash"},
          {17, "Standard Light A"},
          {18, "Standard Light B"},
          {19, "Standard Light C"},
          {20, "D55"},
          {21, "D65"},
          {22, "D75"},
          {255, "Other"}},
         "Unknown "},
        {0x9209,
         {{0, "No Flash"},
          {1, "Flash"},
          {5, "Flash but no strobe return light detected"},
          {7, "Flash and strobe return light detected"},
          {9, "Flash"},
          {16, "No Flash"},
          {89, "Red Eye"}},
         "Unknown "},
        {0xA001, {{1, "sRGB"}}, "Uncalibrated ", false},
        {0x0103, {{1, "No Compression"}, {6, "JPEG Compression"}}, "Unknown "},
        {0xA217, {{2, "1 Chip Color Area Sensor"}}, "Unknown "},
        {0x0106, {{1, "Monochrome"}, {2, "RGB"}, {6, "YCbCr"}}, "Unknown "},
    };
    return rows;
}

bool isShort(const QString& type) {
    return type.compare(u"USHORT", Qt::CaseInsensitive) == 0 ||
           type.compare(u"SSHORT", Qt::CaseInsensitive) == 0;
}

// A value of several components, each read in the file's byte order.
QString componentList(const QString& type, bool intel, const QByteArray& bytes) {
    const QString t = type.toUpper();
    // Types other than the two SHORT types and DOUBLE are read as four bytes, which fits ULONG,
    // SLONG and FLOAT.
    const int size = t.contains(u"SHORT") ? 2 : t == u"DOUBLE" ? 8 : 4;
    QStringList parts;
    // Stops before an incomplete last component: five bytes of USHORT give two numbers and the
    // fifth byte is dropped.
    for (qsizetype at = 0; at + size <= bytes.size(); at += size) {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + at);
        if (size == 2) {
            const quint16 raw =
                intel ? qFromLittleEndian<quint16>(data) : qFromBigEndian<quint16>(data);
            parts << QString::number(t == u"SSHORT" ? qint64(qint16(raw)) : qint64(raw));
        } else if (size == 8) {
            const quint64 raw =
                intel ? qFromLittleEndian<quint64>(data) : qFromBigEndian<quint64>(data);
            double real;
            // The byte order is settled on the integer first, then the bits are copied; memcpy
            // does this without breaking the aliasing rules a pointer cast would.
            std::memcpy(&real, &raw, sizeof real);
            parts << realText(real);
        } else {
            const quint32 raw =
                intel ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
            if (t == u"FLOAT") {
                float real;
                std::memcpy(&real, &raw, sizeof real);
                parts << realText(double(real));
            } else {
                parts << QString::number(t == u"SLONG" ? qint64(qint32(raw)) : qint64(raw));
            }
        }
    }
    return parts.join(u' ');
}

// Only values held in the field get units or worded texts. Longer ones become a plain list, so
// three USHORT components of 8 give "8 8 8" whatever the tag.
QString numberText(const QString& type, const QString& tag, bool intel, const EntryValue& value) {
    if (!value.inField)
        return componentList(type, intel, value.bytes);
    // Both byte orders end as big-endian digits. A USHORT 1 is stored as 01000000 in Intel order
    // and reversed to "00000001"; in the other order it is 00010000, where the value comes first
    // and the cut to four digits gives "0001". Without that cut it would read as 65536.
    QString working = hexOf(fieldBytes(value));
    if (intel)
        working = intel2Moto(working);
    else if (isShort(type))
        working = working.left(4);
    const qint64 number = hexNumber(working);
    const qint64 tagNumber = hexNumber(tag);
    switch (tagNumber) {
    case 0xA002: // ExifImageWidth
    case 0xA003: // ExifImageHeight
        return QString::number(number) + QStringLiteral(" pixels");
    case 0x8769: // ExifOffset: read back as a plain decimal integer
        return QString::number(number);
    default:
        break;
    }
    // For MeteringMode, 3 gives "Spot", while an unlisted 9 gives "Unknown 0009" from a big-endian
    // USHORT and "Unknown 00000009" from an Intel one.
    for (const NumberRow& row : numberRows()) {
        if (row.tag != tagNumber)
            continue;
        if (row.texts.contains(number))
            return row.texts.value(number);
        return row.appendWorkingText ? row.otherwise + working : row.otherwise;
    }
    // Tags without a row show the hexadecimal digits, not a decimal number.
    return working;
}

QString undefinedText(const QString& tag, const EntryValue& value) {
    const QByteArray bytes = fieldBytes(value);
    switch (hexNumber(tag)) {
    case 0x9000:   // ExifVersion
    case 0xA000:   // FlashPixVersion
    case 0x0002: { // InteroperabilityVersion
        // The version is stored as digit characters with two implied decimals: "0220" becomes 220
        // and then "version 2.2", "0100" gives "version 1". Reading stops at the first other
        // character, and no digits at all give "version 0".
        qint64 number = 0;
        for (const char c : bytes.left(4)) {
            if (c < '0' || c > '9')
                break;
            number = number * 10 + (c - '0');
        }
        return QStringLiteral("version ") + realText(double(number) / 100.0);
    }
    case 0xA300:   // FileSource
    case 0xA301: { // SceneType
        const int named = hexNumber(tag) == 0xA300 ? 3 : 1;
        const QString name = named == 3 ? QStringLiteral("Digital Still Camera")
                                        : QStringLiteral("Directly Photographed");
        QString text;
        for (const char c : bytes) {
            const int byte = uchar(c);
            // Zero bytes are skipped because the field is padded to four: 03 00 00 00 gives the
            // FileSource name once. Other values appear as two hexadecimal digits.
            if (byte != 0)
                text += byte == named ? name : Hex2(byte);
        }
        return text;
    }
    case 0x9101: { // ComponentsConfiguration
        static const char* const names[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
        QString text;
        for (const char c : bytes.left(4)) {
            const int byte = uchar(c);
            // Code 0 adds nothing, so 01 02 03 00 gives "YCbCr". The range test keeps the index
            // inside the seven names.
            text += byte <= 6 ? QString::fromLatin1(names[byte]) : Hex2(byte);
        }
        return text;
    }
    default:
        // Short values of other tags are shown as digits and longer ones as text. NULs are removed
        // wherever they stand, so text after one is kept, unlike ASCII values, which end there.
        if (value.inField)
            return hexOf(bytes);
        return platform::decodeText(bytes).remove(QChar(0));
    }
}

} // namespace

QString Hex2(int value) {
    // Pads but never cuts: 7 gives "07" and 300 gives "12C". A negative value becomes eight digits
    // through the unsigned cast.
    return QString::number(uint(value), 16).toUpper().rightJustified(2, u'0');
}

// Reverses the byte order of a hexadecimal text by taking digit pairs from the end, keeping the
// digits within each pair: "1A2B" becomes "2B1A". With an odd length the unpaired first digit is
// dropped, and an empty text stays empty.
QString intel2Moto(const QString& text) {
    QString result;
    for (qsizetype k = 1; k <= text.size(); k += 2) {
        const qsizetype at = text.size() - k - 1;
        if (at >= 0)
            result += text.mid(at, 2);
    }
    return result;
}

QString LookupTag(const QString& tagText) {
    static const QHash<qint64, QString> names = [] {
        QHash<qint64, QString> table;
        for (const TagRow& row : kTags)
            table.insert(row.tag, QString::fromLatin1(row.name));
        return table;
    }();
    // Exactly four digits are required, so "10F" is unknown while "010F" gives "Make".
    const qint64 tag = tagText.size() == 4 ? hexNumber(tagText) : -1;
    return names.value(tag, QStringLiteral("unknown tag"));
}

EntryType LookUpType(const QString& typeText) {
    const qint64 type = typeText.size() == 4 ? hexNumber(typeText) : -1;
    // The range test must match the rows of kTypes, since the number is used directly as an index.
    // "0003" gives USHORT with size 2; 0, 13 and malformed texts give UNKNOWN.
    const TypeRow& row = type >= 1 && type <= 12 ? kTypes[type] : kTypes[0];
    return {QString::fromLatin1(row.name), row.size};
}

// Matches the type name in any letter case. UBYTE, SBYTE and unknown types have no formatter and
// give the empty text.
QString FormatData(const QString& typeName, const QString& tagText, bool intel,
                   const EntryValue& value) {
    const QString type = typeName.toUpper();
    if (type == u"ASCII") {
        // The characters of the value up to its first NUL.
        QByteArray bytes = fieldBytes(value).left(qMax<qint64>(0, value.length));
        // The cut happens on the bytes, before decoding, so padding from the value field and
        // anything after the terminator never reach the decoder. A negative length has already
        // been raised to 0 and gives no characters.
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        return platform::decodeText(bytes);
    }
    if (type == u"URATIONAL" || type == u"SRATIONAL")
        return rationalText(type, tagText, intel, value);
    if (type == u"USHORT" || type == u"SSHORT" || type == u"ULONG" || type == u"SLONG" ||
        type == u"FLOAT" || type == u"DOUBLE")
        return numberText(type, tagText, intel, value);
    if (type == u"UNDEFINED")
        return undefinedText(tagText, value);
    return {};
}

} // namespace merxly::imaging::metadata
