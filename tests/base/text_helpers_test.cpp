/*
 * Checks small conversions between values and text, the full path of a file, and the names of
 * individual product pages. Tests that need a home folder or look at the messages shown to the
 * user run on the TempHomeTest fixture, the others are plain tests. GoogleTest does not allow TEST
 * and TEST_F under one suite name, so the fixture gets an alias for each function tested with it.
 */
#include "base/text_helpers.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <climits>
#include <gtest/gtest.h>

namespace merxly::base {
namespace {

TEST(TextHelpersTest, StringtoBoolIsTrueOnlyForTrueInAnyCase) {
    // The text has to match as a whole: blanks around the word are not trimmed, and other common
    // spellings of yes, such as "1", count as false.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"TRUE", true}, {"True", true},   {"", false},      {"false", false},
        {"1", false},   {"yes", false}, {" true", false}, {"true ", false}, {"truex", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringtoBool(QString::fromUtf8(text)), expected);
    }
    // What BooltoString writes must read back as the same value.
    EXPECT_TRUE(StringtoBool(BooltoString(true)));
    EXPECT_FALSE(StringtoBool(BooltoString(false)));
    EXPECT_EQ(BooltoString(true), QStringLiteral("true"));
    EXPECT_EQ(BooltoString(false), QStringLiteral("false"));
}

using NumToABCTest = test::TempHomeTest;

TEST_F(NumToABCTest, LettersSkipZAndAA) {
    // Up to 24 the letter is character 65 + n, so 24 gives Y. From 25 on it is "a" followed by
    // character n + 41: 25 gives 66, which is B, and 35 gives 76, which is L. That is why neither
    // Z nor aA turns up. -1 gives character 64, the "@", and counts as a valid result.
    const std::pair<int, const char*> cases[] = {
        {0, "A"}, {1, "B"}, {24, "Y"}, {25, "aB"}, {26, "aC"}, {35, "aL"}, {-1, "@"},
    };
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(NumToABC(n), QString::fromUtf8(expected));
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(NumToABCTest, NumberWithoutACharacterIsReported) {
    // -66 leads to character -1, INT_MAX + 41 does not fit an int, and 0xD800 - 41 leads to
    // 0xD800, a lone surrogate, which is not a character.
    for (const int n : {-66, INT_MIN, INT_MAX, 0xD800 - 41}) {
        SCOPED_TRACE(n);
        // The list below must hold exactly one message, so the one from the previous number has to
        // go first.
        ui.clear();
        EXPECT_EQ(NumToABC(n), QString());
        EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Error in NumtoABC in prefs")});
    }
}

using GetFullPathTest = test::TempHomeTest;

TEST_F(GetFullPathTest, GivesAbsolutePathWithoutTrailingSeparator) {
    // The file written next needs this folder, so the test stops here if it cannot be made.
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("Pics")));
    test::writeBytes(path(QStringLiteral("Pics/photo.jpg")), "x");
    const QString longName = QString(200, u'n') + QStringLiteral(".jpg");
    // Dot segments are resolved and a trailing separator goes, except for the root, which consists
    // of nothing else. The path of a missing file must still come back, which
    // QFileInfo::canonicalFilePath would not give.
    const std::pair<QString, QString> cases[] = {
        {path(QStringLiteral("Pics/photo.jpg")), home() + QStringLiteral("/Pics/photo.jpg")},
        {path(QStringLiteral("Pics")), home() + QStringLiteral("/Pics")},
        {path(QStringLiteral("Pics/")), home() + QStringLiteral("/Pics")},
        {path(QStringLiteral("Pics/../Pics/./photo.jpg")),
         home() + QStringLiteral("/Pics/photo.jpg")},
        {path(QStringLiteral("Pics/missing.jpg")), home() + QStringLiteral("/Pics/missing.jpg")},
        {path(longName), home() + u'/' + longName},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given.toStdString());
        EXPECT_EQ(GetFullPath(QFileInfo(given)), expected);
    }
    // A QFileInfo without a path gives an empty text, not the current folder.
    EXPECT_EQ(GetFullPath(QFileInfo()), QString());
    EXPECT_EQ(GetFullPath(QFileInfo(QString())), QString());
}

TEST(TextHelpersTest, ConvertHexColorGivesAtLeastTwoUpperCaseDigits) {
    // Two digits are a minimum, not a fixed width: 256 takes three. A negative number is written
    // as its unsigned 32-bit pattern, so -1 gives eight digits.
    const std::pair<int, const char*> cases[] = {
        {0, "00"},   {5, "05"},   {15, "0F"},   {16, "10"},
        {171, "AB"}, {255, "FF"}, {256, "100"}, {-1, "FFFFFFFF"},
    };
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ConvertHexColor(n), QString::fromUtf8(expected));
    }
}

TEST(TextHelpersTest, JSstringDropsQuotesAndLineEndsOnly) {
    // Line ends vanish without leaving a blank, so two lines run together as "onetwo". Backslashes
    // and tabs pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"it's", "its"},
        {"say \"hi\" now", "say hi now"},
        {"one\r\ntwo", "onetwo"},
        {"a\\b", "a\\b"},
        {"", ""},
        {"'\"\r\n", ""},
        {"tab\tstays", "tab\tstays"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JSstring(QString::fromUtf8(text)), QString::fromUtf8(expected));
    }
}

TEST(TextHelpersTest, IndividualPageNameFromImageName) {
    // The image name first gets its JPEG ending by the same rule as in GetFileNameNoSuffix, then
    // the page suffix is added: "photo.png" becomes "photo.jpg" and then "photo.jpg.html".
    const std::pair<const char*, const char*> cases[] = {
        {"photo.jpg", "photo.jpg.html"},       {"photo.JPG", "photo.JPG.html"},
        {"photo.png", "photo.jpg.html"},       {"photo", "photo.jpg.html"},
        {"my.photo.tif", "my.photo.jpg.html"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        // The index and the pages already written play no part here.
        EXPECT_EQ(
            MakeIndividualPageName(QString::fromUtf8(name), 7, true, QStringLiteral(".html"), 30),
            QString::fromUtf8(expected));
    }
}

TEST(TextHelpersTest, IndividualPageNameFromPositionInCategory) {
    struct Case {
        int index;
        int contents2HighestIndex;
        const char* suffix;
        const char* expected;
    };
    // The number is index + contents2HighestIndex + 2, and "p00" is a fixed prefix, not padding: 0
    // + 11 + 2 gives 13 and so "p0013". A highest index of -1 makes index 0 page 1. The last row
    // adds up to 4294967296, so the sum has to be made in a type wider than 32 bits.
    const Case cases[] = {
        {0, -1, ".html", "p001.html"}, // first product of the first order page
        {8, -1, ".html", "p009.html"},
        {0, 11, ".html", "p0013.html"}, // first product after a page of 12
        {121, 0, ".php", "p00123.php"},
        {-12, 11, ".html", "p001.html"}, // album pages: index in contents2 minus its count
        {INT_MAX, INT_MAX, ".htm", "p004294967296.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(MakeIndividualPageName(QStringLiteral("photo.jpg"), c.index, false,
                                         QString::fromUtf8(c.suffix), c.contents2HighestIndex),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
} // namespace merxly::base
