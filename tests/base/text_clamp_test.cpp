/*
 * Checks string helpers that clamp positions and lengths outside the text instead of failing on
 * them. left, right and mid return as much of the requested part as exists. mid and inStr both
 * count from one, so a position found by inStr can serve as the start for mid, and 0 is free to
 * mean "not found".
 */
#include "base/text_clamp.h"

#include <gtest/gtest.h>
#include <limits>

namespace merxly::base::text {
namespace {

// The largest qsizetype exposes arithmetic that overflows: a sum such as 1 + kHuge no longer fits
// the type.
constexpr qsizetype kHuge = std::numeric_limits<qsizetype>::max();

TEST(TextClampTest, LeftAndRightNeverReturnMoreThanAsked) {
    struct Case {
        qsizetype n;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {-1, "", ""},      {0, "", ""},        {2, "ab", "bc"},
        {3, "abc", "abc"}, {10, "abc", "abc"}, {kHuge, "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(left(QStringLiteral("abc"), c.n), QString::fromUtf8(c.left));
        EXPECT_EQ(right(QStringLiteral("abc"), c.n), QString::fromUtf8(c.right));
    }
    // A null QString compares equal to an empty one, so this checks that no text comes back, not
    // that the result is null.
    EXPECT_EQ(left(QString(), 3), QString());
}

TEST(TextClampTest, MidCountsFromOneAndClampsBothEnds) {
    struct Case {
        qsizetype start;
        qsizetype count; // -2 stands for "to the end"
        const char* expected;
    };
    // A start below 1 is raised to 1 before the count applies, so start -3 with count 2 still
    // gives two characters, "ab". Start 5 with count 10 stops at the end and gives "ef", and start
    // 7 is just past the six characters.
    const Case cases[] = {
        {1, -2, "abcdef"}, {3, -2, "cdef"},    {6, -2, "f"},         {7, -2, ""},
        {0, -2, "abcdef"}, {-5, -2, "abcdef"}, {2, 3, "bcd"},        {2, 0, ""},
        {2, -1, ""},       {5, 10, "ef"},      {0, 2, "ab"},         {-3, 2, "ab"},
        {7, 1, ""},        {100, 5, ""},       {1, kHuge, "abcdef"}, {kHuge, 1, ""},
    };
    const QString text = QStringLiteral("abcdef");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
        const QString got = c.count == -2 ? mid(text, c.start) : mid(text, c.start, c.count);
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
    }
}

TEST(TextClampTest, InStrGivesOneBasedPositionOrZero) {
    struct Case {
        qsizetype start;
        const char* find;
        Qt::CaseSensitivity cs;
        qsizetype expected;
    };
    // The result counts from the beginning of the text, not from the start position: searching
    // from 2 still gives 7 for the second word. An empty search text gives 0, where
    // QString::indexOf would report a match.
    const Case cases[] = {
        {1, "hello", Qt::CaseInsensitive, 1}, {1, "hello", Qt::CaseSensitive, 7},
        {2, "HELLO", Qt::CaseInsensitive, 7}, {7, "hello", Qt::CaseSensitive, 7},
        {8, "hello", Qt::CaseSensitive, 0},   {0, "Hello", Qt::CaseSensitive, 1},
        {-3, "o", Qt::CaseSensitive, 5},      {12, "o", Qt::CaseSensitive, 0},
        {kHuge, "o", Qt::CaseSensitive, 0},   {1, "absent", Qt::CaseInsensitive, 0},
        {1, "", Qt::CaseInsensitive, 0},
    };
    const QString text = QStringLiteral("Hello hello");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " find " << c.find);
        EXPECT_EQ(inStr(c.start, text, QString::fromUtf8(c.find), c.cs), c.expected);
    }
    EXPECT_EQ(inStr(text, QStringLiteral("LLO"), Qt::CaseInsensitive), 3);
    EXPECT_EQ(inStr(QString(), QStringLiteral("a"), Qt::CaseInsensitive), 0);
}

TEST(TextClampTest, TrimRemovesOnlyBlanksTabsAndLineEnds) {
    // Only the ends are trimmed, so the blank between the letters stays.
    EXPECT_EQ(trim(QStringLiteral(" \t\r\na b\r\n \t")), QStringLiteral("a b"));
    EXPECT_EQ(trim(QStringLiteral(" \t \r\n")), QString());
    EXPECT_EQ(trim(QString()), QString());
    // A no-break space is text the user typed, not padding.
    EXPECT_EQ(trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
}

} // namespace
} // namespace merxly::base::text
