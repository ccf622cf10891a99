#include "base/hex_colour.h"

#include <gtest/gtest.h>

namespace merxly::base::colour {
namespace {

TEST(HexColourTest, TextsReadAsTheyWereWrittenOrHandEdited) {
    struct Case {
        const char* text;
        QColor colour;
    };
    const Case cases[] = {
        {"CCCCCC", QColor(204, 204, 204)},
        {"0a00ff", QColor(10, 0, 255)},
        // Short texts: the pairs overlap or are missing.
        {"FF", QColor(255, 0, 255)},
        {"F", QColor(15, 0, 15)},
        {"", QColor(0, 0, 0)},
        // Each pair keeps its leading digits only.
        {"zz1g0F", QColor(0, 1, 15)},
        // A longer text takes its blue from the last two characters.
        {"102030405060", QColor(16, 32, 96)},
        {"#FF8000", QColor(0, 248, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromHexText(QString::fromUtf8(c.text)), c.colour);
    }
}

TEST(HexColourTest, ColoursWriteSixUpperCaseDigits) {
    struct Case {
        QColor colour;
        const char* text;
    };
    const Case cases[] = {
        {QColor(204, 204, 204), "CCCCCC"},
        {QColor(10, 0, 255), "0A00FF"},
        {QColor(0, 0, 0), "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toHexText(c.colour), QString::fromUtf8(c.text));
        EXPECT_EQ(fromHexText(toHexText(c.colour)), c.colour);
    }
}

} // namespace
} // namespace merxly::base::colour
