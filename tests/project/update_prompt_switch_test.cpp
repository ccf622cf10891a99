/*
 * Checks when the update prompt is wanted by rewriting the AutoUpdate configuration file and
 * asking again after each write.
 */
#include "project/update_prompt_switch.h"

#include "platform/app_paths.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QFile>
#include <gtest/gtest.h>

namespace merxly::project {
namespace {

class UpdatePromptSwitchTest : public test::TempHomeTest {};

TEST_F(UpdatePromptSwitchTest, OnlyAFirstLineOfExactlyZeroSwitchesThePromptOff) {
    EXPECT_TRUE(updatePromptWanted()) << "no file";
    // The first line is compared untrimmed, so " 0" and "00" leave the prompt on, while its line
    // end, \r included, is no part of it.
    const std::pair<const char*, bool> cases[] = {
        {"", true},   {"1", true},    {" 0", true},      {"00", true},   {"1\n0", true},
        {"0", false}, {"0\n", false}, {"0\r\n1", false}, {"0\r", false},
    };
    const QString file = platform::AppPaths::configFile("AutoUpdate");
    for (const auto& [content, wanted] : cases) {
        SCOPED_TRACE(content);
        test::writeBytes(file, content);
        EXPECT_EQ(updatePromptWanted(), wanted);
    }
}

} // namespace
} // namespace merxly::project
