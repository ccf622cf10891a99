/*
 * Pins down the text formats that hold a product's options. Flags are one string, with 30
 * characters for the common options followed by 6 for the individual ones, and the names, costs
 * and shipping of individual options are strings of six fields, each closed by two backquotes. The
 * tests cover reading and writing both formats, the values shown for a product, and the rule for
 * what counts as a cost. Short or empty strings are valid input throughout.
 */
#include "model/editor/option_rows.h"

#include <gtest/gtest.h>

using merxly::model::Product;
using merxly::model::editor::CommonFlags;
using merxly::model::editor::commonOptionOn;
using merxly::model::editor::encodeCommonFlags;
using merxly::model::editor::encodeOptionFlags;
using merxly::model::editor::hasCost;
using merxly::model::editor::individualField;
using merxly::model::editor::IndividualFields;
using merxly::model::editor::IndividualFlags;
using merxly::model::editor::individualOptionOn;
using merxly::model::editor::joinIndividualFields;
using merxly::model::editor::leadingNumber;
using merxly::model::editor::optionsOf;
using merxly::model::editor::ProductOptions;
using merxly::model::editor::replaceCommonFlags;

namespace merxly {
namespace {

// A position past the end of the string reads as off. The two groups differ in strictness: a "2"
// turns a common option on, but an individual option needs exactly "1". Individual option 0 sits
// at index 30, so thirty ones leave it off.
TEST(OptionRowsTest, FlagsReadMissingAsOffAndAnyNonZeroCommonAsOn) {
    EXPECT_FALSE(commonOptionOn(QString(), 0));
    EXPECT_TRUE(commonOptionOn(QStringLiteral("00002"), 4));
    EXPECT_FALSE(commonOptionOn(QStringLiteral("00002"), 5));
    const QString individualTwo = QString(30, u'0') + QStringLiteral("2");
    EXPECT_FALSE(individualOptionOn(individualTwo, 0));
    const QString individualOne = QString(30, u'0') + QStringLiteral("01");
    EXPECT_TRUE(individualOptionOn(individualOne, 1));
    EXPECT_FALSE(individualOptionOn(QString(30, u'1'), 0));
}

TEST(OptionRowsTest, EncodingWrites36Or30CharactersAndGiveAllKeepsIndividualFlags) {
    CommonFlags common{};
    common[0] = common[29] = true;
    IndividualFlags individual{};
    individual[5] = true;
    EXPECT_EQ(encodeOptionFlags(common, individual), QStringLiteral("1") + QString(28, u'0') +
                                                         QStringLiteral("1") +
                                                         QStringLiteral("000001"));
    EXPECT_EQ(encodeCommonFlags({}), QString(30, u'0'));
    const QString before = QString(30, u'0') + QStringLiteral("101010");
    // Only the first 30 characters are replaced and the product's own tail "101010" is kept. Where
    // there was no tail, as in the next check, none is added and the result has 30 characters.
    EXPECT_EQ(replaceCommonFlags(before, common).mid(30), QStringLiteral("101010"));
    EXPECT_EQ(replaceCommonFlags(QString(), common).size(), 30);
}

// A last field without its end mark is still read, so "a``b" gives "b" for option 1. Options
// beyond the stored fields give an empty text.
TEST(OptionRowsTest, IndividualFieldsSplitAtTheEndMarks) {
    const struct {
        const char* text;
        int option;
        const char* field;
    } cases[] = {
        {"a``b``c``d``e``f``", 0, "a"},
        {"a``b``c``d``e``f``", 5, "f"},
        {"a``b", 1, "b"},
        {"a``b", 2, ""},
        {"", 0, ""},
        {"x``", 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(individualField(QString::fromLatin1(c.text), c.option),
                  QString::fromLatin1(c.field))
            << c.text << " option " << c.option;
    }
    IndividualFields empty;
    EXPECT_EQ(joinIndividualFields(empty), QString(12, u'`'));
    IndividualFields some{"Gift wrap", "", "", "", "", "x"};
    // The first field's mark and those of the four empty fields make ten backquotes in a row
    // before "x".
    EXPECT_EQ(joinIndividualFields(some), QStringLiteral("Gift wrap``````````x``"));
}

// The names may be empty, but an empty cost or shipping amount is shown as "0". "Box" is the sixth
// field because the ten backquotes after "Frame" close five fields.
TEST(OptionRowsTest, ShownOptionsTurnEmptyCostsIntoZero) {
    Product product;
    product.options = QString(30, u'0') + QStringLiteral("1");
    product.individualText = QStringLiteral("Frame``````````Box``");
    product.individualCostText = QStringLiteral("12``````````````");
    product.individualShipText = QString(12, u'`');
    const ProductOptions options = optionsOf(product);
    EXPECT_TRUE(options.individualOn[0]);
    EXPECT_FALSE(options.individualOn[1]);
    EXPECT_EQ(options.names[0], QStringLiteral("Frame"));
    EXPECT_EQ(options.names[5], QStringLiteral("Box"));
    EXPECT_EQ(options.costs[0], QStringLiteral("12"));
    EXPECT_EQ(options.costs[1], QStringLiteral("0"));
    EXPECT_EQ(options.ships[3], QStringLiteral("0"));
}

// The number at the start of the text decides, so "3abc" counts as 3 and " 5 " as 5. Zero is
// accepted just as the exact text "0": "00", "0.00" and "0 " have the same value but are not
// costs.
TEST(OptionRowsTest, ACostIsAPositiveNumberOrExactlyZero) {
    const struct {
        const char* text;
        bool cost;
    } cases[] = {
        {"0", true},   {"12", true},   {"0.5", true}, {"3abc", true}, {" 5 ", true},
        {"1e2", true}, {"", false},    {".", false},  {"00", false},  {"0.00", false},
        {"-3", false}, {"abc", false}, {"0 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasCost(QString::fromLatin1(c.text)), c.cost) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("12.75 dollars")), 12.75);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("12.")), 12);
    // An exponent without digits is left out of the number, so reading stops after the 2.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("2e")), 2);
}

} // namespace
} // namespace merxly
