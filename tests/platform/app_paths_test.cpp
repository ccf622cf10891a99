#include "platform/app_paths.h"
#include "support/temp_home.h"

#include <QDir>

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

} // namespace
} // namespace merxly::platform
