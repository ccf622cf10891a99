/*
 * Checks that sanitiseFileName swaps each slash and control character for one underscore, so the
 * result stays a single name inside its folder, and leaves quotes and accented letters alone.
 */
#include "base/file_name_sanitiser.h"

#include <gtest/gtest.h>

using merxly::base::sanitiseFileName;

namespace merxly {
namespace {

TEST(FileNameSanitiserTest, KeepsNamesInsideTheirFolder) {
    // "." and ".." would name folders, so nothing is left of them, while "..." is an ordinary
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"shirt.jpg", "shirt.jpg"},
        {"Joe's \"best\" #1.jpg", "Joe's \"best\" #1.jpg"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a/b", "a_b"},
        {"tab\there\r\n", "tab_here__"},
        {"caf\xc3\xa9.jpg", "caf\xc3\xa9.jpg"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"...", "..."},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(sanitiseFileName(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

} // namespace
} // namespace merxly
