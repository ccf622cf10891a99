#include "platform/picture_framing.h"

#include "imaging/honest_pictures.h"
#include "imaging/lying_pictures.h"
#include "platform/image_reading.h"
#include "support/coded_pictures.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace merxly::platform {
namespace {

using test::coded::putLittle;

PictureFraming framingOf(QByteArray bytes, const QByteArray& format) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureFraming framing = pictureFraming(buffer, format);
    EXPECT_EQ(buffer.pos(), 0) << format.constData();
    return framing;
}

bool whole(const PictureFraming& framing) {
    return framing.complete && !framing.overruns;
}

struct Sample {
    const char* what;
    QByteArray format; // as the readers name it
    QByteArray bytes;
    // The bytes the picture needs, when fewer than all: what follows is a
    // footer or a closing code a reader does without.
    qsizetype needed = -1;
};

// One picture in every format the program reads, each as its writer (or the
// test's own coder) leaves it.
QList<Sample> everyFormat() {
    const QImage picture = test::detailedPicture({96, 64});
    const QImage mono = picture.convertToFormat(QImage::Format_Mono);
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(picture);
    }
    const QByteArray rle = test::coded::rleBmp(96, 64, 64, 9);
    const QByteArray tga = test::coded::tgaOf(picture);
    const QByteArray xbm = test::encoded(mono, "XBM");
    const QByteArray png = test::encoded(picture, "PNG");
    return {
        {"jpeg", "jpeg", test::encoded(picture, "JPG", 90)},
        {"progressive jpeg", "jpeg", progressive},
        {"png", "png", test::encoded(picture, "PNG")},
        {"mng", "mng", test::honest::mngOf(picture)},
        {"gif", "gif", test::coded::gifOf(picture)},
        {"gif of two frames", "gif", test::coded::gifOf(picture, 2)},
        {"bmp", "bmp", test::encoded(picture, "BMP")},
        {"1-bit bmp", "bmp", test::encoded(mono, "BMP")},
        // Every row ends in its end-of-line code: the end-of-bitmap code
        // after the last adds nothing.
        {"run-length bmp", "bmp", rle, rle.size() - 2},
        {"tiff", "tiff", test::encoded(picture, "TIFF")},
        {"webp", "webp", test::encoded(picture, "WEBP", 80)},
        {"ico", "ico", test::encoded(picture, "ICO")},
        {"cur", "cur", test::encoded(picture, "CUR")},
        {"ico holding a png", "ico", test::lying::iconHolding(png)},
        {"cur holding a png", "cur", test::lying::iconHolding(png, true)},
        {"icns", "icns", test::encoded(picture.copy(0, 0, 64, 64), "ICNS")},
        {"icns holding a png", "icns",
         test::lying::icnsHolding(test::encoded(test::detailedPicture({128, 128}), "PNG"))},
        {"ppm", "ppm", test::encoded(picture, "PPM")},
        {"pgm", "pgm", test::encoded(picture, "PGM")},
        {"pbm", "pbm", test::encoded(mono, "PBM")},
        {"plain pgm", "pgm", "P2\n# grey\n3 2\n255\n0 64 128\n192 255 7\n"},
        {"plain pbm", "pbm", "P1\n4 2\n0 1 0 1\n1 0 1 0\n"},
        {"tga", "tga", tga, 18 + 96 * 64 * 3},
        {"wbmp", "wbmp", test::encoded(mono, "WBMP")},
        {"xbm", "xbm", xbm, xbm.indexOf('}') + 1},
    };
}

// Each sample reads as the picture it is, so the framing is judged on files
// a reader takes for whole.
TEST(PictureFraming, EveryFormatsSampleIsARealPicture) {
    for (const Sample& s : everyFormat()) {
        QByteArray bytes = s.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, s.format);
        EXPECT_FALSE(reader.read().isNull())
            << s.what << ": " << reader.errorString().toStdString();
    }
}

// A whole file passes, also with bytes after its end; the same file cut at
// any length, from inside its header to one byte short, does not.
TEST(PictureFraming, AWholePicturePassesAndACutOneNever) {
    for (const Sample& s : everyFormat()) {
        EXPECT_TRUE(whole(framingOf(s.bytes, s.format))) << s.what;
        // What follows a picture's end is none of its business.
        EXPECT_TRUE(whole(framingOf(s.bytes + QByteArray(300, '\x5A'), s.format))) << s.what;
        const qsizetype size = s.needed >= 0 ? s.needed : s.bytes.size();
        QList<qsizetype> lengths = {0, 1, 2, 7, 12, 20, size - 2, size - 1};
        for (int i = 1; i < 40; ++i)
            lengths.append(size * i / 40);
        for (const qsizetype length : lengths) {
            if (length < 0 || length >= size)
                continue;
            // The plain formats end in a line end a cut may take alone.
            if (s.bytes.at(length) == '\n' && length == size - 1)
                continue;
            EXPECT_FALSE(whole(framingOf(s.bytes.left(length), s.format)))
                << s.what << " cut at " << length << " of " << size;
        }
    }
}

// A block whose length runs past the end is refused before any reader sees
// it: a reader allocates what the block declares before it finds the bytes
// missing (1.2 GB for this 256-byte PNG's text chunk).
TEST(PictureFraming, ABlockDeclaringMoreThanTheFileHoldsOverruns) {
    QByteArray png = test::encoded(test::detailedPicture({8, 6}), "PNG");
    const qsizetype afterHeader = png.indexOf("IHDR") + 4 + 13 + 4;
    QByteArray text = png.left(afterHeader) + QByteArray("\x4A\x00\x00\x25tEXtComment", 15);
    text += QByteArray(256 - text.size(), 'x');
    ASSERT_EQ(text.size(), 256);

    QByteArray jpeg = test::encoded(test::detailedPicture({8, 6}), "JPG");
    jpeg = jpeg.left(2) +
           QByteArray("\xFF\xE1\xFF\xF0"
                      "Exif",
                      8) +
           jpeg.mid(2);

    // A TIFF whose first entry counts four billion values stored elsewhere.
    QByteArray tiff = test::encoded(test::detailedPicture({8, 6}), "TIFF");
    const quint32 directory = quint32(uchar(tiff[4])) | quint32(uchar(tiff[5])) << 8 |
                              quint32(uchar(tiff[6])) << 16 | quint32(uchar(tiff[7])) << 24;
    putLittle(tiff, directory + 2 + 2, 4, 2);           // LONG
    putLittle(tiff, directory + 2 + 4, 0xF0000000u, 4); // values

    QByteArray webp = test::encoded(test::detailedPicture({8, 6}), "WEBP");
    putLittle(webp, 4, 0x7FFFFFF0u, 4);
    QByteArray chunkedWebp = test::encoded(test::detailedPicture({8, 6}), "WEBP");
    putLittle(chunkedWebp, 16, 0x7FFFFFF0u, 4); // the first chunk's length

    // An icon whose one picture is said to take 2 GB.
    QByteArray ico = test::encoded(test::detailedPicture({8, 6}), "ICO");
    putLittle(ico, 6 + 8, 0x7FFFFFF0u, 4);
    // The 256-byte PNG whose text chunk declares 1.2 GB is read from an
    // icon's entry as from its own file.
    const QByteArray lyingPng = test::lying::pngWithLyingTextChunk();
    const QByteArray smallPng = test::encoded(test::detailedPicture({8, 6}), "PNG");

    const Sample cases[] = {
        {"png text chunk", "png", text},
        {"jpeg segment", "jpeg", jpeg},
        {"tiff entry", "tiff", tiff},
        {"webp container", "webp", webp},
        {"webp chunk", "webp", chunkedWebp},
        {"ico entry", "ico", ico},
        {"png text chunk in an ico", "ico", test::lying::iconHolding(lyingPng)},
        {"png text chunk in a cur", "cur", test::lying::iconHolding(lyingPng, true)},
        {"png text chunk in an icns", "icns", test::lying::icnsHolding(lyingPng)},
        {"mng header chunk", "mng",
         QByteArray("\x8AMNG\r\n\x1A\n\x4A\x00\x00\x25MHDR", 16) + QByteArray(240, 0)},
        {"icns element", "icns",
         QByteArray("icns\0\0\0\x20ic08\x70\0\0\0", 16) + QByteArray(16, 0)},
        // The table of contents lists the one element as 0 bytes long, less
        // than its own header, and as one byte more than the file holds.
        {"icns contents listing 0 bytes", "icns", test::lying::icnsWithContents(smallPng, 0)},
        {"icns contents listing 7 bytes", "icns", test::lying::icnsWithContents(smallPng, 7)},
        {"icns contents listing past the end", "icns",
         test::lying::icnsWithContents(smallPng, 8 + smallPng.size() + 1)},
    };
    for (const Sample& c : cases) {
        const PictureFraming framing = framingOf(c.bytes, c.format);
        EXPECT_TRUE(framing.overruns) << c.what;
        EXPECT_FALSE(framing.complete) << c.what;
    }
    // Told the truth, the same table passes, and Qt reads the set.
    const QByteArray listed = test::lying::icnsWithContents(smallPng);
    EXPECT_TRUE(whole(framingOf(listed, "icns")));
    QByteArray bytes = listed;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(QImageReader(&buffer, "icns").read().size(), QSize(8, 6));
}

// A PNG in an icon is read from its entry's bytes alone: one whose end
// chunk lies past its entry is cut, though the file holds it.
TEST(PictureFraming, APngInAnIconEndsWithinItsEntry) {
    const QByteArray png = test::encoded(test::detailedPicture({32, 32}), "PNG");
    const qsizetype withoutEnd = png.size() - 12;
    for (const bool cursor : {false, true}) {
        QByteArray icon = test::lying::iconHolding(png, cursor);
        EXPECT_TRUE(whole(framingOf(icon, cursor ? "cur" : "ico")));
        putLittle(icon, 6 + 8, quint32(withoutEnd), 4);
        EXPECT_FALSE(whole(framingOf(icon, cursor ? "cur" : "ico"))) << cursor;
    }
    QByteArray icns = test::lying::icnsHolding(png) + QByteArray("ic08\0\0\0\x08", 8);
    test::lying::putBigEndian32(icns, 4, quint32(icns.size()));
    EXPECT_TRUE(whole(framingOf(icns, "icns")));
    test::lying::putBigEndian32(icns, 12, quint32(8 + withoutEnd));
    EXPECT_FALSE(whole(framingOf(icns, "icns")));
}

// A file of 1 MB cut into tens of thousands of scans or segments, all of
// them in the file, costs the decoders a minute: refused for it, by what
// it holds too many of. As many as real files hold pass.
TEST(PictureFraming, MoreScansOrSegmentsThanAnyWriterMakesAreRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* refusal; // empty when the file passes
    };
    const char* tooManyScans =
        "it is cut into more than 300 scans, more than any camera or program writes";
    const char* tooManySegments =
        "it is cut into more than 1000 marker segments, more than any camera or program writes";
    const Case cases[] = {
        {"last scan header 80,000 times", test::lying::repeatedScanHeaders(80000), tooManyScans},
        {"245,907 empty comments", test::lying::emptySegments(0xFE, 245907), tooManySegments},
        {"245,907 empty APP1", test::lying::emptySegments(0xE1, 245907), tooManySegments},
        {"245,907 empty APP2", test::lying::emptySegments(0xE2, 245907), tooManySegments},
        {"last scan header 280 times", test::lying::repeatedScanHeaders(280), ""},
        {"900 empty comments", test::lying::emptySegments(0xFE, 900), ""},
    };
    for (const Case& c : cases) {
        EXPECT_LE(c.bytes.size(), 1024 * 1024) << c.what;
        const PictureFraming framing = framingOf(c.bytes, "jpeg");
        EXPECT_EQ(framing.refusal.toStdString(), c.refusal) << c.what;
        EXPECT_FALSE(framing.overruns) << c.what;
        EXPECT_EQ(framing.complete, !*c.refusal) << c.what;
    }
}

// The canvas a GIF's frames or a run-length BMP's codes paint, whatever the
// header declares; formats that code every pixel say nothing.
TEST(PictureFraming, WhatTheDataPaintsOfTheCanvasIsMeasured) {
    const QImage picture = test::detailedPicture({96, 64});
    QByteArray wideGif = test::coded::gifOf(picture);
    putLittle(wideGif, 6, 65535, 2);
    QByteArray wideBmp = test::coded::rleBmp(96, 64, 64, 9);
    putLittle(wideBmp, 18, 30000, 4);
    QByteArray offsetGif = test::coded::gifOf(picture);
    putLittle(offsetGif, 6, 200, 2);
    putLittle(offsetGif, 8, 100, 2);
    putLittle(offsetGif, 13 + 768 + 1, 150, 2); // the frame's left edge: 50 of its 96 columns show
    const Sample samples[] = {
        {"gif", "gif", test::coded::gifOf(picture)},
        {"gif of three frames", "gif", test::coded::gifOf(picture, 3)},
        {"gif on a screen 65,535 wide", "gif", wideGif},
        {"gif frame partly off its screen", "gif", offsetGif},
        {"run-length bmp", "bmp", test::coded::rleBmp(96, 64, 64, 9)},
        {"run-length bmp 30,000 wide", "bmp", wideBmp},
        {"run-length bmp ending early", "bmp", test::coded::rleBmp(300, 200, 80, 9)},
        {"bmp", "bmp", test::encoded(picture, "BMP")},
        {"png", "png", test::encoded(picture, "PNG")},
    };
    const qint64 painted[] = {96 * 64, 96 * 64,  96 * 64, 50 * 64, 96 * 64,
                              96 * 64, 300 * 80, -1,      -1};
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        const PictureFraming framing = framingOf(samples[i].bytes, samples[i].format);
        EXPECT_TRUE(whole(framing)) << samples[i].what;
        EXPECT_EQ(framing.paintedPixels, painted[i]) << samples[i].what;
    }
}

// Run-length codes are counted as they go: an end-of-bitmap code before the
// last row is a whole picture (the rest is the background), codes that run
// out before either are not.
TEST(PictureFraming, RunLengthCodesEndAtTheirEndOfBitmapCode) {
    const QByteArray early = test::coded::rleBmp(300, 200, 80, 9);
    EXPECT_TRUE(whole(framingOf(early, "bmp")));
    QByteArray noEnd = test::coded::rleBmp(300, 200, 200, 9);
    noEnd.chop(2); // every row ends with its end-of-line code
    EXPECT_TRUE(whole(framingOf(noEnd, "bmp")));
    EXPECT_FALSE(whole(framingOf(noEnd.left(noEnd.size() - 2), "bmp")));
    EXPECT_FALSE(whole(framingOf(early.left(early.size() - 2), "bmp")));
    // An absolute run padded to a word, cut inside its pixels.
    const QByteArray firstRow = test::coded::rleBmp(300, 200, 1, 9);
    const qsizetype absolute = firstRow.size() - 2 - (2 + 2 + 2) - 6; // its start
    EXPECT_FALSE(whole(framingOf(firstRow.left(absolute + 4), "bmp")));
}

// The pictures inside a file are found by their own headers: every frame
// of an MNG, counted together; the largest picture of an icon (its bitmap's
// height counting its mask), of an icon set and of a TIFF's pages; none in
// a format that holds one picture.
TEST(PictureFraming, ThePicturesInsideAFileAreMeasuredByTheirOwnHeaders) {
    const QImage picture = test::detailedPicture({40, 30});
    const QByteArray png = test::encoded(picture, "PNG");
    QByteArray twoFrames = test::honest::mngOf(picture);
    {
        const qsizetype end = twoFrames.indexOf("MEND") - 4;
        twoFrames.insert(end, test::lying::withPngHeaderDeclaring(png, {50, 20}).mid(8));
    }
    QByteArray longChain = test::encoded(picture, "TIFF");
    for (int page = 0; page < 1001; ++page)
        longChain = test::lying::tiffWithSecondPage(longChain, {40, 30});
    const struct {
        const char* what;
        QByteArray format;
        QByteArray bytes;
        qint64 pixels;
        QSize largest;
    } cases[] = {
        {"mng of two frames", "mng", twoFrames, 40 * 30 + 50 * 20, {40, 30}},
        {"mng with a tall frame",
         "mng",
         test::lying::withPngHeaderDeclaring(test::honest::mngOf(picture), {40, 1000000}),
         40 * 1000000,
         {40, 1000000}},
        {"icon of a bitmap",
         "ico",
         test::lying::iconBitmapDeclaring(test::encoded(picture, "ICO"), {20000, 300}),
         20000 * 300,
         {20000, 300}},
        {"icon of a png", "ico", test::lying::iconHolding(png), 40 * 30, {40, 30}},
        {"icon set",
         "icns",
         test::honest::icnsOf(
             {{"icp4", picture.copy(0, 0, 16, 16)}, {"ic07", test::detailedPicture({128, 128})}}),
         128 * 128,
         {128, 128}},
        {"tiff of one page", "tiff", test::encoded(picture, "TIFF"), 40 * 30, {40, 30}},
        {"tiff with a large second page",
         "tiff",
         test::lying::tiffWithSecondPage(test::encoded(picture, "TIFF"), {60000, 50}),
         60000 * 50,
         {60000, 50}},
        {"png", "png", png, 0, {}},
    };
    for (const auto& c : cases) {
        const PictureFraming framing = framingOf(c.bytes, c.format);
        EXPECT_TRUE(whole(framing)) << c.what;
        EXPECT_EQ(framing.innerPixels, c.pixels) << c.what;
        EXPECT_EQ(framing.inner, c.largest) << c.what;
    }
    // A chain of more pages than any document has, and one that loops back
    // to a page met before, which the library refuses.
    EXPECT_FALSE(framingOf(longChain, "tiff").refusal.isEmpty());
    QByteArray looped = test::lying::tiffWithSecondPage(test::encoded(picture, "TIFF"), {40, 30});
    putLittle(looped, looped.size() - 4,
              quint32(uchar(looped[4]) | uchar(looped[5]) << 8 | uchar(looped[6]) << 16 |
                      uchar(looped[7]) << 24),
              4);
    EXPECT_TRUE(whole(framingOf(looped, "tiff")));
}

// A JPEG's frame header is found wherever it lies, as the decoder finds it:
// after a profile of hundreds of kilobytes in segments of its own too.
TEST(PictureFraming, AJpegsFrameHeaderIsFoundBehindLargeSegments) {
    const QByteArray jpeg = test::encoded(test::detailedPicture({64, 48}), "JPG");
    QByteArray profiled = jpeg.left(2);
    for (int i = 0; i < 6; ++i)
        profiled += QByteArray("\xFF\xE2\xFF\xF0", 4) + QByteArray(0xFFF0 - 2, char(i));
    profiled += jpeg.mid(2);
    for (const QByteArray& bytes : {jpeg, profiled}) {
        const PictureFraming framing = framingOf(bytes, "jpeg");
        ASSERT_TRUE(whole(framing));
        ASSERT_GE(framing.frameHeader.size(), 9);
        EXPECT_EQ(uchar(framing.frameHeader[0]), 0xFF);
        EXPECT_EQ(uchar(framing.frameHeader[1]), 0xC0);
        EXPECT_EQ(uchar(framing.frameHeader[5]) << 8 | uchar(framing.frameHeader[6]), 48);
        EXPECT_EQ(uchar(framing.frameHeader[7]) << 8 | uchar(framing.frameHeader[8]), 64);
    }
}

// Previews take the same care: a file that overruns or stops short is no
// picture to show.
TEST(PictureFraming, APictureToShowIsWholeToo) {
    QTemporaryDir dir;
    const QByteArray bmp = test::encoded(test::detailedPicture({96, 64}), "BMP");
    const QByteArray gif = test::coded::gifOf(test::detailedPicture({96, 64}));
    const QString whole = dir.filePath("whole.bmp"), cutBmp = dir.filePath("cut.bmp"),
                  cutGif = dir.filePath("cut.gif"), cutTga = dir.filePath("cut.tga");
    test::writeBytes(whole, bmp);
    test::writeBytes(cutBmp, bmp.left(bmp.size() / 2));
    test::writeBytes(cutGif, gif.left(gif.size() * 9 / 10));
    test::writeBytes(cutTga, test::coded::tgaOf(test::detailedPicture({96, 64})).left(4000));
    EXPECT_EQ(readPicture(whole).size(), QSize(96, 64));
    EXPECT_EQ(pictureFileSize(whole), QSize(96, 64));
    // A cut picture still declares its size; one whose block overruns is
    // not asked.
    EXPECT_EQ(pictureFileSize(cutBmp), QSize(96, 64));
    QByteArray png = test::encoded(test::detailedPicture({8, 6}), "PNG");
    png = png.left(png.indexOf("IHDR") + 4 + 13 + 4) + QByteArray("\x4A\x00\x00\x25tEXt", 8) +
          QByteArray(200, 'x');
    const QString hostile = dir.filePath("text.png");
    test::writeBytes(hostile, png);
    EXPECT_FALSE(pictureFileSize(hostile).isValid());
    EXPECT_TRUE(readPicture(hostile).isNull());
    for (const QString& cut : {cutBmp, cutGif, cutTga})
        EXPECT_TRUE(readPicture(cut).isNull()) << cut.toStdString();
    // An MNG whose frame declares gigabytes of pixels within a small canvas
    // shows nothing; the same MNG told the truth shows its frame, and the
    // icon set whose table of contents lists 0 bytes shows nothing either.
    const QByteArray mng = test::honest::mngOf(test::detailedPicture({60, 40}));
    const QString honest = dir.filePath("frame.mng"), tall = dir.filePath("tall.mng"),
                  contents = dir.filePath("contents.icns");
    test::writeBytes(honest, mng);
    test::writeBytes(tall, test::lying::withPngHeaderDeclaring(mng, {60, 20000000}));
    test::writeBytes(contents, test::lying::icnsWithContents(
                                   test::encoded(test::detailedPicture({8, 6}), "PNG"), 0));
    EXPECT_EQ(readPicture(honest).size(), QSize(60, 40));
    EXPECT_TRUE(readPicture(tall).isNull());
    EXPECT_TRUE(readPicture(contents).isNull());
    EXPECT_FALSE(pictureFileSize(contents).isValid());
}

} // namespace
} // namespace merxly::platform
