/*
 * Runs the driver on small project files written for each test and checks the exit code, both
 * output streams and the saved file of its load and settings commands. loadedInProcess() repeats
 * the driver's reading steps inside the test, so a whole saved project can be compared byte for
 * byte without being spelled out here. Exit code 1 stands for a load that failed, 2 for refused
 * arguments.
 */
#include "model/project_document.h"
#include "settings/factory_defaults.h"
#include "settings/settings_registry.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::applyFactoryDefaults;
using merxly::settings::PropertyDecl;
using merxly::settings::SettingsRegistry;

namespace merxly {
namespace {

class ProjectCommandsTest : public test::TempHomeTest {
protected:
    // Gives one category in project file form, numbered i. With no image the Img0 elements and the
    // closing carriage return are left out altogether, so a load has no image to look for.
    static QByteArray category(int i, const QByteArray& name, const QByteArray& image = {}) {
        const QByteArray n = QByteArray::number(i);
        QByteArray text = "<Roll" + n + ">" + n + "</Roll" + n + "> <Roll" + n + "_name>" + name +
                          "</Roll" + n + "_name> ";
        if (!image.isEmpty())
            text +=
                "<Img0_Name>p</Img0_Name> <Img0_Desc></Img0_Desc> <Img0_Options></Img0_Options> "
                "<Img0_Path>" +
                image + "</Img0_Path> <Img0_Rotation>0</Img0_Rotation> \r";
        return text;
    }

    // What the program itself makes of the same files.
    QByteArray loadedInProcess(const QStringList& files) {
        Project project;
        applyFactoryDefaults(project.settings);
        ProjectDocument document(project);
        for (const QString& file : files) {
            // Emptied before each file, as loadProjects() does; the categories already read stay
            // in the project and the next file's are added behind them.
            project.arrays.ArrayReDim();
            document.loadProjectFile(file);
        }
        return document.projectText().value().toUtf8();
    }
};

// Both files number from 0: a.txt brings categories 0 and 1, so Shoes, Roll0 in b.txt, becomes
// Roll2. Both set outfield and the later file wins, while Regular_Bold, named only in a.txt,
// survives the second load.
TEST_F(ProjectCommandsTest, LoadMergesTheFilesAndSavesTheProjectText) {
    test::writeBytes(path("a.txt"), category(0, "Hats") + category(1, "Caps") +
                                        "\r\r<outfield>/out/a</outfield>\r"
                                        "<Regular_Bold>true</Regular_Bold>\r");
    test::writeBytes(path("b.txt"), category(0, "Shoes") + "\r\r<outfield>/out/b</outfield>\r");
    const auto result =
        test::runDriver({"load", path("a.txt"), path("b.txt"), "--save-as", path("out.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray saved = test::readBytes(path("out.txt"));
    EXPECT_EQ(saved, loadedInProcess({path("a.txt"), path("b.txt")}));
    // The first 40 bytes hold the number, the name Hats and the start of its closing tag, enough
    // to show that nothing is written ahead of the first category.
    EXPECT_TRUE(saved.startsWith(category(0, "Hats").left(40)));
    EXPECT_TRUE(saved.contains("<Roll2_name>Shoes</Roll2_name>"));
    EXPECT_TRUE(saved.contains("<outfield>/out/b</outfield>"));
    EXPECT_TRUE(saved.contains("<Regular_Bold>true</Regular_Bold>"));

    // What the driver saved reads back to the same product section (the
    // project's own name and path now being "out.txt").
    const auto again = test::runDriver({"load", path("out.txt")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, loadedInProcess({path("out.txt")}));
    EXPECT_EQ(again.out.left(again.out.indexOf("<outfield>")),
              saved.left(saved.indexOf("<outfield>")));
}

// A project whose file lacks elements (here the full-size height, empty
// until set) is saved once as it is meant to stay: opened and saved again,
// it is the same file.
TEST_F(ProjectCommandsTest, AProjectSavedOpenedAndSavedAgainIsTheSameFile) {
    test::writeBytes(path("a.txt"), category(0, "Hats") + "\r\r<outfield>/out/a</outfield>\r"
                                                          "<Img_Height>true</Img_Height>\r");
    const auto save = [this] {
        return test::runDriver({"load", path("a.txt"), "--save-as", path("a.txt")}).exitCode;
    };
    ASSERT_EQ(save(), 0);
    const QByteArray first = test::readBytes(path("a.txt"));
    EXPECT_TRUE(first.contains("<Img_Height_Size>600</Img_Height_Size>"));
    ASSERT_EQ(save(), 0);
    EXPECT_TRUE(test::readBytes(path("a.txt")) == first);
}

// The stored path has a disk name and colons and finds no file here, so the load asks for a
// folder. The --image-folder value is queued as the answer, and the cap.jpg in it replaces the
// whole stored path. With no answer queued the load is given up.
TEST_F(ProjectCommandsTest, ImageFoldersAnswerTheMissingImageSearch) {
    test::writeBytes(path("pics/cap.jpg"), "jpeg");
    test::writeBytes(path("p.txt"),
                     category(0, "Caps", "Old Disk:pics:cap.jpg") + "\r\r<outfield></outfield>\r");

    const auto relinked = test::runDriver({"load", path("p.txt"), "--image-folder", path("pics")});
    ASSERT_EQ(relinked.exitCode, 0) << relinked.err.toStdString();
    EXPECT_TRUE(relinked.out.contains(
        QByteArray("<Img0_Path>" + path("pics/cap.jpg").toUtf8() + "</Img0_Path>")));
    EXPECT_TRUE(relinked.err.contains("The image cap.jpg was not found"));

    const auto abandoned = test::runDriver({"load", path("p.txt")});
    EXPECT_EQ(abandoned.exitCode, 1);
    EXPECT_TRUE(abandoned.err.contains("Load aborted by user"));
}

TEST_F(ProjectCommandsTest, LoadRefusesMissingFilesAndBadArguments) {
    const auto missing = test::runDriver({"load", path("missing.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no such file"));
    EXPECT_EQ(test::runDriver({"load"}).exitCode, 2);
    // Exit code 2 and not 1, although this test never writes a.txt: the arguments are refused
    // before a file is looked for.
    EXPECT_EQ(test::runDriver({"load", path("a.txt"), "--save-as"}).exitCode, 2);
    EXPECT_EQ(test::runDriver({"settings", "--save-as", path("x")}).exitCode, 2);
}

TEST_F(ProjectCommandsTest, SettingsPrintsEverySettingOnOneLineInTableOrder) {
    // The tag and value in capitals must still set prefs.rb. The spanning text holds a real
    // carriage return, then a backslash followed by n. Printed, the return becomes backslash r and
    // the backslash is doubled, so the two stay distinct and the setting keeps to one line.
    test::writeBytes(path("a.txt"), "<outfield>/out</outfield>\r"
                                    "<REGULAR_BOLD>TRUE</REGULAR_BOLD>\r"
                                    "<ProductSpanningText>one\rtwo\\n</ProductSpanningText>\r");
    const auto result = test::runDriver({"settings", path("a.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);

    QStringList names;
    for (const QString& line : lines)
        names.append(line.section('=', 0, 0));
    QStringList expected;
    for (const PropertyDecl& property : SettingsRegistry::instance().properties())
        expected.append(property.key);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(lines.first(), "prefs.outfield=/out");
    EXPECT_TRUE(lines.contains("prefs.rb=true"));
    EXPECT_TRUE(lines.contains("prefs.ProductSpanningText=one\\rtwo\\\\n"));
    // No element in a.txt gives this; the value is the file's own name.
    EXPECT_TRUE(lines.contains("prefs.albumname=a.txt"));

    const auto fresh = test::runDriver({"settings"});
    ASSERT_EQ(fresh.exitCode, 0);
    EXPECT_TRUE(fresh.out.startsWith("prefs.outfield=\nprefs.rb=false\n"));
}

} // namespace
} // namespace merxly
