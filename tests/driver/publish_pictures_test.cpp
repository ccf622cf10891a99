#include "imaging/lying_pictures.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace merxly {
namespace {

// Publishing pictures as a merchant's run meets them: through the driver,
// which sets picture reading up as the application does.
class PublishPicturesTest : public test::TempHomeTest {
protected:
    // A project of one category holding a product per picture.
    void writeProject(const QStringList& pictures) {
        QByteArray text = "<Roll0>0</Roll0> <Roll0_name>Photos</Roll0_name> ";
        for (int i = 0; i < pictures.size(); ++i) {
            const QByteArray n = QByteArray::number(i);
            text += "<Img" + n + "_Name>" + QFileInfo(pictures.at(i)).fileName().toUtf8() +
                    "</Img" + n + "_Name> <Img" + n + "_Desc>Photo " + n + "</Img" + n +
                    "_Desc> <Img" + n + "_Options></Img" + n + "_Options> <Img" + n + "_Path>" +
                    pictures.at(i).toUtf8() + "</Img" + n + "_Path> <Img" + n + "_Rotation>0</Img" +
                    n + "_Rotation> ";
        }
        text += "\r\r\r<EventName>My Shop</EventName>\r";
        test::writeBytes(path("shop.txt"), text);
    }
    QString picture(const QString& name, const QByteArray& bytes) {
        const QString file = path("pics/" + name);
        QDir().mkpath(path("pics"));
        test::writeBytes(file, bytes);
        return file;
    }
    QString out(const QString& name = {}) const { return QDir(path("out")).filePath(name); }
};

// Eight small PNGs declaring 16000 x 16000 would take 7.6 GB decoded side by
// side: each is named as refused, and the run stays small.
TEST_F(PublishPicturesTest, PicturesDeclaringMoreThanTheLimitAreRefusedByName) {
    QStringList pictures;
    for (int i = 0; i < 8; ++i)
        pictures.append(picture(QStringLiteral("huge%1.png").arg(i),
                                test::lying::pngDeclaring({16000, 16000})));
    pictures.append(picture("fine.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG")));
    writeProject(pictures);

    const auto result = test::runDriver({"publish", path("shop.txt"), out()});
    EXPECT_EQ(result.exitCode, 1);
    for (int i = 0; i < 8; ++i) {
        const QString refused =
            QStringLiteral("Not a Valid BackGround image file: \"huge%1.png\": it declares 16000 x "
                           "16000 pixels, more than the 768 MB one picture may take in memory")
                .arg(i);
        EXPECT_EQ(QString::fromUtf8(result.err).count(refused), 1) << result.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out("cat0/thumbnails/huge0.jpg")));
    EXPECT_EQ(QImageReader(out("cat0/thumbnails/fine.jpg")).size(), QSize(133, 100));
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss / 1024, 400) << "peak MB of the driver";
}

// A picture replaced by a named pipe after it was added: the run neither
// waits for a writer nor stops, and names the picture.
TEST_F(PublishPicturesTest, APictureThatBecameANamedPipeIsNamedAndTheRunGoesOn) {
    const QString pipe =
        picture("pipe.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG"));
    const QString fine =
        picture("fine.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG"));
    writeProject({pipe, fine});
    ASSERT_TRUE(QFile::remove(pipe));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const auto result = test::runDriver({"publish", path("shop.txt"), out()});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(result.err)
                  .count("Not a Valid BackGround image file: \"pipe.jpg\": it is a named pipe, not "
                         "a regular file"),
              1)
        << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("cat0 written")) << result.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/fine.jpg")));
    EXPECT_TRUE(QFileInfo::exists(out("index.html")));
}

} // namespace
} // namespace merxly
