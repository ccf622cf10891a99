/*
 * Checks the driver's own answers: the version text with a line end, and code 2 with the usage on
 * standard error for an unknown command.
 */
#include "platform/version.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace merxly {
namespace {

TEST(DriverTest, PrintsTheVersion) {
    const auto result = test::runDriver({"version"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(result.out), platform::versionText() + "\n");
}

TEST(DriverTest, UnknownCommandShowsUsage) {
    const auto result = test::runDriver({"no-such-command"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("usage"));
}

} // namespace
} // namespace merxly
