#include "driver/project_loading.h"
#include "imaging/lying_pictures.h"
#include "model/product_section.h"
#include "model/project.h"
#include "project/publish_run.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/watermark.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly {
namespace {

// A project of one category holding a product per picture, as the program
// writes it; a product without a picture for each empty path.
QString projectText(const QStringList& pictures) {
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = QStringLiteral("Photos");
    model::ProductArrays arrays;
    for (const QString& picture : pictures)
        arrays.append({picture.isEmpty() ? QStringLiteral("Product %1").arg(arrays.size())
                                         : QFileInfo(picture).fileName(),
                       QStringLiteral("A photo"), QString(), QString(), picture,
                       QStringLiteral("0"), QString(), QString(), QString()});
    arrays.copyInto(*roll);
    return model::CreateSaveProductXML({roll}) +
           QStringLiteral("\r\r<EventName>My Shop</EventName>\r<outfield></outfield>\r");
}

// Publishing pictures as a merchant's run meets them: through the driver,
// which sets picture reading up as the application does.
class PublishPicturesTest : public test::TempHomeTest {
protected:
    // A project of one category holding a product per picture.
    void writeProject(const QStringList& pictures) {
        test::writeBytes(path("shop.txt"), projectText(pictures).toUtf8());
    }
    QString picture(const QString& name, const QByteArray& bytes) {
        const QString file = path("pics/" + name);
        QDir().mkpath(path("pics"));
        test::writeBytes(file, bytes);
        return file;
    }
    QString out(const QString& name = {}) const { return QDir(path("out")).filePath(name); }
    // The project writeProject wrote, loaded as the driver loads it, to be
    // published into out().
    void load(model::Project& project) {
        model::ProjectDocument document(project);
        driver::LoadArguments arguments;
        arguments.files = {path("shop.txt")};
        ASSERT_EQ(driver::loadProjects(document, arguments), 0);
        project.settings.set(keys::Main2::outputfolderText, out());
    }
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
            QStringLiteral("Not an image file: \"huge%1.png\": it declares 16000 x "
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

// A picture replaced by a named pipe after the project was loaded: the run
// neither waits for a writer nor stops, and names the picture.
TEST_F(PublishPicturesTest, APictureThatBecameANamedPipeIsNamedAndTheRunGoesOn) {
    const QString pipe =
        picture("pipe.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG"));
    const QString fine =
        picture("fine.jpg", test::encoded(test::detailedPicture({400, 300}), "JPG"));
    writeProject({pipe, fine});
    platform::ScriptedInteraction ui;
    const platform::ScopedInteraction installed(ui);
    model::Project project;
    ASSERT_NO_FATAL_FAILURE(load(project));

    ASSERT_TRUE(QFile::remove(pipe));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto run = std::async(std::launch::async, [&] {
        return project::PublishSite(project, project::PublishOptions(), platform::noProgress());
    });
    if (run.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ::close(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the run waited for a writer on the pipe";
    }
    const project::PublishResult result = run.get();
    EXPECT_EQ(result.written, QList<int>{0});
    EXPECT_EQ(result.problems,
              QStringList{"Category \"Photos\": Not an image file: \"pipe.jpg\": it "
                          "is a named pipe, not a regular file"});
    EXPECT_TRUE(QFileInfo::exists(out("cat0/thumbnails/fine.jpg")));
    EXPECT_FALSE(QFileInfo::exists(out("cat0/thumbnails/pipe.jpg")));
    EXPECT_TRUE(QFileInfo::exists(out("index.html")));
}

// The run's account of its time, which the benchmarks read, holds together:
// the pictures' part lies inside the run and the waits for them inside that;
// a category without pictures spends none on them.
TEST_F(PublishPicturesTest, TheRunsAccountOfItsTimeHoldsTogether) {
    const auto publish = [&](const QStringList& pictures) {
        writeProject(pictures);
        model::Project project;
        load(project);
        return project::PublishSite(project, project::PublishOptions(), platform::noProgress())
            .times;
    };
    const QByteArray photo = test::encoded(test::detailedPicture({800, 600}), "JPG");
    const auto withPictures = publish({picture("a.jpg", photo), picture("b.jpg", photo)});
    EXPECT_GT(withPictures.picturesInWork.count(), 0);
    EXPECT_LE(withPictures.waitedForPictures, withPictures.picturesInWork);
    EXPECT_GT(withPictures.flush.count(), 0);
    EXPECT_LE(withPictures.picturesInWork + withPictures.flush, withPictures.run);

    const auto textOnly = publish({QString(), QString()});
    ASSERT_TRUE(test::readBytes(out("cat0/index.html")).contains("Product 1"));
    EXPECT_EQ(textOnly.picturesInWork.count(), 0);
    EXPECT_EQ(textOnly.waitedForPictures.count(), 0);
    EXPECT_LE(textOnly.flush, textOnly.run);
}

// Every file under the folder, by relative path.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString file = entries.next();
        files.insert(QDir(folder).relativeFilePath(file), test::readBytes(file));
    }
    return files;
}

// The file as the disk holds it: the same file, unchanged, keeps both.
std::pair<ino_t, qint64> fileStamp(const QString& file) {
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The merchant changes one product, or a picture setting, and publishes the
// changed categories: every picture whose making changed is made again, the
// others stay as they are (a picture made again with the same bytes is left
// in place too), and the site is the one a Publish All into an empty folder
// makes.
TEST_F(PublishPicturesTest, PublishNewMakesAgainOnlyThePicturesWhoseMakingChanged) {
    using Change = std::function<void(model::Project&)>;
    const auto setting = [](auto key, auto value) {
        return [key, value](model::Project& project) { project.settings.set(key, value); };
    };
    struct Case {
        const char* what;
        Change change;
        QStringList remade; // of images/ and thumbnails/ a.jpg, b.jpg and c.jpg
    };
    const Case cases[] = {
        {"nothing but the category marked", [](model::Project&) {}, {}},
        {"the watermark text",
         setting(keys::WaterVars::W1Text, QStringLiteral("OTHER")),
         {"images/a.jpg", "images/b.jpg", "images/c.jpg", "thumbnails/a.jpg", "thumbnails/b.jpg",
          "thumbnails/c.jpg"}},
        {"the thumbnail height",
         setting(keys::prefs::ThumbField, QStringLiteral("80")),
         {"thumbnails/a.jpg", "thumbnails/b.jpg", "thumbnails/c.jpg"}},
        {"the turn of one product",
         [](model::Project& project) { project.RollList[0]->RollRotation[1] = "1"; },
         {"images/b.jpg", "thumbnails/b.jpg"}},
        {"one source replaced under its name, its time put back",
         [this](model::Project&) {
             const QString file = path("pics/b.jpg");
             const QDateTime modified = QFileInfo(file).lastModified();
             QFile::remove(file);
             test::writeBytes(file, test::encoded(test::detailedPicture({300, 400}), "JPG"));
             QFile touched(file);
             touched.open(QIODevice::Append);
             touched.setFileTime(modified, QFileDevice::FileModificationTime);
         },
         {"images/b.jpg", "thumbnails/b.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out()).removeRecursively();
        QDir(path("fresh")).removeRecursively();
        const QByteArray photo = test::encoded(test::detailedPicture({400, 300}), "JPG");
        writeProject({picture("a.jpg", photo), picture("b.jpg", photo), picture("c.jpg", photo)});
        model::Project project;
        ASSERT_NO_FATAL_FAILURE(load(project));
        project.settings.set(keys::shoppingcart::WATERMARKBox, true);
        project.settings.set(keys::WaterVars::W1Text, QStringLiteral("MARK"));
        project.settings.set(keys::WaterVars::W1Size, 60);
        project.settings.set(keys::WaterVars::W1Position, 4);
        project.settings.set(keys::WaterVars::W1Color, QStringLiteral("FF0000"));
        project::PublishSite(project, project::PublishOptions(), platform::noProgress());
        QMap<QString, std::pair<ino_t, qint64>> before;
        for (const QString name : {"a.jpg", "b.jpg", "c.jpg"})
            for (const QString folder : {"cat0/images/", "cat0/thumbnails/"})
                before.insert(folder + name, fileStamp(out(folder + name)));

        c.change(project);
        project.RollList[0]->RollCreatedSinceChanges = false;
        project::PublishOptions publishNew;
        publishNew.onlyChanged = true;
        const auto result = project::PublishSite(project, publishNew, platform::noProgress());
        EXPECT_EQ(result.written, QList<int>{0});
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'\n').toStdString();
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            const bool remade = c.remade.contains(file.key().mid(QStringLiteral("cat0/").size()));
            EXPECT_EQ(fileStamp(out(file.key())) != file.value(), remade)
                << file.key().toStdString();
        }

        project.settings.set(keys::Main2::outputfolderText, path("fresh"));
        project::PublishSite(project, project::PublishOptions(), platform::noProgress());
        const auto site = filesUnder(out());
        const auto fresh = filesUnder(path("fresh"));
        EXPECT_EQ(site.keys(), fresh.keys());
        for (auto file = fresh.cbegin(); file != fresh.cend(); ++file)
            EXPECT_TRUE(site.value(file.key()) == file.value()) << file.key().toStdString();
    }
}

} // namespace
} // namespace merxly
