// Picture files as an interrupted copy, a hostile sender or a damaged disk
// leave them, published through the driver as a merchant's run meets them:
// each is published or refused by name with a reason, and none crashes,
// hangs or floods the run.
#include "imaging/honest_pictures.h"
#include "imaging/lying_pictures.h"
#include "model/product_section.h"
#include "model/project.h"
#include "support/coded_pictures.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <iterator>
#include <utility>

namespace merxly {
namespace {

// A project of one category holding a product per picture, the images
// scaled to `imageHeight` when one is given.
QString scaledPhotosProjectText(const QStringList& pictures, const QString& imageHeight = {}) {
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = QStringLiteral("Photos");
    model::ProductArrays arrays;
    for (const QString& picture : pictures)
        arrays.append({QFileInfo(picture).fileName(), QStringLiteral("A photo"), QString(),
                       QString(), picture, QStringLiteral("0"), QString(), QString(), QString()});
    arrays.copyInto(*roll);
    QString text = model::CreateSaveProductXML({roll}) +
                   QStringLiteral("\r\r<EventName>My Shop</EventName>\r<outfield></outfield>\r");
    if (!imageHeight.isEmpty())
        text += QStringLiteral("<Img_Height>true</Img_Height>\r<Img_Height_Size>") + imageHeight +
                QStringLiteral("</Img_Height_Size>\r");
    return text;
}

// The largest memory a driver run has taken, in megabytes.
long peakMegabytesOfChildren() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return children.ru_maxrss / 1024;
}

// Sets an environment variable for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class HostilePicturesTest : public test::TempHomeTest {
protected:
    QString picture(const QString& name, const QByteArray& bytes) {
        const QString file = path("pics/" + name);
        QDir().mkpath(path("pics"));
        test::writeBytes(file, bytes);
        return file;
    }
    void writeProject(const QStringList& pictures, const QString& imageHeight = {}) {
        test::writeBytes(path("shop.txt"), scaledPhotosProjectText(pictures, imageHeight).toUtf8());
    }
    QString out(const QString& name = {}) const { return QDir(path("out")).filePath(name); }
    test::ProcessResult publish() { return test::runDriver({"publish", path("shop.txt"), out()}); }
};

// The reason given for each picture named in the run's problems.
QMap<QString, QString> reasonsByPicture(const QByteArray& err) {
    QMap<QString, QString> reasons;
    static const QRegularExpression refused(
        QStringLiteral(R"re(Not an image file: "([^"]+)": (.*)$)re"),
        QRegularExpression::MultilineOption);
    auto match = refused.globalMatch(QString::fromUtf8(err));
    while (match.hasNext()) {
        const auto m = match.next();
        EXPECT_FALSE(reasons.contains(m.captured(1)))
            << "named twice: " << m.captured(1).toStdString();
        reasons.insert(m.captured(1), m.captured(2));
    }
    return reasons;
}

// What an interrupted copy or download leaves: a JPEG cut inside its
// markers, its tables and its scan (every length is tried on the picture
// work itself). With fresh memory filled (as MALLOC_PERTURB_ does), a header
// the reader did not accept must not be read as if it had.
TEST_F(HostilePicturesTest, AJpegCutAtAnyLengthIsRefusedByNameWithAReason) {
    const QByteArray jpeg = test::encoded(test::detailedPicture({400, 300}), "JPG", 90);
    ASSERT_GT(jpeg.size(), 1000);
    QStringList pictures;
    for (const int length : {0, 1, 2, 3, 4, 10, 20, 100, 160, 300, 400})
        pictures.append(picture(QStringLiteral("cut%1.jpg").arg(length, 3, 10, QChar(u'0')),
                                jpeg.left(length)));
    pictures.append(picture("half.jpg", jpeg.left(jpeg.size() / 2)));
    pictures.append(picture("whole.jpg", jpeg));
    writeProject(pictures);

    const ScopedVariable perturb("MALLOC_PERTURB_", "190");
    const auto result = publish();
    ASSERT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QMap<QString, QString> reasons = reasonsByPicture(result.err);
    EXPECT_EQ(reasons.size(), pictures.size() - 1) << result.err.toStdString();
    for (const QString& picture : pictures) {
        const QString name = QFileInfo(picture).fileName();
        if (name == u"whole.jpg")
            continue;
        const QString reason = reasons.value(name);
        EXPECT_FALSE(reason.trimmed().isEmpty()) << name.toStdString();
        EXPECT_NE(reason, QStringLiteral("Unknown error")) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out("cat0/thumbnails/" + name))) << name.toStdString();
    }
    EXPECT_EQ(reasons.value("half.jpg"), QStringLiteral("its data ends before the picture does"));
    EXPECT_EQ(QImageReader(out("cat0/thumbnails/whole.jpg")).size(), QSize(133, 100));
}

// BMPs and GIFs cut anywhere from 256 bytes to 99 % of their length, in one
// category after whole pictures: each cut one is refused by name like a cut
// JPEG, and none reaches the site.
TEST_F(HostilePicturesTest, BmpsAndGifsCutAtManyLengthsAreRefusedByName) {
    const QImage photo = test::detailedPicture({320, 240}, 3);
    const QByteArray bmp = test::encoded(photo, "BMP");
    const QByteArray gif = test::coded::gifOf(photo);
    QStringList pictures = {picture("wholebmp.bmp", bmp), picture("wholegif.gif", gif)};
    QStringList cut;
    for (const auto& [kind, bytes] : {std::pair{"bmp", bmp}, std::pair{"gif", gif}}) {
        QList<qsizetype> lengths = {256, 1000};
        for (const int percent : {10, 25, 50, 75, 90, 99})
            lengths.append(bytes.size() * percent / 100);
        lengths.append(bytes.size() - 1);
        for (const qsizetype length : lengths) {
            const QString name = QStringLiteral("cut%1%2.%2").arg(length).arg(kind);
            pictures.append(picture(name, bytes.left(length)));
            cut.append(name);
        }
    }
    writeProject(pictures);

    const auto result = publish();
    ASSERT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QMap<QString, QString> reasons = reasonsByPicture(result.err);
    EXPECT_EQ(reasons.keys().size(), cut.size()) << result.err.toStdString();
    for (const QString& name : cut) {
        EXPECT_EQ(reasons.value(name), QStringLiteral("its data ends before the picture does"))
            << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(
            out("cat0/thumbnails/" + QFileInfo(name).completeBaseName() + ".jpg")))
            << name.toStdString();
    }
    for (const char* whole : {"cat0/images/wholebmp.jpg", "cat0/images/wholegif.jpg"})
        EXPECT_EQ(QImageReader(out(whole)).size(), QSize(320, 240)) << whole;
}

// Small files whose block (a chunk, a segment, a directory entry) declares
// far more than the file holds: four PNGs of 256 bytes whose text chunk
// declares 1.2 GB, and one of each other format with such blocks. Each is
// refused for it by name without a reader allocating the block. The run's
// time and peak memory are printed, not judged: the memory bound is the
// driver's own.
TEST_F(HostilePicturesTest, FilesDeclaringBlocksPastTheirEndAreRefusedUnread) {
    using test::coded::putLittle;
    const QImage small = test::detailedPicture({32, 24});
    const QByteArray png = test::encoded(small, "PNG");
    QByteArray text =
        png.left(png.indexOf("IHDR") + 4 + 13 + 4) + QByteArray("\x4A\x00\x00\x25tEXtComment", 15);
    text += QByteArray(256 - text.size(), 'x');
    // An MNG whose header chunk declares 1.2 GB.
    QByteArray mng = QByteArray("\x8AMNG\r\n\x1A\n\x4A\x00\x00\x25MHDR", 16);
    mng += QByteArray(256 - mng.size(), '\0');
    QByteArray jpeg = test::encoded(small, "JPG");
    jpeg = jpeg.left(2) +
           QByteArray("\xFF\xE1\xFF\xF0"
                      "Exif",
                      8) +
           jpeg.mid(2);
    // A TIFF whose first entry counts four billion values stored elsewhere.
    QByteArray tiff = test::encoded(small, "TIFF");
    const quint32 directory = quint32(uchar(tiff[4])) | quint32(uchar(tiff[5])) << 8 |
                              quint32(uchar(tiff[6])) << 16 | quint32(uchar(tiff[7])) << 24;
    putLittle(tiff, directory + 2 + 2, 4, 2);           // LONG
    putLittle(tiff, directory + 2 + 4, 0xF0000000u, 4); // values
    QByteArray webp = test::encoded(small, "WEBP");
    putLittle(webp, 16, 0x7FFFFFF0u, 4); // the first chunk's length
    QByteArray ico = test::encoded(small, "ICO");
    putLittle(ico, 6 + 8, 0x7FFFFFF0u, 4); // its one picture's length
    const QByteArray icns = QByteArray("icns\0\0\0\x20ic08\x70\0\0\0", 16) + QByteArray(16, 0);

    const std::pair<const char*, QByteArray> cases[] = {
        {"text0.png", text},    {"text1.png", text},   {"text2.png", text}, {"text3.png", text},
        {"header.mng", mng},    {"segment.jpg", jpeg}, {"entry.tif", tiff}, {"chunk.webp", webp},
        {"element.icns", icns}, {"entry.ico", ico},
    };
    QStringList pictures;
    for (const auto& [name, bytes] : cases)
        pictures.append(picture(QLatin1String(name), bytes));
    pictures.append(picture("fine.png", png));
    writeProject(pictures);

    QElapsedTimer clock;
    clock.start();
    const auto result = publish();
    const qint64 elapsed = clock.elapsed();
    std::printf("%zu small files declaring blocks past their end (four 256-byte PNGs declaring "
                "1,241,514,021-byte chunks): %lld ms, peak %ld MB\n",
                std::size(cases), static_cast<long long>(elapsed), peakMegabytesOfChildren());
    EXPECT_EQ(result.exitCode, 1);
    const QMap<QString, QString> reasons = reasonsByPicture(result.err);
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(reasons.value(QLatin1String(name)),
                  QStringLiteral("its data ends before the picture does"))
            << name;
        EXPECT_FALSE(QFileInfo::exists(
            out("cat0/thumbnails/" + QFileInfo(QLatin1String(name)).completeBaseName() + ".jpg")))
            << name;
    }
    EXPECT_FALSE(reasons.contains("fine.png"));
    EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/fine.jpg")));
    EXPECT_LT(peakMegabytesOfChildren(), 300);
}

// PNGs damaged inside, past a header that reads well: libpng gives up on
// each, and its words stay off the terminal; the run names each picture
// once, with a reason.
TEST_F(HostilePicturesTest, ADamagedPngIsRefusedAndLibpngKeepsOffTheTerminal) {
    const QByteArray png = test::encoded(test::detailedPicture({64, 48}), "PNG");
    const qsizetype idat = png.indexOf("IDAT"); // the chunk's type; its data follows
    const qsizetype idatLength = qsizetype(png.mid(idat - 4, 4).toHex().toUInt(nullptr, 16));
    ASSERT_GT(idatLength, 40);
    // Rewrites the checksum of the chunk whose type starts at `type`.
    const auto mended = [](QByteArray bytes, qsizetype type, qsizetype length) {
        test::lying::putBigEndian32(bytes, type + 4 + length,
                                    test::lying::crc32(bytes.mid(type, 4 + length)));
        return bytes;
    };
    QByteArray badChecksum = png;
    badChecksum[idat + 20] = char(badChecksum[idat + 20] ^ 0x5A);
    QByteArray badData = badChecksum;
    badData = mended(badData, idat, idatLength);
    QByteArray badHeader = png;
    badHeader[png.indexOf("IHDR") + 12] = char(7); // no PNG has 7 bits a sample
    badHeader = mended(badHeader, png.indexOf("IHDR"), 13);
    QByteArray shortData = png.left(idat + 4 + idatLength / 2) + png.mid(idat + 4 + idatLength);
    test::lying::putBigEndian32(shortData, idat - 4, quint32(idatLength / 2));
    shortData = mended(shortData, idat, idatLength / 2);

    const QStringList pictures = {
        picture("checksum.png", badChecksum),
        picture("data.png", badData),
        picture("header.png", badHeader),
        picture("short.png", shortData),
        picture("fine.png", png),
    };
    writeProject(pictures);
    const auto result = publish();
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QMap<QString, QString> reasons = reasonsByPicture(result.err);
    for (const char* name : {"checksum", "data", "header", "short"}) {
        EXPECT_FALSE(
            reasons.value(QLatin1String(name) + QStringLiteral(".png")).trimmed().isEmpty())
            << name;
        EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("cat0/thumbnails/%1.jpg").arg(name))));
    }
    EXPECT_FALSE(reasons.contains("fine.png"));
    EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/fine.jpg")));
    // The library's words may be a picture's reason, never a line of their own.
    static const QRegularExpression chatter(QStringLiteral("^libpng"),
                                            QRegularExpression::MultilineOption);
    EXPECT_FALSE(QString::fromUtf8(result.err).contains(chatter)) << result.err.toStdString();
}

// Small files whose headers claim a picture of 169 megapixels (a
// progressive JPEG 81, whose decoder would keep every block besides): each
// is refused before it is decoded, for what its bytes cannot hold, and the
// TIFF library's complaints stay off the terminal.
TEST_F(HostilePicturesTest, HeadersClaimingMoreThanTheirBytesHoldAreRefused) {
    const QSize huge(13000, 13000);
    const QSize large(9000, 9000);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize declared;
    };
    const Case cases[] = {
        {"lying.gif", test::lying::gifDeclaring(huge), huge},
        {"lying.bmp", test::lying::bmpDeclaring(huge), huge},
        {"lying.tif", test::lying::tiffDeclaring(huge), huge},
        {"lying.jpg", test::lying::jpegDeclaring(huge), huge},
        {"progressive.jpg", test::lying::jpegDeclaring(large, true), large},
        {"lying.png", test::lying::pngDeclaring(huge), huge},
    };
    QStringList pictures;
    for (const Case& c : cases)
        pictures.append(picture(c.name, c.bytes));
    pictures.append(picture("fine.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG")));
    writeProject(pictures);

    const auto result = publish();
    EXPECT_EQ(result.exitCode, 1);
    const QMap<QString, QString> reasons = reasonsByPicture(result.err);
    for (const Case& c : cases) {
        EXPECT_EQ(reasons.value(c.name),
                  QStringLiteral("it declares %1 x %2 pixels, more than its %3 bytes can hold")
                      .arg(c.declared.width())
                      .arg(c.declared.height())
                      .arg(c.bytes.size()))
            << c.name;
        EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("cat0/thumbnails/") + c.name)));
    }
    EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/fine.jpg")));
    for (const char* chatter : {"TIFFRead", "TIFFFetch", "Warning", "Corrupt JPEG"})
        EXPECT_FALSE(result.err.contains(chatter)) << result.err.toStdString();
    EXPECT_LT(peakMegabytesOfChildren(), 400);
}

// Pictures as large as the memory limit lets through, with a transparent
// background and with 16 bits a channel, in files as large as their pixels
// ask: each is published, laid on white, and the run takes no more than the
// decoding budget beyond what a run of a small picture takes.
TEST_F(HostilePicturesTest, LargePicturesStayWithinTheDecodingBudget) {
    writeProject({picture("small.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG"))},
                 "600");
    ASSERT_EQ(publish().exitCode, 0);
    const long floor = peakMegabytesOfChildren();

    // 13000 x 13000 RGBA, all clear; 9000 x 9000 RGB of 16 bits, all one blue.
    QByteArray clearRow(1 + 13000 * 4, '\0');
    QByteArray blueRow(1 + 9000 * 6, '\0');
    for (int x = 0; x < 9000; ++x) {
        blueRow[1 + 6 * x + 4] = char(0xFF);
        blueRow[1 + 6 * x + 5] = char(0xFF);
    }
    // Deflated, each would be a few hundred kilobytes; a file that small is
    // refused for the time its pixels take: a byte for each 12 pixels of 8
    // bits a channel (6 of 16) makes it as large as a photo.
    const QByteArray clear =
        test::honest::largePng({13000, 13000}, 8, 6, clearRow, 13000 * 13000 / 12);
    const QByteArray blue = test::honest::largePng({9000, 9000}, 16, 2, blueRow, 9000 * 9000 / 6);
    writeProject({picture("clear.png", clear), picture("blue.png", blue)}, "600");
    // Decoding 250 megapixels takes a while under a sanitizer on a busy
    // machine: the run is given time enough, and its length is no measure.
    const auto result = test::runProgram(QStringLiteral(MERXLY_DRIVER_PATH),
                                         {"publish", path("shop.txt"), out()}, {}, 600'000);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();

    const QImage cleared(out("cat0/images/clear.jpg"));
    ASSERT_EQ(cleared.size(), QSize(600, 600));
    EXPECT_GT(qGray(cleared.pixel(300, 300)), 245);
    const QImage blued(out("cat0/images/blue.jpg"));
    ASSERT_EQ(blued.size(), QSize(600, 600));
    EXPECT_TRUE(test::isBlue(blued.pixel(300, 300)));
    const long peak = peakMegabytesOfChildren();
    EXPECT_LE(peak - floor, 1024) << "peak " << peak << " MB, floor " << floor << " MB";
}

// Honest files of every coding the limits once took for damage, with a
// photo beside them: the run publishes every one, at its size, and names
// none.
TEST_F(HostilePicturesTest, HonestFilesOfEveryCodingArePublished) {
    const QList<test::honest::Picture> honest = test::honest::honestPictures();
    QStringList pictures;
    for (const test::honest::Picture& p : honest)
        pictures.append(picture(p.name, p.bytes));
    pictures.append(picture("photo.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG")));
    writeProject(pictures);

    const auto result = publish();
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(reasonsByPicture(result.err).isEmpty()) << result.err.toStdString();
    for (const test::honest::Picture& p : honest) {
        const QString name = QFileInfo(p.name).completeBaseName() + QStringLiteral(".jpg");
        EXPECT_EQ(QImageReader(out("cat0/images/" + name)).size(), p.size) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/" + name))) << name.toStdString();
    }
}

// Two products whose pictures would publish under one name: the first
// keeps it, the second's picture is refused, and the run names both.
TEST_F(HostilePicturesTest, TwoPicturesUnderOneNameAreNamedNotMerged) {
    QImage red(120, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(120, 90, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QStringList pictures = {picture("rose.jpg", test::encoded(red, "JPG")),
                                  picture("rose.png", test::encoded(blue, "PNG")),
                                  picture("tulip.png", test::encoded(blue, "PNG"))};
    writeProject(pictures);

    const auto result = publish();
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QString err = QString::fromUtf8(result.err);
    EXPECT_EQ(err.count(QStringLiteral(R"(The picture of "rose.png" is not published: "rose.jpg" )"
                                       R"(publishes another picture under the same name, )"
                                       R"(cat0/images/rose.jpg.)")),
              1)
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("\"tulip.png\""))) << err.toStdString();
    for (const char* published : {"cat0/images/rose.jpg", "cat0/thumbnails/rose.jpg"})
        EXPECT_TRUE(test::isRed(QImage(out(published)).pixel(10, 10))) << published;
    EXPECT_TRUE(test::isBlue(QImage(out("cat0/images/tulip.jpg")).pixel(10, 10)));
}

// Two products whose pictures' names differ in letter case alone: on a
// server or disk that tells no case apart (IIS, FAT, macOS) they are one
// file, so the second is refused by name as a full clash is.
TEST_F(HostilePicturesTest, PictureNamesThatDifferInLetterCaseAloneAreNamedNotMerged) {
    QImage red(120, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(120, 90, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QDir().mkpath(path("pics/other"));
    const QStringList pictures = {picture("rose.jpg", test::encoded(red, "JPG")),
                                  picture("Rose.gif", test::coded::gifOf(blue)),
                                  picture("other/ROSE.JPG", test::encoded(blue, "JPG")),
                                  picture("Tulip.png", test::encoded(blue, "PNG"))};
    writeProject(pictures);

    const auto result = publish();
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QString err = QString::fromUtf8(result.err);
    for (const char* later : {"Rose.gif", "ROSE.JPG"})
        EXPECT_EQ(err.count(QStringLiteral(R"(The picture of "%1" is not published: "rose.jpg" )"
                                           R"(publishes another picture under the same name, )"
                                           R"(cat0/images/rose.jpg.)")
                                .arg(QLatin1String(later))),
                  1)
            << later << ": " << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("\"Tulip.png\""))) << err.toStdString();
    EXPECT_TRUE(test::isRed(QImage(out("cat0/images/rose.jpg")).pixel(10, 10)));
    EXPECT_TRUE(test::isRed(QImage(out("cat0/thumbnails/rose.jpg")).pixel(10, 10)));
    for (const char* refused : {"Rose.jpg", "ROSE.JPG"}) {
        EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("cat0/images/") + refused))) << refused;
        EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("cat0/thumbnails/") + refused)))
            << refused;
    }
    EXPECT_TRUE(test::isBlue(QImage(out("cat0/images/Tulip.jpg")).pixel(10, 10)));
}

// The hostile pictures of every kind, with the inner-header bombs, the
// damaged icon set whose table of contents once made the reader ask for
// gigabytes, and what the pictures fuzz loop kept, published under a 4 GB
// limit of the address space, as a small machine or a limited account
// runs the program, in both modes: none ends the run, each is refused by
// name with a reason or published, and large honest pictures beside them
// are published.
TEST_F(HostilePicturesTest, NoPictureEndsTheRunUnderAFourGigabyteAddressSpace) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit";
#endif
    const auto plainRow = [](int width, int bytesPerPixel) {
        return QByteArray(1 + qsizetype(width) * bytesPerPixel, '\0');
    };
    const QByteArray smallPng = test::encoded(test::detailedPicture({64, 48}), "PNG");
    const QByteArray largeInside = test::honest::largePng({8000, 8000}, 8, 6, plainRow(8000, 4));
    QByteArray secondElement = test::lying::icnsHolding(smallPng);
    {
        QByteArray element = QByteArray("ic10", 4) + QByteArray(4, '\0') + largeInside;
        test::lying::putBigEndian32(element, 4, quint32(element.size()));
        secondElement += element;
        test::lying::putBigEndian32(secondElement, 4, quint32(secondElement.size()));
    }
    const QByteArray mng = test::honest::mngOf(test::detailedPicture({600, 400}));
    QByteArray hugeEntry = test::encoded(test::detailedPicture({32, 24}), "ICO");
    test::coded::putLittle(hugeEntry, 6 + 8, 0x7FFFFFF0u, 4); // its one picture's length
    QByteArray hugeChunk = test::encoded(test::detailedPicture({32, 24}), "WEBP");
    test::coded::putLittle(hugeChunk, 16, 0x7FFFFFF0u, 4); // the first chunk's length
    const std::pair<const char*, QByteArray> hostile[] = {
        {"text chunk.png", test::lying::pngWithLyingTextChunk()},
        {"huge entry.ico", hugeEntry},
        {"huge chunk.webp", hugeChunk},
        {"contents0.icns", test::lying::icnsWithContents(smallPng, 0)},
        {"contents past.icns", test::lying::icnsWithContents(smallPng, 1 << 30)},
        {"inner height.mng", test::lying::withPngHeaderDeclaring(mng, {600, 1000000})},
        {"bitmap inside.ico",
         test::lying::iconBitmapDeclaring(test::encoded(test::detailedPicture({32, 32}), "ICO"),
                                          {20000, 20000})},
        {"png inside.ico", test::lying::iconHolding(largeInside)},
        {"second element.icns", secondElement},
        {"second page.tif",
         test::lying::tiffWithSecondPage(test::encoded(test::detailedPicture({64, 48}), "TIFF"),
                                         {60000, 60000})},
        {"fuzz slowest.jpg", test::honest::fuzzSeed("slowest.jpg")},
        {"fuzz tall frame.mng", test::honest::fuzzSeed("tall frame.mng")},
        {"bomb.png", test::honest::largePng({13000, 13000}, 8, 6, plainRow(13000, 4))},
        {"lying.png", test::lying::pngDeclaring({13000, 13000})},
        {"lying.jpg", test::lying::jpegDeclaring({13000, 13000})},
        {"progressive.jpg", test::lying::jpegDeclaring({9000, 9000}, true)},
        {"lying.tif", test::lying::tiffDeclaring({13000, 13000})},
        {"lying.gif", test::lying::gifDeclaring({13000, 13000})},
    };
    QStringList pictures;
    for (const auto& [name, bytes] : hostile) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        pictures.append(picture(QLatin1String(name), bytes));
    }
    const QList<test::honest::Large> honest = test::honest::largeHonestPictures();
    for (const test::honest::Large& p : honest)
        pictures.append(picture(p.name, p.bytes));

    for (const QString& imageHeight : {QString(), QStringLiteral("600")}) {
        writeProject(pictures, imageHeight);
        QDir(out()).removeRecursively();
        rusage before{}, after{};
        getrusage(RUSAGE_CHILDREN, &before);
        const auto result = test::runProgram(
            "/bin/sh", {"-c", "ulimit -v 4194304 && exec \"$0\" publish \"$1\" \"$2\"",
                        QStringLiteral(MERXLY_DRIVER_PATH), path("shop.txt"), out()});
        getrusage(RUSAGE_CHILDREN, &after);
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        std::printf("%zu hostile and %lld honest pictures%s under a 4 GB address space: %.2f s "
                    "CPU, peak %ld MB\n",
                    std::size(hostile), static_cast<long long>(honest.size()),
                    imageHeight.isEmpty() ? "" : " scaled",
                    seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                        seconds(before.ru_stime),
                    peakMegabytesOfChildren());
        ASSERT_EQ(result.exitCode, 1) << result.err.toStdString();
        const QString refused = QStringLiteral("Not an image file");
        const QString err = QString::fromUtf8(result.err);
        for (const auto& [name, bytes] : hostile) {
            // Refused, or published with a message that names it (a frame
            // too narrow for a thumbnail of a pixel).
            const QString named =
                QStringLiteral(": \"") + QLatin1String(name) + QStringLiteral("\": ");
            const QString thumbnail = out(
                "cat0/thumbnails/" + QFileInfo(QLatin1String(name)).completeBaseName() + ".jpg");
            EXPECT_TRUE(err.contains(named) || QFileInfo::exists(thumbnail))
                << name << ": " << err.toStdString();
        }
        for (const char* name : {"contents0.icns", "inner height.mng", "fuzz slowest.jpg"})
            EXPECT_TRUE(err.contains(refused + QStringLiteral(": \"") + QLatin1String(name)))
                << name;
        // Refused for its table before any reader asks for the gigabytes.
        EXPECT_TRUE(err.contains(refused + QStringLiteral(": \"contents0.icns\": its data ends "
                                                          "before the picture does")))
            << err.toStdString();
        for (const test::honest::Large& p : honest) {
            const QString name = QFileInfo(p.name).completeBaseName() + QStringLiteral(".jpg");
            EXPECT_FALSE(err.contains(QStringLiteral("\"") + p.name + QStringLiteral("\"")))
                << p.name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/" + name))) << name.toStdString();
        }
    }
    EXPECT_LT(peakMegabytesOfChildren(), 1024);
}

// A run with hardly a file descriptor left says so and stops, where the
// threads it starts would otherwise end the process.
TEST_F(HostilePicturesTest, TooFewFileDescriptorsStopTheRunWithAMessage) {
    writeProject({picture("a.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG"))});
    const auto result =
        test::runProgram("/bin/sh", {"-c", "ulimit -n 16 && exec \"$0\" publish \"$1\" \"$2\"",
                                     QStringLiteral(MERXLY_DRIVER_PATH), path("shop.txt"), out()});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("Too many files are open to publish"))
        << result.err.toStdString();
}

} // namespace
} // namespace merxly
