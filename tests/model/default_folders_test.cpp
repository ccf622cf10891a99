/*
 * Checks how the default output and input folders travel between a two-line text file in the
 * per-user folder and a Settings object. SetDefaultFolders is tested as the reading side, which
 * creates the file when it is missing, and SaveDefaultFolders as the writing side. The fixture's
 * home folder is the fallback that both sides put in for a folder nobody has named.
 */
#include "model/default_folders.h"

#include "platform/app_paths.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>

using merxly::model::SaveDefaultFolders;
using merxly::model::SetDefaultFolders;
using merxly::settings::Settings;

namespace merxly {
namespace {

class DefaultFoldersTest : public test::TempHomeTest {
protected:
    QString file() const { return platform::AppPaths::configFile("defaultfolders.txt"); }
    // The folder has to exist first, because the file is written straight into it.
    void writeFile(const QByteArray& bytes) {
        platform::AppPaths::ensureConfigFolder();
        test::writeBytes(file(), bytes);
    }

    Settings settings;
};

TEST_F(DefaultFoldersTest, AMissingFileIsWrittenWithTheHomeFolderOnBothLines) {
    SetDefaultFolders(settings);
    EXPECT_EQ(test::readBytes(file()),
              ("default output folder = " + home() + "\ndefault input folder = " + home() + "\n")
                  .toUtf8());
    EXPECT_EQ(settings.get(model::DefaultFolders::kOut), home());
    EXPECT_EQ(settings.get(model::DefaultFolders::kIn), home());
}

// The first line gives the output folder and the second the input folder, whatever stands before
// the equals sign. In "any key", "x=/a=b" yields "/a=b", since the split is at the first equals,
// and the tab, space and carriage return around "/srv/out" are trimmed. A line that is missing or
// has no equals falls back to home, but the foreign path gives an empty output folder instead.
TEST_F(DefaultFoldersTest, LinesAreReadByPositionAfterTheirFirstEquals) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString out;
        QString in;
    } const cases[] = {
        {"both", "default output folder = /srv/out\ndefault input folder = /srv/in\n", "/srv/out",
         "/srv/in"},
        {"one line", "default output folder = /srv/out\n", "/srv/out", home()},
        {"any key", "whatever =\t/srv/out \r\nx=/a=b\r\n", "/srv/out", "/a=b"},
        {"no equals", "/srv/out\n", home(), home()},
        {"a folder since deleted", "= /gone/folder\n= /gone/too", "/gone/folder", "/gone/too"},
        {"a path of another system", "= Macintosh HD:Users:\n", "", home()},
        {"Latin-1", "= /srv/caf\xe9\n", "/srv/caf\u00e9", home()},
    };
    for (const Case& c : cases) {
        writeFile(c.bytes);
        // A new object for each case keeps folders read in one case from hiding a failure in the
        // next.
        Settings fresh;
        SetDefaultFolders(fresh);
        EXPECT_EQ(fresh.get(model::DefaultFolders::kOut), c.out) << c.what;
        EXPECT_EQ(fresh.get(model::DefaultFolders::kIn), c.in) << c.what;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(DefaultFoldersTest, SavingFillsFoldersThatAreNotSet) {
    settings.set(model::DefaultFolders::kOut, "/srv/out");
    ASSERT_TRUE(SaveDefaultFolders(settings));
    EXPECT_EQ(settings.get(model::DefaultFolders::kIn), home());
    EXPECT_EQ(QString::fromUtf8(test::readBytes(file())),
              "default output folder = /srv/out\ndefault input folder = " + home() + "\n");
}

TEST_F(DefaultFoldersTest, AFileThatCannotBeWrittenShowsTheMessage) {
    // The per-user folder's place is taken by a file.
    test::writeBytes(platform::AppPaths::configFolder(), "not a folder");
    EXPECT_FALSE(SaveDefaultFolders(settings));
    EXPECT_EQ(ui.messages(), QStringList{"Error in SavedefaultFolders"});
}

} // namespace
} // namespace merxly
