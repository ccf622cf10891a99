#include "site/pages/logo.h"

#include "project/site_files.h"

#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/template_colours.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

const QString kCarriageReturn = QStringLiteral("\r");

QString expectedBar(const QString& src, int width, int height) {
    const QString w = QString::number(width);
    return "<br>  " + kCarriageReturn + "<table  class=\"LogoTable\" border= \"1\" width=\"" + w +
           "\" align=\"center\">  <tr><td><a href=\"https://shop.example/\"><img src=\"" + src +
           "\" width=\"" + w + "\" height=\"" + QString::number(height) +
           "\" border=\"0\" alt=\"Logo\"></a></td>" + kCarriageReturn + "</tr> </table> " +
           kCarriageReturn;
}

class LogoTest : public test::TempHomeTest {
protected:
    LogoTest() {
        QDir().mkpath(out());
        s.set(keys::prefs::CustomLogoLink, "https://shop.example/");
    }

    // The bars, kept for the checks below, and the problem.
    QString bars() {
        const LogoBars built = CreateBar(s);
        create = built.bars[0];
        create2 = built.bars[1];
        return built.problem;
    }

    // Writes the logo file into the folder, as the publish run does.
    QString LogoCreate(const Settings& settings) {
        site::FolderOutput output(folder);
        return project::writeLogoFile(settings, output);
    }

    QString out(const QString& name = {}) const { return QDir(path("out")).filePath(name); }

    // A user's logo of the size, written as PNG and loaded as the site
    // options load it.
    void userLogo(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QDir().mkpath(path("logos"));
        ASSERT_TRUE(picture.save(path("logos/my logo.png"), "PNG"));
        s.set(keys::prefs::CustomLogoPath, path("logos/my logo.png"));
        s.setPicture(keys::prefs::CustomLogoCanvas, picture);
    }

    Settings s;
    QString create, create2;
    QString folder = out();
};

TEST_F(LogoTest, BarsFollowTheLogoChoice) {
    s.set(keys::prefs::LogoPop, "0");
    EXPECT_EQ(bars(), QString());
    EXPECT_EQ(create, expectedBar("wcreated.jpg", 250, 75));
    EXPECT_EQ(create2, expectedBar("../wcreated.jpg", 250, 75));

    userLogo(120, 40);
    s.set(keys::prefs::LogoPop, "2");
    EXPECT_EQ(bars(), QString());
    EXPECT_EQ(create, expectedBar("my logo.png", 120, 40));
    EXPECT_EQ(create2, expectedBar("../my logo.png", 120, 40));

    for (const char* noLogo : {"1", "", "7"}) {
        s.set(keys::prefs::LogoPop, noLogo);
        EXPECT_EQ(bars(), QString());
        EXPECT_EQ(create, QString()) << noLogo;
        EXPECT_EQ(create2, QString()) << noLogo;
    }
}

TEST_F(LogoTest, UserLogoWithoutItsPictureGivesNoBar) {
    s.set(keys::prefs::LogoPop, "2");
    s.set(keys::prefs::CustomLogoPath, path("logos/gone.png"));
    const QString problem = bars();
    EXPECT_TRUE(problem.startsWith("Error on CreateBar")) << problem.toStdString();
    EXPECT_EQ(create, QString());
    EXPECT_EQ(create2, QString());
}

TEST_F(LogoTest, BuiltInLogoIsAJpegOfQuality95) {
    for (const char* choice : {"0", "1", ""}) {
        QFile::remove(out("wcreated.jpg"));
        s.set(keys::prefs::LogoPop, choice);
        EXPECT_EQ(LogoCreate(s), QString()) << choice;
        ASSERT_TRUE(QFileInfo(out("wcreated.jpg")).isFile()) << choice;
    }

    QImageReader reader(out("wcreated.jpg"));
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage logo = reader.read();
    ASSERT_FALSE(logo.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(logo.size(), QSize(250, 75));

    // A second decoder, which also estimates the quality from the tables.
    const test::ProcessResult identify =
        test::runProgram("identify", {"-format", "%m %w %h %Q", out("wcreated.jpg")});
    ASSERT_EQ(identify.exitCode, 0) << identify.err.toStdString();
    EXPECT_EQ(identify.out, "JPEG 250 75 95");
}

TEST_F(LogoTest, BuiltInLogoCarriesItsText) {
    const QImage logo = builtInLogo();
    ASSERT_EQ(logo.size(), QSize(250, 75));
    // The name is drawn in white across the middle of the text column.
    int light = 0;
    for (int y = 24; y < 52; ++y) {
        for (int x = 70; x < 240; ++x)
            light += qGray(logo.pixel(x, y)) > 220;
    }
    EXPECT_GT(light, 100);
}

TEST_F(LogoTest, UserLogoIsCopiedUnderItsOwnName) {
    userLogo(120, 40);
    s.set(keys::prefs::LogoPop, "2");
    test::writeBytes(out("my logo.png"), "an older logo");
    EXPECT_EQ(LogoCreate(s), QString());
    EXPECT_EQ(test::readBytes(out("my logo.png")), test::readBytes(path("logos/my logo.png")));
    EXPECT_FALSE(QFileInfo::exists(out("wcreated.jpg")));

    // A logo already in the folder is left as it is.
    s.set(keys::prefs::CustomLogoPath, out("my logo.png"));
    EXPECT_EQ(LogoCreate(s), QString());
    EXPECT_EQ(test::readBytes(out("my logo.png")), test::readBytes(path("logos/my logo.png")));

    // A logo file that is gone: nothing copied, nothing reported.
    s.set(keys::prefs::CustomLogoPath, path("logos/gone.png"));
    folder = path("other");
    QDir().mkpath(path("other"));
    EXPECT_EQ(LogoCreate(s), QString());
    EXPECT_TRUE(QDir(path("other")).isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(LogoTest, AFolderThatCannotTakeTheLogoIsReported) {
    test::writeBytes(path("plain-file"), "x");
    folder = path("plain-file/sub");
    s.set(keys::prefs::LogoPop, "0");
    EXPECT_TRUE(LogoCreate(s).startsWith("Unable to make created logo"));

    userLogo(10, 10);
    s.set(keys::prefs::LogoPop, "2");
    EXPECT_TRUE(LogoCreate(s).startsWith("Error on Folder Create"));
}

TEST_F(LogoTest, NoLogoIsWrittenThroughALinkThatLeadsOutOfTheFolder) {
    test::writeBytes(path("mine/wcreated.jpg"), "my own file");
    test::writeBytes(path("mine/my logo.png"), "my own file");
    QFile::link(path("mine/wcreated.jpg"), out("wcreated.jpg"));
    QFile::link(path("mine/my logo.png"), out("my logo.png"));
    const struct {
        const char* choice;
        const char* file;
        const char* problem;
    } cases[] = {{"0", "wcreated.jpg", "Unable to make created logo: "},
                 {"2", "my logo.png", "Error on Folder Create: "}};
    userLogo(20, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        s.set(keys::prefs::LogoPop, c.choice);
        EXPECT_EQ(LogoCreate(s), QString(c.problem) + "Could not write \"" + c.file +
                                     "\": it lies outside the output folder " + path("out") +
                                     " (a link in the output folder leads out of it); nothing "
                                     "was written there.");
        EXPECT_EQ(test::readBytes(path("mine/") + c.file), "my own file");
    }
}

} // namespace
} // namespace merxly::site::pages
