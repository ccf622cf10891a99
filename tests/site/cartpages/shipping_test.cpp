/*
 * Checks the two texts that the shipping settings turn into: the table of methods from
 * CreateShipOptions and the JavaScript from JSShipping. Each test starts from the factory
 * settings, overrides the fields its case is about and searches the generated text for exact
 * fragments. Spaces and line ends inside those fragments count, so a harmless-looking change of
 * layout in the generators fails here.
 */
#include "site/cartpages/shipping.h"

#include "settings/factory_defaults.h"
#include "support/qt_stream.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using merxly::settings::factorySettings;

namespace merxly::site::cartpages {
namespace {

ShippingSettings withBounds(std::array<QString, 4> bounds) {
    ShippingSettings s = readShippingSettings(factorySettings());
    s.bounds = bounds;
    return s;
}

// Gives tier t and method m the cost (t + 1) * 10 + m + 1, so the first tier costs 11, 12, 13 and
// the last 41, 42, 43. A figure found in the output therefore tells which tier and method it came
// from.
ShippingSettings tiers(bool bySubtotal, std::array<bool, 4> offered) {
    ShippingSettings s = withBounds({"5", "10", "20", "30"});
    s.byCount = !bySubtotal;
    s.bySubtotal = bySubtotal;
    s.offered = offered;
    for (int t = 0; t < 4; ++t)
        for (int m = 0; m < 3; ++m)
            s.tierCosts[std::size_t(t)][std::size_t(m)] = QString::number((t + 1) * 10 + m + 1);
    return s;
}

// Counting stops at the first bound that does not exceed the one before it: 5, 10, 8, 30 gives 2,
// and the 30 after the break is not counted. Equal bounds break the rise too. An empty first bound
// still lets 10 rise above it.
TEST(ShippingTiersTest, TheScriptKnowsTiersWhileTheBoundsRiseStrictly) {
    const struct {
        std::array<QString, 4> bounds;
        int tiers;
    } cases[] = {
        {{"5", "10", "20", "30"}, 4},  {{"5", "10", "8", "30"}, 2},  {{"5", "5", "20", "30"}, 1},
        {{"50", "10", "20", "30"}, 1}, {{"5", "10", "10", "30"}, 2}, {{"5", "10", "", ""}, 2},
        {{"5", "10", "20", "20"}, 3},  {{"", "10", "", ""}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withBounds(c.bounds).tiers(), c.tiers)
            << c.bounds[0] << c.bounds[1] << c.bounds[2] << c.bounds[3];
}

// A row starts one above the bound before it, so 5 then 10 gives "6 - 10". An empty next bound
// leaves a row open-ended, while a typed 0 does not. With 5, 3, 20 the row for 3 is dropped, yet
// the next one starts at 4.
TEST(ShipOptionsTest, TheTierTableShowsARowPerBoundAndNamesTheRanges) {
    const struct {
        std::array<QString, 4> bounds;
        QStringList ranges;
    } cases[] = {
        {{"5", "10", "20", "30"},
         {"<tr><td>0  - 5</td>", "<tr><td>6 - 10</td>", "<tr><td>11 - 20</td>",
          "<tr><td>21 and above </td>"}},
        {{"5", "10", "", ""}, {"<tr><td>0  - 5</td>", "<tr><td>6 and above</td>"}},
        {{"5", "10", "0", "0"}, {"<tr><td>0  - 5</td>", "<tr><td>6 - 10</td>"}},
        {{"5", "3", "20", ""}, {"<tr><td>0  - 5</td>", "<tr><td>4 and above</td>"}},
        {{"", "10", "", ""}, {"<tr><td>1 and above</td>"}},
    };
    for (const auto& c : cases) {
        ShippingSettings s = tiers(false, {true, false, false, false});
        s.bounds = c.bounds;
        const QString table = CreateShipOptions(s);
        // Takes only first cells holding a dash or the word "above"; excluding "<" keeps a match
        // inside one cell.
        static const QRegularExpression range(QStringLiteral("<tr><td>[^<]*(?:-|above)[^<]*</td>"));
        QStringList found;
        for (auto it = range.globalMatch(table); it.hasNext();)
            found.append(it.next().captured(0));
        EXPECT_EQ(found, c.ranges) << table;
    }
}

TEST(ShipOptionsTest, ChoosesTheLayoutByModeAndListsTheOfferedMethodsInOrder) {
    ShippingSettings none = readShippingSettings(factorySettings());
    EXPECT_EQ(CreateShipOptions(none), QString());
    none.perItem = true;
    none.captionSelect = "Pick <one>";
    EXPECT_EQ(CreateShipOptions(none), "Pick &lt;one&gt;\r");

    ShippingSettings flat = readShippingSettings(factorySettings());
    flat.flat = true;
    // Both modes are on here, and the flat table is the one expected.
    flat.byCount = true;
    flat.offered = {false, true, true, true};
    flat.flatCosts = {"1", "7&8", "9"};
    flat.dollars = "$";
    const QString table = CreateShipOptions(flat);
    EXPECT_TRUE(table.startsWith("<table  class=\"COshipTable\" align=center>")) << table;
    EXPECT_TRUE(table.contains("<td>$7&amp;8</td>")) << table;
    EXPECT_TRUE(table.contains("<tr><td>No shipping, I will pick it up</td><td>$0</td></tr>"));
    // A missing option gives -1, which would pass the order comparison alone, hence the check that
    // twoday is at least 0.
    const qsizetype twoday = table.indexOf("<option value=\"twoday\">");
    const qsizetype overnight = table.indexOf("<option value=\"overnight\">");
    const qsizetype zero = table.indexOf("<option value=\"zeroship\">");
    EXPECT_FALSE(table.contains("\"ground\""));
    EXPECT_TRUE(twoday >= 0 && twoday < overnight && overnight < zero) << table;

    // Ground is withheld, so the first tier shows 12 and 13 without its 11. The colspan of 3 below
    // is the range column plus the two offered methods.
    ShippingSettings bySubtotal = tiers(true, {false, true, true, false});
    bySubtotal.dollars = "£";
    const QString tierTable = CreateShipOptions(bySubtotal);
    EXPECT_TRUE(tierTable.contains("<tr><td>0  - 5</td><td>&#163;12</td><td>&#163;13</td></tr>"))
        << tierTable;
    EXPECT_TRUE(tierTable.contains("<tr><td colspan=\"3\"><br>")) << tierTable;

    // A mode that offers no method has nothing to show or choose.
    for (ShippingSettings unoffered : {flat, bySubtotal}) {
        unoffered.offered = {false, false, false, false};
        EXPECT_EQ(CreateShipOptions(unoffered), QString());
    }
}

TEST(ShippingScriptTest, AddShipIndexesTheOfferedMethodsAndKeepsTheCouponField) {
    ShippingSettings s = readShippingSettings(factorySettings());
    s.flat = true;
    s.offered = {true, true, true, true};
    s.flatCosts = {"5", "10", "20"};
    const QString script = JSShipping(s);
    for (const char* line :
         {"  if (selected==0){ShipTotal =5 ;}", "  if (selected==1){ShipTotal =10 ;}",
          "  if (selected==2){ShipTotal =20 ;}", "  if (selected==3){ShipTotal = 999 ;}"})
        EXPECT_TRUE(script.contains(QLatin1String(line) + u'\r')) << line;
    // Cuts the script before SetShip, so that the check for X3 looks at AddShip alone.
    const QString addShip = script.left(script.indexOf("function SetShip("));
    EXPECT_TRUE(addShip.contains("X4 = document.form77.Ship_cost.value;"));
    EXPECT_FALSE(addShip.contains("X3")) << addShip;
}

// An empty amount written as it stands would leave "ShipTotal = ;", a syntax error that keeps the
// browser from running the whole script block. With one bound filled there is a single tier, whose
// condition becomes plain true.
TEST(ShippingScriptTest, EmptyOrGarbledAmountsBecomeNumbers) {
    ShippingSettings s = tiers(false, {true, false, false, false});
    s.bounds = {"5", "", "", ""};
    s.tierCosts[0][0] = "";
    s.flatCosts = {"abc", "", ""};
    const QString script = JSShipping(s);
    EXPECT_TRUE(script.contains("     if (true){ShipTotal =0 ;}")) << script;
    EXPECT_FALSE(script.contains("ShipTotal = ;"));
    EXPECT_FALSE(script.contains("== &&"));
    s.byCount = false;
    s.flat = true;
    EXPECT_TRUE(JSShipping(s).contains("  if (ShipTotal==0)"));
}

TEST(ShippingScriptTest, FallbacksStoreTheDefaultMethodThroughTheChangeCheck) {
    // The fallback is the first offered method. Without ground that is twoday, costing 2 from the
    // flat costs, or 12 from the first tier.
    const struct {
        bool flat;
        std::array<bool, 4> offered;
        QString setShip2Fallback;
    } cases[] = {
        {true,
         {false, true, true, true},
         "if (shipfound==0){ShipTotal =2; X4 = \"twoday\"; ShipStore();}"},
        {false, {false, true, false, false}, "     if (TotalProducts <= 5){ShipTotal =12 }"},
        // Pick-up alone: a cart whose stored cost names nothing takes it.
        {true,
         {false, false, false, true},
         "if (shipfound==0){ShipTotal = 999; shipfound=1; X4 = \"zeroship\"; ShipStore();}"},
    };
    for (const auto& c : cases) {
        ShippingSettings s = tiers(false, c.offered);
        s.flat = c.flat;
        s.flatCosts = {"1", "2", "3"};
        const QString script = JSShipping(s);
        const QString setShip2 = script.mid(script.indexOf("function SetShip2("));
        if (c.setShip2Fallback.isEmpty())
            EXPECT_FALSE(setShip2.contains("shipfound==0")) << setShip2;
        else
            EXPECT_TRUE(setShip2.contains(c.setShip2Fallback)) << setShip2;
        // Nothing reloads but through the check that the cart changed.
        EXPECT_EQ(script.count("cartReload()"), 2) << script;
    }
}

} // namespace
} // namespace merxly::site::cartpages
