/*
 * Checks how settings turn into shipping, discount and tax rules, and how those rules and a list
 * of priced items turn into the PHP and ASP price books. The rule tests write keys into the
 * fixture's settings and call readMoneyRules again after a change. The price book tests read the
 * rules once and pass them on with the items, whose order matters: the first line with a number is
 * the one kept.
 */
#include "site/rules/money_rules.h"
#include "site/scripts/price_book.h"
#include "site/scripts/price_book_asp.h"

#include "settings/factory_defaults.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"

#include <gtest/gtest.h>

namespace merxly::site::rules {
namespace {

// Applies the factory defaults before the test body runs, so a test sets only the keys it is
// about. GoogleTest builds a new fixture for each test, so changes do not carry over.
class MoneyRulesTest : public ::testing::Test {
protected:
    MoneyRulesTest() { settings::applyFactoryDefaults(settings); }
    settings::Settings settings;
};

TEST_F(MoneyRulesTest, TheFirstShippingModeThatIsOnWins) {
    namespace p = keys::prefs;
    const struct {
        bool flat, byCount, bySubtotal;
        ShippingMode mode;
    } cases[] = {
        {false, false, false, ShippingMode::None},
        {true, true, true, ShippingMode::Flat},
        {false, true, true, ShippingMode::ByCount},
        {false, false, true, ShippingMode::BySubtotal},
    };
    for (const auto& c : cases) {
        // Each round writes all three flags, because the rounds share one settings object and a
        // flag left on by the row before could decide the mode.
        settings.set(p::oneship, c.flat);
        settings.set(p::SomeShip, c.byCount);
        settings.set(keys::shoppingcart::SomeShip2, c.bySubtotal);
        EXPECT_EQ(readMoneyRules(settings).shipping.mode(), c.mode);
    }
}

TEST_F(MoneyRulesTest, TiersRunWhileTheBoundsRise) {
    namespace p = keys::prefs;
    // The count starts at one tier and stops at the first bound that does not exceed the one
    // before. For 10, 20.5, 20.5, 99 the second bound rises and the third does not, so the result
    // is 2 and the 99 adds nothing; four blank bounds still give 1.
    const struct {
        const char* bounds[4];
        int tiers;
    } cases[] = {
        {{"10", "20", "30", "40"}, 4},     {{"10", "20", "", ""}, 2}, {{"10", "10", "30", "40"}, 1},
        {{"10", "20.5", "20.5", "99"}, 2}, {{"", "", "", ""}, 1},
    };
    for (const auto& c : cases) {
        settings.set(p::M1Text, QString::fromLatin1(c.bounds[0]));
        settings.set(p::M2Text, QString::fromLatin1(c.bounds[1]));
        settings.set(p::M3Text, QString::fromLatin1(c.bounds[2]));
        settings.set(p::M4Text, QString::fromLatin1(c.bounds[3]));
        EXPECT_EQ(readMoneyRules(settings).shipping.tiers(), c.tiers) << c.bounds[1];
    }
}

TEST_F(MoneyRulesTest, TheDefaultMethodIsTheFirstPaidOneOffered) {
    namespace p = keys::prefs;
    settings.set(p::zeroshipbox, true);
    EXPECT_EQ(readMoneyRules(settings).shipping.defaultMethod(), -1);
    settings.set(p::overnightBox, true);
    EXPECT_EQ(readMoneyRules(settings).shipping.defaultMethod(), int(Overnight));
    // SecondDay is switched on after Overnight and still takes its place, so the choice follows
    // the order of the methods, not of the set calls.
    settings.set(p::twodaybox, true);
    EXPECT_EQ(readMoneyRules(settings).shipping.defaultMethod(), int(SecondDay));
}

TEST_F(MoneyRulesTest, DiscountModeFollowsTheFirstChosenType) {
    namespace sc = keys::shoppingcart;
    settings.set(sc::DiscountType1, false);
    settings.set(sc::DiscountType2, false);
    settings.set(sc::DiscountType3, false);
    EXPECT_EQ(readMoneyRules(settings).discount.mode, DiscountMode::None);
    // The keys count tiers from 1 and the array from 0, so discountstart2, DiscountLevel2 and
    // DiscountUnit2 land in tiered[1].
    settings.set(sc::DiscountType3, true);
    settings.set(sc::discountstart2, QStringLiteral("100"));
    settings.set(sc::DiscountLevel2, QStringLiteral("7"));
    settings.set(sc::DiscountUnit2, 1);
    const DiscountRules tiers = readMoneyRules(settings).discount;
    EXPECT_EQ(tiers.mode, DiscountMode::Tiers);
    EXPECT_EQ(tiers.tiered[1].start, "100");
    EXPECT_EQ(tiers.tiered[1].level, "7");
    EXPECT_EQ(tiers.tiered[1].unit, 1);
    // DiscountType3 is still on here, so type 2 has to win over it.
    settings.set(sc::DiscountType2, true);
    EXPECT_EQ(readMoneyRules(settings).discount.mode, DiscountMode::OverQuantity);
}

TEST_F(MoneyRulesTest, TaxedRegionsAreTheOnesTheConditionNames) {
    // The regions are the quoted strings compared with X1, in the order they stand. The first
    // holds an escaped quote, so reading must not stop at that quote and must drop the backslash
    // before it.
    settings.set(keys::shoppingcart::salesExemptList,
                 QStringLiteral("if ((SaleTotal > 0 && X1==\"C\\\"A\") ||(SaleTotal > 0 && "
                                "X1==\"NY\")) {\r"));
    EXPECT_EQ(readMoneyRules(settings).tax.taxedRegions(), QStringList({"C\"A", "NY"}));
}

TEST(PricedItems, ANumberTwoCategoriesGiveDifferentLinesCollidesOnce) {
    // Number 1 has three different lines in three categories and is reported once. Number 2 comes
    // twice with the same line, which is no collision.
    const QList<PricedItem> items = {
        {"1", "Tea", "2", "0", "cat0"},  {"2", "Mug", "5", "0", "cat0"},
        {"1", "Vase", "9", "0", "cat1"}, {"1", "Bowl", "4", "0", "cat2"},
        {"2", "Mug", "5", "0", "cat0"},  {"3", "Cup", "1", "0", "cat1"},
    };
    EXPECT_EQ(collidingItems(items), QStringList({"1"}));
}

TEST(PriceBook, HoldsEachLineOnceAndOnlyData) {
    settings::Settings settings;
    settings::applyFactoryDefaults(settings);
    // Both items have number 7, so only the first may appear. Its amounts 9,5 and 1e2 must come
    // out as the plain PHP numbers 9.5 and 100, and its text with quote and backslash escaped but
    // the markup as typed.
    const QList<PricedItem> items = {
        {"7", "It's \\ a <b>mug</b>", "9,5", "1e2", "cat0"},
        {"7", "Later line", "1", "0", "cat1"},
    };
    const QString book = QString::fromUtf8(scripts::priceBook(readMoneyRules(settings), items, {}));
    EXPECT_TRUE(book.startsWith(QStringLiteral("<?php\n")));
    EXPECT_TRUE(book.contains(QStringLiteral("'7' => ['d' => 'It\\'s \\\\ a <b>mug</b>', 'c' => "
                                             "9.5, 's' => 100],")))
        << qPrintable(book);
    EXPECT_FALSE(book.contains(QStringLiteral("Later line")));
    EXPECT_FALSE(book.contains(QStringLiteral("?>")));
}

// A run writes its books from groups of lines, each rendered once for all
// its books: each book reads as the book of the groups' lines in one list,
// whatever the memo holds from the books before it, an item number two
// groups share included (the first group's line stands).
TEST(PriceBook, ABookOfGroupsReadsAsTheBookOfTheirLines) {
    settings::Settings settings;
    settings::applyFactoryDefaults(settings);
    const MoneyRules money = readMoneyRules(settings);
    const QList<PricedItem> hats = {{"1", "Hat", "2.50", "0", "cat0"},
                                    {"2", "Cap", "4", "0", "cat0"}};
    const QList<PricedItem> newHats = {{"1", "Hat", "2.75", "0", "cat0"},
                                       {"2", "Cap", "4", "0", "cat0"}};
    const QList<PricedItem> socks = {{"10", "Sock", "1", "0.5", "cat1"}};
    const QList<PricedItem> clash = {{"2", "Mug", "7", "0", "cat2"},
                                     {"11", "Bowl", "3", "0", "cat2"}};
    using Groups = QList<scripts::LineGroup>;
    const struct {
        const char* what;
        // True only where no two groups of one book share an item number: hats and socks hold 1, 2
        // and 10, while hats and clash both hold 2.
        bool disjoint;
        // The books one run writes, one after another.
        std::vector<Groups> books;
        QList<PricedItem> earlier;
    } cases[] = {
        {"categories swapped one by one",
         true,
         {Groups{{"old 0", hats}, {"old 1", socks}}, Groups{{"new 0", newHats}, {"old 1", socks}},
          Groups{{"new 0", newHats}, {"old 1", socks}}},
         hats},
        {"an item number two categories share",
         false,
         {Groups{{"old 0", hats}, {"old 2", clash}}, Groups{{"old 2", clash}, {"old 0", hats}},
          Groups{{"new 0", newHats}, {"old 2", clash}}},
         hats},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One memo serves all books of a case, so the later books meet what the earlier ones left
        // in it. In the first case the third book repeats the second's groups exactly.
        scripts::PriceBookMemo memo;
        memo.disjoint = c.disjoint;
        for (std::size_t b = 0; b < c.books.size(); ++b) {
            // Joined in group order, as that decides a shared number: item 2 is the Cap in the
            // second case's first book and the Mug in its next.
            QList<PricedItem> lines;
            for (const scripts::LineGroup& group : c.books[b])
                lines += group.lines;
            EXPECT_EQ(scripts::priceBook(money, c.books[b], QString(), c.earlier, {}, &memo),
                      scripts::priceBook(money, lines, QString(), c.earlier))
                << "book " << b;
            EXPECT_EQ(scripts::aspPriceBook(money, c.books[b], c.earlier, &memo, {}),
                      scripts::aspPriceBook(money, lines, c.earlier))
                << "book " << b;
        }
    }
}

} // namespace
} // namespace merxly::site::rules
