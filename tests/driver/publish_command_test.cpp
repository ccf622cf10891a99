#include "support/temp_home.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace merxly {
namespace {

class PublishCommandTest : public test::TempHomeTest {};

TEST_F(PublishCommandTest, WrongArgumentsShowTheUsage) {
    for (const QStringList& arguments : {QStringList{"publish"}, QStringList{"publish", "a"},
                                         QStringList{"publish", "a", "b", "c"}}) {
        const auto result = test::runDriver(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains("usage: merxly-driver publish FILE OUTDIR [--new]"));
    }
}

// Until project files can be read, the command says so and writes nothing.
TEST_F(PublishCommandTest, ReportsWhenTheProjectCannotBeLoaded) {
    test::writeBytes(path("shop.txt"), "<Roll0_name>Shirts</Roll0_name>");
    const auto result = test::runDriver({"publish", path("shop.txt"), path("out"), "--new"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("project loading not available"));
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

} // namespace
} // namespace merxly
