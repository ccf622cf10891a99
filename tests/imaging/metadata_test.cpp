/*
 * Builds small JPEG files in memory, hands them to IPTCpicture::ProcessHeader and compares what
 * comes back: the name-to-value lookup in imgEXIF and the text in EXIFOverview. camera describes
 * the directories, cameraFile wraps them in segments, and kCameraValues holds what both byte
 * orders should yield. Later tests bend such files: links cut, counts raised, offsets pointed back
 * or past the end, bytes changed. The ExifFormatTest cases need no file and call the naming and
 * formatting functions on single values.
 */
#include "imaging/metadata/exif_format.h"
#include "imaging/metadata/iptc_picture.h"

#include "imaging/jpeg_builder.h"

#include <gtest/gtest.h>

namespace merxly::imaging::metadata {
namespace {

namespace jpeg = test::jpeg;

// The byte order has to go to two places: exif.intel, and the intel argument of each numeric
// value. Text and undefined bytes have no order, so ascii and undefined take no flag.
jpeg::Exif camera(bool intel) {
    jpeg::Exif exif;
    exif.intel = intel;
    exif.ifd0 = {
        jpeg::ascii(0x010F, "Canon"),       jpeg::ascii(0x0110, "R98"),
        jpeg::shortValue(0x0112, 6, intel), jpeg::rational(0x011A, 72, 1, intel),
        jpeg::shortValue(0x0128, 2, intel), jpeg::ascii(0x0132, "2024:05:06 07:08:09"),
    };
    exif.exif = {
        jpeg::rational(0x829A, 1, 125, intel),
        jpeg::rational(0x829D, 28, 5, intel),
        jpeg::shortValue(0x8827, 100, intel),
        jpeg::undefined(0x9000, "0221"),
        jpeg::ascii(0x9003, "2024:05:06 07:08:09"),
        jpeg::undefined(0x9101, QByteArray("\x01\x02\x03\x00", 4)),
        jpeg::rational(0x9204, -2, 3, intel, true),
        jpeg::shortValue(0x9209, 24, intel),
        jpeg::rational(0x920A, 82, 10, intel),
        jpeg::shortValue(0xA001, 65535, intel),
        jpeg::shortValue(0xA002, 2560, intel),
        jpeg::longValue(0xA003, 1920, intel),
        jpeg::undefined(0xA300, QByteArray("\x03", 1)),
    };
    // Tag 0x011A stands in IFD0 as 72/1 and here as 300/2. The lookup gives one value per name, so
    // xResolution must come out as 300; the numerator alone is shown, which is why it is not 150.
    exif.ifd1 = {jpeg::shortValue(0x0103, 6, intel), jpeg::rational(0x011A, 300, 2, intel)};
    exif.interoperability = {jpeg::ascii(0x0001, "R98"), jpeg::undefined(0x0002, "0100")};
    return exif;
}

// Keywords comes twice, the second time padded with blanks, so the lookup must answer "blue": the
// later dataset wins and is trimmed. City is sent in record 1, the others in record 2, and is
// still expected under its name.
QByteArray cameraFile(bool intel) {
    return jpeg::file({jpeg::app0(), jpeg::app1(camera(intel)),
                       jpeg::app13({{2, 0x05, "Blue vase"},
                                    {2, 0x19, "glass"},
                                    {2, 0x19, "  blue  "},
                                    {2, 0x00, "record version"},
                                    {1, 0x5A, "Bergen"}}),
                       jpeg::xmp()});
}

// Two columns, because a raw number is printed at different widths: ISO 100 is 0x64 and reads 0064
// from Motorola data but 00000064 from Intel data. Flash 24, or 0x18, differs in the same way.
struct Expected {
    const char* name;
    const char* motorola;
    const char* intel;
};

// The camera's values as both byte orders give them.
const Expected kCameraValues[] = {
    {"Make", "Canon", "Canon"},
    {"Model", "R98", "R98"},
    {"Orientation", "90 deg CCW", "90 deg CCW"},
    {"xResolution", "300", "300"}, // IFD1's, read last
    {"ResultionUnit", "Inch", "Inch"},
    {"DateTime", "2024:05:06 07:08:09", "2024:05:06 07:08:09"},
    {"ExposureTime", "1/125 sec", "1/125 sec"},
    {"FNumber", "f 5.6", "f 5.6"},
    {"ISOSpeedRatings", "0064", "00000064"},
    {"ExifVersion", "version 2.21", "version 2.21"},
    {"ComponentsConfiguration", "YCbCr", "YCbCr"},
    {"ExposureBiasValue", "-0.666666666666667 EV", "-0.666666666666667 EV"},
    {"Flash", "Unknown 0018", "Unknown 00000018"},
    {"FocalLength", "8.2 mm", "8.2 mm"},
    {"ColorSpace", "Uncalibrated", "Uncalibrated"},
    {"ExifImageWidth", "2560 pixels", "2560 pixels"},
    {"ExifImageHeight", "1920 pixels", "1920 pixels"},
    {"FileSource", "Digital Still Camera", "Digital Still Camera"},
    {"Compression", "JPEG Compression", "JPEG Compression"},
    {"InteroperabilityIndex", "R98", "R98"},
    {"InteroperabilityVersion", "version 1", "version 1"},
    {"ObjectName", "Blue vase", "Blue vase"},
    {"Keywords", "blue", "blue"},
    {"City", "Bergen", "Bergen"},
};

TEST(MetadataReaderTest, ReadsEveryDirectoryAndTheIptcDatasetsInBothByteOrders) {
    for (const bool intel : {false, true}) {
        IPTCpicture picture;
        picture.ProcessHeader(cameraFile(intel));
        ASSERT_TRUE(picture.imgEXIF.has_value());
        for (const Expected& e : kCameraValues)
            EXPECT_EQ(picture.imgEXIF->value(e.name).value_or("(missing)"),
                      intel ? e.intel : e.motorola)
                << e.name << (intel ? " (Intel)" : " (Motorola)");
        // Names are matched without regard to case; the XMP segment is no EXIF.
        EXPECT_EQ(picture.imgEXIF->value("exifoffset").has_value(), true);
        EXPECT_EQ(picture.imgEXIF->value("MAKE").value_or(""), "Canon");
        EXPECT_EQ(picture.imgEXIF->value("").value_or("(missing)"), "record version");
        EXPECT_TRUE(picture.JFIFData.isEmpty());
        EXPECT_EQ(picture.JfifSize, "16");
        for (const char* end :
             {"End of IFD0", "End of SubIFD", "End of IFD1", "End of interOperabilityIFD"})
            EXPECT_TRUE(picture.EXIFOverview.contains(end)) << end;
        EXPECT_TRUE(picture.EXIFOverview.contains("Tag Name = Make\t Tag type = ASCII\t "
                                                  "TagValue = Canon\n"));
        // The overview keeps a line for this keyword although the lookup has replaced it with
        // "blue".
        EXPECT_TRUE(picture.EXIFOverview.contains("Tag Name = Keywords\t TagValue = glass\n"));
    }
}

// A reading that finds nothing still leaves imgEXIF set, with the name absent from it. An empty
// optional means the refusal tested further down.
TEST(MetadataReaderTest, EndsOfTheReadingThatAreNoErrors) {
    jpeg::Exif noExif = camera(false);
    noExif.linkExif = false;
    jpeg::Exif farIfd0 = camera(true);
    // A TIFF header is 8 bytes long, so 16 leaves a gap before IFD0. A reader that took IFD0 to
    // follow the header, instead of going by the offset field, would lose FNumber.
    farIfd0.ifd0Offset = 16;
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* name;
        std::optional<QString> value;
        // nullptr leaves the overview unchecked. The IPTC-only case ends in "no data" although
        // Caption is found, so that ending does not mean the lookup is empty.
        const char* overviewEnd;
    } const cases[] = {
        {"IFD0 without an Exif offset", jpeg::file({jpeg::app1(noExif)}), "Make", "Canon", nullptr},
        {"IFD0 without an Exif offset", jpeg::file({jpeg::app1(noExif)}), "FNumber", std::nullopt,
         nullptr},
        {"IFD0 further on", jpeg::file({jpeg::app1(farIfd0)}), "FNumber", "f 5.6", nullptr},
        {"no EXIF and no IPTC", jpeg::file({jpeg::app0()}), "Make", std::nullopt, "no data"},
        {"not a JPEG", QByteArray("GIF89a\0\0", 8), "Make", std::nullopt, "no data"},
        {"nothing", QByteArray(), "Make", std::nullopt, "no data"},
        {"IPTC only", jpeg::file({jpeg::app13({{2, 0x78, " Caption "}})}), "Caption", "Caption",
         "no data"},
    };
    for (const Case& c : cases) {
        IPTCpicture picture;
        picture.ProcessHeader(c.bytes);
        ASSERT_TRUE(picture.imgEXIF.has_value()) << c.what;
        EXPECT_EQ(picture.imgEXIF->value(c.name), c.value) << c.what << ": " << c.name;
        if (c.overviewEnd) {
            EXPECT_TRUE(picture.EXIFOverview.endsWith(c.overviewEnd)) << c.what;
        }
    }
}

// 1000 entries are read to the last one. 1001 are refused whole, not cut to the first thousand:
// imgEXIF stays empty and the overview is just "error".
TEST(MetadataReaderTest, ADirectoryOfMoreThanAThousandEntriesIsRefused) {
    for (const int entries : {1000, 1001}) {
        jpeg::Exif exif;
        exif.linkExif = false;
        // 999 or 1000 fillers under two tags, then Make as the final entry, so finding "Last"
        // proves the directory was read to its end.
        for (int i = 0; i < entries - 1; ++i)
            exif.ifd0.append(jpeg::shortValue(0x0001 + quint16(i % 2), 1, false));
        exif.ifd0.append(jpeg::ascii(0x010F, "Last"));
        IPTCpicture picture;
        picture.ProcessHeader(jpeg::file({jpeg::app1(exif)}));
        if (entries == 1000) {
            ASSERT_TRUE(picture.imgEXIF.has_value());
            EXPECT_EQ(picture.imgEXIF->value("Make").value_or(""), "Last");
        } else {
            EXPECT_FALSE(picture.imgEXIF.has_value());
            EXPECT_EQ(picture.EXIFOverview, "error");
        }
    }
}

// The count 0xFFFFFFF0 would be -16 as a signed 32-bit number, and the offset 0x7FFFFFF0 lies far
// past the file. Their sum, 0x17FFFFFE0, does not fit 32 bits, so the bounds have to be tested in
// a wider type or without adding.
TEST(MetadataReaderTest, CountsAndOffsetsPastTheDataReadNothingThere) {
    jpeg::Exif exif = camera(false);
    // A value said to be four thousand million bytes long.
    exif.ifd0.append({0x010E, 2, 0xFFFFFFF0u, jpeg::u32(0x7FFFFFF0u, false)});
    IPTCpicture picture;
    picture.ProcessHeader(jpeg::file({jpeg::app1(exif)}));
    ASSERT_TRUE(picture.imgEXIF.has_value());
    EXPECT_EQ(picture.imgEXIF->value("ImageDescription").value_or("(missing)"), "");
    EXPECT_EQ(picture.imgEXIF->value("Make").value_or(""), "Canon");
}

// A small file built to be costly: every directory link points back at
// IFD0, and 998 entries declare 32,000 USHORT values each, all at one offset.
QByteArray selfReferringFile() {
    const bool intel = true;
    constexpr quint32 kEntries = 1000;
    constexpr quint32 kIfd0 = 8;
    // Behind the 8-byte header come a 2-byte count, 1000 entries of 12 bytes and the 4-byte link
    // to IFD1, so the values start at 12014.
    const quint32 valuesAt = kIfd0 + 2 + 12 * kEntries + 4;
    QByteArray tiff = QByteArray("II") + jpeg::u16(42, intel) + jpeg::u32(kIfd0, intel);
    tiff += jpeg::u16(kEntries, intel);
    // Appends the 12 bytes of one directory entry. It has to run exactly kEntries times, or the
    // count written above and valuesAt no longer match the bytes.
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        tiff += jpeg::u16(tag, intel) + jpeg::u16(type, intel) + jpeg::u32(count, intel) +
                jpeg::u32(value, intel);
    };
    entry(0x8769, 4, 1, kIfd0); // ExifOffset
    entry(0xA005, 4, 1, kIfd0); // interoperability
    for (quint32 i = 2; i < kEntries; ++i)
        entry(quint16(0x0100 + i % 64), 3, 32000, valuesAt);
    tiff += jpeg::u32(kIfd0, intel); // IFD1
    // A segment's length is 16 bits and counts its own 2 bytes, and the Exif mark takes 6, which
    // leaves 65535 - 8 - 12014 = 53513 bytes. The 64000 bytes an entry declares therefore also run
    // past the data.
    const qsizetype room = 0xFFFF - 2 - 6 - tiff.size();
    tiff += QByteArray(room, '\x07');
    return jpeg::file({jpeg::app1Raw(QByteArray("Exif\0\0", 6) + tiff),
                       jpeg::app13({{2, 0x78, QByteArray(60000, 'c')}})});
}

TEST(MetadataReaderTest, DirectoriesThatPointBackAndSharedHugeValuesAreReadOnceAndBounded) {
    const QByteArray file = selfReferringFile();
    ASSERT_LT(file.size(), 128 * 1024);
    IPTCpicture picture;
    picture.ProcessHeader(file);
    ASSERT_TRUE(picture.imgEXIF.has_value());
    // The three links name offset 8, where IFD0 has been read already, so no directory is read
    // again under another name.
    EXPECT_EQ(picture.EXIFOverview.count("End of IFD0"), 1);
    for (const char* end : {"End of SubIFD", "End of IFD1", "End of interOperabilityIFD"})
        EXPECT_FALSE(picture.EXIFOverview.contains(end)) << end;
    // A thousand entries, and at most 64 KB of values among them: a few
    // hundred thousand characters, where reading every value whole (four
    // times over) made thousands of millions.
    EXPECT_LT(picture.EXIFOverview.size(), 600'000);
    qsizetype text = 0;
    for (const auto& [name, value] : picture.imgEXIF->entries()) {
        // No value is read past 4 KB: 2,048 numbers of at most six characters.
        EXPECT_LE(value.size(), 2048 * 6) << name.toStdString();
        text += value.size();
    }
    // 64 KB of values are 32768 shorts. Each is 0x0707, shown as 1799 and a blank, which makes
    // about 164000 characters.
    EXPECT_LT(text, 200'000);
    EXPECT_LE(picture.imgEXIF->value("Caption").value_or("").size(), 4096);
}

// A file of 800 Exif segments of a thousand entries each (9.6 MB): one that
// repeats another is not read again, and the entries read over all the
// segments stay within four directories' worth.
TEST(MetadataReaderTest, ManyExifSegmentsAreReadOnceEachAndBounded) {
    const auto segment = [](int seed) {
        jpeg::Exif exif;
        exif.linkExif = false;
        for (int i = 0; i < 1000; ++i)
            exif.ifd0.append(jpeg::shortValue(quint16(0x9000 + i), quint16(seed + i), false));
        return jpeg::app1(exif);
    };
    IPTCpicture one;
    one.ProcessHeader(jpeg::file({segment(0)}));
    ASSERT_TRUE(one.imgEXIF.has_value());

    IPTCpicture repeated;
    repeated.ProcessHeader(jpeg::file(QList<QByteArray>(800, segment(0))));
    ASSERT_TRUE(repeated.imgEXIF.has_value());
    EXPECT_EQ(repeated.imgEXIF->entries(), one.imgEXIF->entries());
    EXPECT_EQ(repeated.EXIFOverview.count("End of IFD0"), 1);

    QList<QByteArray> segments;
    for (int seed = 0; seed < 800; ++seed)
        segments.append(segment(seed));
    const QByteArray distinct = jpeg::file(segments);
    ASSERT_GT(distinct.size(), 9'000'000);
    IPTCpicture picture;
    picture.ProcessHeader(distinct);
    ASSERT_TRUE(picture.imgEXIF.has_value());
    // An entry logs one line with this text, so 4000 of them are four directories of 1000, out of
    // 800000 entries in the file.
    EXPECT_EQ(picture.EXIFOverview.count("Tag Name = "), 4000);
}

// Broken files: every prefix, and every byte of the first 512 changed, read
// to an end without touching memory outside the bytes.
TEST(MetadataReaderTest, DamagedFilesAreReadToAnEnd) {
    // No value is asserted, since a damaged file may still yield some. The test passes if
    // ProcessHeader returns; a stray read shows as a crash or in a build with a memory sanitizer.
    for (const bool intel : {false, true}) {
        const QByteArray whole = cameraFile(intel);
        for (qsizetype size = 0; size <= whole.size(); ++size) {
            IPTCpicture picture;
            picture.ProcessHeader(whole.left(size));
        }
        for (qsizetype at = 0; at < qMin<qsizetype>(512, whole.size()); ++at) {
            // 0xFF starts a JPEG marker, and 0xE1 and 0xED are the codes of APP1 and APP13, so
            // these values change where segments begin and how they are taken.
            for (const int change : {0x00, 0x01, 0x08, 0x7F, 0x80, 0xE1, 0xED, 0xFE, 0xFF}) {
                QByteArray damaged = whole;
                // 0x7F is not written as such but stands for flipping the byte's bits, so 0x2A
                // becomes 0xD5. The other values replace the byte.
                damaged[at] = char(change == 0x7F ? uchar(whole[at]) ^ 0xFF : change);
                IPTCpicture picture;
                picture.ProcessHeader(damaged);
            }
        }
    }
}

// Tags and types are passed as hex digits in text, and tags match in either letter case. A code
// outside the tables gives a fallback instead of an error, such as "unknown tag" or a type size of
// 0.
TEST(ExifFormatTest, TagAndTypeNames) {
    EXPECT_EQ(LookupTag("A001"), "ColorSpace");
    EXPECT_EQ(LookupTag("a001"), "ColorSpace");
    EXPECT_EQ(LookupTag("9c9b"), "Title");
    EXPECT_EQ(LookupTag("A405"), "unknown tag");
    EXPECT_EQ(LookupTag("0000"), "unknown tag");
    EXPECT_EQ(LookUpType("000C").name, "DOUBLE");
    EXPECT_EQ(LookUpType("000C").size, 8);
    EXPECT_EQ(LookUpType("0000").name, "UNKNOWN");
    EXPECT_EQ(LookUpType("000D").size, 0);
    EXPECT_EQ(Hex2(0), "00");
    EXPECT_EQ(Hex2(5), "05");
    EXPECT_EQ(Hex2(255), "FF");
    EXPECT_EQ(intel2Moto("AABBCCDD"), "DDCCBBAA");
    EXPECT_EQ(intel2Moto("0102"), "0201");
    EXPECT_EQ(intel2Moto(""), "");
    EXPECT_EQ(LookupIPTCTag("0f"), "Category");
    EXPECT_EQ(LookupIPTCTag("99"), "");
}

// N counts the literal's closing zero, so N - 1 keeps the four bytes with the zeros among them; a
// plain char pointer would stop at the first zero. The flag is true here for bytes lying in the
// entry itself and false in stored.
template <std::size_t N> EntryValue field(const char (&four)[N]) {
    return {QByteArray(four, N - 1), true, 4};
}
EntryValue stored(const QByteArray& bytes) {
    return {bytes, false, bytes.size()};
}
// A negative number passes through quint32 as two's complement: -2 is written as 0xFFFFFFFE and
// must be read back as signed.
QByteArray ratio(qint64 n, qint64 d, bool intel = false) {
    return test::jpeg::u32(quint32(n), intel) + test::jpeg::u32(quint32(d), intel);
}

// These are FormatData's own results: ColorSpace 65535 ends in a blank here, while the reader test
// expects it trimmed. A zero denominator must not be divided by: 7/0 comes out as "7/0 sec", and
// 0/0 under 9205 as "f 0". Text stops at its first zero byte, so the Z behind AB is dropped.
TEST(ExifFormatTest, ValuesByTypeAndTag) {
    struct Case {
        const char* type;
        const char* tag;
        bool intel;
        EntryValue value;
        const char* expected;
    } const cases[] = {
        {"URATIONAL", "011A", false, stored(ratio(72, 1)), "72"},
        {"URATIONAL", "011B", true, stored(ratio(300, 2, true)), "300"},
        {"URATIONAL", "829A", false, stored(ratio(10, 1)), "10/1 sec"},
        {"URATIONAL", "829D", false, stored(ratio(56, 10)), "f 5.6"},
        {"URATIONAL", "829D", false, stored(ratio(28, 5)), "f 5.6"},
        {"URATIONAL", "920A", false, stored(ratio(350, 10)), "35 mm"},
        {"URATIONAL", "920A", false, stored(ratio(82, 10)), "8.2 mm"},
        {"SRATIONAL", "9204", false, stored(ratio(0, 3)), "0 EV"},
        {"URATIONAL", "9205", false, stored(ratio(0, 0)), "f 0"},
        {"URATIONAL", "9201", false, stored(ratio(7, 0)), "7/0 sec"},
        {"URATIONAL", "0000", false, stored(ratio(5, 0)), "5/0"},
        {"USHORT", "0112", false, field("\x00\x06\x00\x00"), "90 deg CCW"},
        {"USHORT", "0112", false, field("\x00\x08\x00\x00"), "90 deg CW"},
        {"USHORT", "0112", false, field("\x00\x09\x00\x00"), "0009"},
        {"USHORT", "8822", false, field("\x00\x04\x00\x00"), "Shutter Priority"},
        {"USHORT", "8822", false, field("\x00\x00\x00\x00"), "Unknown0000"},
        {"USHORT", "9208", false, field("\x00\x11\x00\x00"), "Standard Light A"},
        {"USHORT", "9208", true, field("\xFF\x00\x00\x00"), "Other"},
        {"USHORT", "9209", false, field("\x00\x59\x00\x00"), "Red Eye"},
        {"USHORT", "A001", false, field("\xFF\xFF\x00\x00"), "Uncalibrated "},
        {"ULONG", "A002", true, field("\x00\x0A\x00\x00"), "2560 pixels"},
        {"ULONG", "8769", false, field("\x00\x00\x01\x2C"), "300"},
        {"ASCII", "010F", false, stored(QByteArray("Canon\0", 6)), "Canon"},
        {"ASCII", "0110", false, field("R98\0"), "R98"},
        {"ASCII", "0110", false, field("AB\0Z"), "AB"},
        {"ASCII", "0131", false, stored(QByteArray("v1\0junk\0", 8)), "v1"},
        {"UNDEFINED", "9000", true, field("0221"), "version 2.21"},
        {"UNDEFINED", "A000", false, field("0100"), "version 1"},
        {"UNDEFINED", "9101", false, field("\x01\x02\x03\x00"), "YCbCr"},
        {"UNDEFINED", "A301", false, field("\x01\x00\x00\x00"), "Directly Photographed"},
        {"UBYTE", "0112", false, field("\x01\x00\x00\x00"), ""},
        {"SBYTE", "010F", false, field("\x01\x00\x00\x00"), ""},
        {"UNKNOWN", "010F", false, field("\x01\x00\x00\x00"), ""},
        {"USHORT", "0102", false, stored(QByteArray("\x00\x08\x00\x08\x00\x08", 6)), "8 8 8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatData(c.type, c.tag, c.intel, c.value), c.expected)
            << c.type << " " << c.tag << (c.intel ? " Intel" : "");
    }
    // The real conversion of a fraction keeps its sign.
    EXPECT_TRUE(FormatData("SRATIONAL", "9204", false, stored(ratio(-2, 3))).startsWith("-0.666"));
}

} // namespace
} // namespace merxly::imaging::metadata
