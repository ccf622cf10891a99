/*
 * Checks where the application looks for per-user files and for resources. A resource is looked up
 * in the configuration folder first and then among the installed ones, and a missing one gives an
 * empty path. The temporary home keeps the folders and files made here away from the real user's.
 */
#include "platform/app_paths.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace merxly::platform {
namespace {

using AppPathsTest = test::TempHomeTest;

TEST_F(AppPathsTest, PerUserFilesFollowTheConfigurationHome) {
    const QString expected = path(".config/Merxly Labs/Merxly Professional");
    EXPECT_EQ(AppPaths::configFolder(), expected);
    EXPECT_EQ(AppPaths::configFile("main_prefs"), expected + "/main_prefs");
    EXPECT_TRUE(AppPaths::ensureConfigFolder());
    EXPECT_TRUE(QDir(expected).exists());
}

TEST_F(AppPathsTest, DefaultFolderIsHome) {
    EXPECT_EQ(AppPaths::defaultFolder(), home());
}

TEST_F(AppPathsTest, PerUserResourceFolderWinsOverInstalledOne) {
    EXPECT_TRUE(AppPaths::resourceFolder("no-such-resource").isEmpty());
    QDir().mkpath(AppPaths::configFile("buttons"));
    EXPECT_EQ(AppPaths::resourceFolder("buttons"), AppPaths::configFile("buttons"));
}

TEST_F(AppPathsTest, ResourceFilesAreFoundLikeFoldersAndOnlyAsFiles) {
    // The readme ships with the application.
    const QString shipped = AppPaths::resourceFile("MP_Readme.txt");
    // Stops here on failure, since the later comparisons rely on this path.
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_TRUE(QFileInfo(shipped).isFile());
    EXPECT_TRUE(AppPaths::resourceFile("no-such-file").isEmpty());

    // A folder of that name is no file; the user's own file comes first.
    QDir().mkpath(AppPaths::configFile("MP_Readme.txt"));
    // The user's folder of the same name is passed over, and the search goes on to the shipped
    // file.
    EXPECT_EQ(AppPaths::resourceFile("MP_Readme.txt"), shipped);
    QDir().mkpath(AppPaths::configFile("buttons"));
    EXPECT_TRUE(AppPaths::resourceFile("buttons").isEmpty());
    // The folder must go first, as a file cannot be opened for writing where a folder stands.
    // rmdir removes it because it is empty.
    QDir(AppPaths::configFolder()).rmdir("MP_Readme.txt");
    QFile own(AppPaths::configFile("MP_Readme.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(AppPaths::resourceFile("MP_Readme.txt"), AppPaths::configFile("MP_Readme.txt"));
}

} // namespace
} // namespace merxly::platform
