/*
 * Checks that versionText joins three numbers with dots and a trailing space, then names the stage
 * for 1 and 2 but not 0 or 3.
 */
#include "platform/version.h"

#include <gtest/gtest.h>

namespace merxly::platform {
namespace {

TEST(VersionTextTest, StagesFollowTheNumbers) {
    EXPECT_EQ(versionText(2, 5, 1, 3, 7), QStringLiteral("2.5.1 "));
    EXPECT_EQ(versionText(2, 5, 1, 0, 7), QStringLiteral("2.5.1 "));
    EXPECT_EQ(versionText(2, 5, 1, 1, 4), QStringLiteral("2.5.1  Alpha 4"));
    EXPECT_EQ(versionText(2, 5, 0, 2, 12), QStringLiteral("2.5.0  Beta 12"));
}

} // namespace
} // namespace merxly::platform
