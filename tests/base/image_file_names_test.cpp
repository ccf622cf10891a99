/*
 * Checks two functions that cut a name at its last dot: GetFileNameNoSuffix gives the result a
 * JPEG ending and replaces slashes, while GetFileNameNoSuffixWOextension leaves the ending off.
 */
#include "base/image_file_names.h"

#include <gtest/gtest.h>

namespace merxly::base {
namespace {

TEST(ImageFileNamesTest, JpegNameKeepsJpegEndingsAndReplacesOthers) {
    // The JPEG endings of the first four rows survive, letter case included. Only the last ending
    // counts: "photo.jpg.png" has its "png" replaced and becomes "photo.jpg.jpg".
    const std::pair<const char*, const char*> cases[] = {
        {"photo.jpg", "photo.jpg"},
        {"photo.JPG", "photo.JPG"},
        {"photo.jpeg", "photo.jpeg"},
        {"photo.Jpe", "photo.Jpe"},
        {"photo.png", "photo.jpg"},
        {"my.photo.tif", "my.photo.jpg"},
        {"photo", "photo.jpg"},
        {"photo.", "photo.jpg"},
        {".png", ".jpg"},
        {"", ".jpg"},
        {"photo.jpg.png", "photo.jpg.jpg"},
        // The name of a written file cannot leave its folder.
        {"../up/photo.png", ".._up_photo.jpg"},
        {"a/b", "a_b.jpg"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetFileNameNoSuffix(QString::fromUtf8(name)), QString::fromUtf8(expected));
    }
}

TEST(ImageFileNamesTest, NameWithoutExtensionLosesOnlyTheLastOne) {
    // The cut is made even when the last dot is the first character, so ".hidden" leaves nothing,
    // and "a..b" keeps its first dot.
    const std::pair<const char*, const char*> cases[] = {
        {"photo.jpg", "photo"}, {"my.photo.jpg", "my.photo"}, {"photo.", "photo"},
        {".hidden", ""},        {"photo", "photo"},           {"", ""},
        {"a..b", "a."},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetFileNameNoSuffixWOextension(QString::fromUtf8(name)),
                  QString::fromUtf8(expected));
    }
}

} // namespace
} // namespace merxly::base
