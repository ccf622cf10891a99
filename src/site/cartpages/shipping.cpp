#include "site/cartpages/shipping.h"

#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "site/escape/escape.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

using merxly::settings::Settings;

namespace merxly::site::cartpages {
namespace {

const QString kCarriageReturn = QStringLiteral("\r");

QString measure(ShippingMode mode) {
    return mode == ShippingMode::BySubtotal ? QStringLiteral("SubTotals")
                                            : QStringLiteral("TotalProducts");
}

using TierCosts = std::array<QString, kTierCount>;

// A paid method's cost in each tier; pick-up's stored cost is 999.
TierCosts tierCosts(const ShippingSettings& s, int method) {
    if (method == ZeroShip)
        return {QStringLiteral("999"), QStringLiteral("999"), QStringLiteral("999"),
                QStringLiteral("999")};
    TierCosts costs;
    for (int t = 0; t < kTierCount; ++t)
        costs[std::size_t(t)] = s.tierCosts[std::size_t(t)][std::size_t(method)];
    return costs;
}

// What each ladder of tier tests is filled with: the value the tiers
// measure, their bounds and costs, and how many tiers the script knows (the
// last has no upper bound, as the shipping table shows it, "and above", and
// the server counts it).
Fill tierLadder(const ShippingSettings& s, const TierCosts& costs) {
    const int tiers = s.tiers();
    return {.texts = {{QStringLiteral("bound0"), s.bounds[0]},
                      {QStringLiteral("bound1"), s.bounds[1]},
                      {QStringLiteral("bound2"), s.bounds[2]},
                      {QStringLiteral("cost0"), costs[0]},
                      {QStringLiteral("cost1"), costs[1]},
                      {QStringLiteral("cost2"), costs[2]},
                      {QStringLiteral("cost3"), costs[3]}},
            .flags = {{QStringLiteral("oneTier"), tiers == 1},
                      {QStringLiteral("overOne"), tiers > 1},
                      {QStringLiteral("twoTiers"), tiers == 2},
                      {QStringLiteral("overTwo"), tiers > 2},
                      {QStringLiteral("threeTiers"), tiers == 3},
                      {QStringLiteral("fourTiers"), tiers == 4}},
            .fragments = {{QStringLiteral("measure"), generated(measure(s.mode()))}}};
}

// The default method's cost for the cart's tier; SetShip() marks the cost
// found as it sets it.
QString tierFallback(const ShippingSettings& s, bool select) {
    const int f = s.defaultMethod();
    Fill ladder = tierLadder(s, tierCosts(s, f));
    ladder.texts.insert(QStringLiteral("method"), rules::shippingMethodValue(f));
    ladder.flags.insert(QStringLiteral("select"), select);
    return fill(QStringLiteral("cartpages/ship-fallback-tiers.js"), ladder).text();
}

// The checks of SetShip (selecting the method's entry) or SetShip2. A
// stored cost that names a method makes it the cart's choice, so the order
// form posts the method the page shows.
QString checks(const ShippingSettings& s, bool select) {
    const ShippingMode mode = s.mode();
    QString text;
    int index = 0;
    // The page already shows that cost: the choice is stored without
    // loading the page again, and only with lines to ship (an emptied cart
    // stays without a cookie).
    const auto action = [&](int idx, int method) {
        const Fragment selected =
            select ? fill(QStringLiteral("cartpages/ship-check-select.js"),
                          {.texts = {{QStringLiteral("index"), QString::number(idx)}}})
                   : Fragment();
        return fill(QStringLiteral("cartpages/ship-check-action.js"),
                    {.texts = {{QStringLiteral("method"), rules::shippingMethodValue(method)}},
                     .fragments = {{QStringLiteral("select"), selected}}});
    };
    if (mode == ShippingMode::Flat) {
        for (int m = 0; m < kMethodCount; ++m) {
            if (!s.offered[std::size_t(m)])
                continue;
            text += fill(QStringLiteral("cartpages/ship-check-flat.js"),
                         {.texts = {{QStringLiteral("cost"), m == ZeroShip
                                                                 ? QStringLiteral("999")
                                                                 : s.flatCosts[std::size_t(m)]}},
                          .fragments = {{QStringLiteral("action"), action(index, m)}}})
                        .text();
            ++index;
        }
        const int f = s.defaultMethod();
        if (f >= 0)
            text += fill(QStringLiteral("cartpages/ship-fallback-flat.js"),
                         {.texts = {{QStringLiteral("cost"), s.flatCosts[std::size_t(f)]},
                                    {QStringLiteral("method"), rules::shippingMethodValue(f)}},
                          .flags = {{QStringLiteral("select"), select},
                                    {QStringLiteral("notSelect"), !select}}})
                        .text();
        return text;
    }
    if (mode == ShippingMode::None)
        return text;
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        // The tests differ by method in their blanks only.
        Fill ladder = tierLadder(s, tierCosts(s, m));
        ladder.flags.insert({{QStringLiteral("ground"), m == Ground},
                             {QStringLiteral("secondDay"), m == SecondDay},
                             {QStringLiteral("overnight"), m == Overnight},
                             {QStringLiteral("pickUp"), m == ZeroShip}});
        ladder.fragments.insert(QStringLiteral("action"), action(index, m));
        text += fill(QStringLiteral("cartpages/ship-check-tiers.js"), ladder).text();
        ++index;
    }
    if (s.defaultMethod() >= 0)
        text += tierFallback(s, select);
    return text;
}

// ShipCost()'s lines: the cost of each offered method's entry, for the
// cart's tier where the costs are by tier.
QString addShipLines(const ShippingSettings& s) {
    const ShippingMode mode = s.mode();
    if (mode == ShippingMode::None)
        return {};
    Fragment text;
    int index = 0;
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        const QString entry = QString::number(index++);
        if (m == ZeroShip) {
            text += fill(QStringLiteral("cartpages/ship-cost-pick-up.js"),
                         {.texts = {{QStringLiteral("index"), entry}}});
        } else if (mode == ShippingMode::Flat) {
            text += fill(QStringLiteral("cartpages/ship-cost-flat.js"),
                         {.texts = {{QStringLiteral("index"), entry},
                                    {QStringLiteral("cost"), s.flatCosts[std::size_t(m)]}}});
        } else {
            Fill ladder = tierLadder(s, tierCosts(s, m));
            ladder.texts.insert(QStringLiteral("index"), entry);
            ladder.flags.insert(QStringLiteral("notGround"), m != Ground);
            text += fill(QStringLiteral("cartpages/ship-cost-tiers.js"), ladder);
        }
    }
    return text.text();
}

// The tier rows of the table stand by their own bounds, unlike the script.
bool tierRow(const ShippingSettings& s, int tier) {
    const QString& own = s.bounds[std::size_t(tier)];
    if (own.isEmpty())
        return false;
    return tier == 0 ||
           rules::leadingValue(s.bounds[std::size_t(tier - 1)]) < rules::leadingValue(own);
}

QString rangeText(const ShippingSettings& s, int tier) {
    bool laterBound = false;
    for (int k = tier + 1; k < kTierCount; ++k)
        laterBound = laterBound || !s.bounds[std::size_t(k)].isEmpty();
    const QString tail = laterBound ? QStringLiteral(" - ") + s.bounds[std::size_t(tier)]
                                    : QStringLiteral(" and above");
    if (tier == 0)
        return QStringLiteral("0 ") + tail;
    const QString lower = QString::number(rules::leadingValue(s.bounds[std::size_t(tier - 1)]) + 1);
    return tier == kTierCount - 1 ? lower + QStringLiteral(" and above ") : lower + tail;
}

// The select "Ship_cost" of the offered methods.
Fragment shipSelect(const ShippingSettings& s) {
    Fragment options;
    for (int m = 0; m < kMethodCount; ++m) {
        if (s.offered[std::size_t(m)])
            options += fill(QStringLiteral("cartpages/shipping-option.html"),
                            {.texts = {{QStringLiteral("value"), rules::shippingMethodValue(m)},
                                       {QStringLiteral("label"), s.labels[std::size_t(m)]}}});
    }
    return fill(QStringLiteral("cartpages/shipping-select.html"),
                {.fragments = {{QStringLiteral("options"), options}}});
}

// The table of flat costs, one row per offered method.
Fragment flatTable(const ShippingSettings& s) {
    Fragment rows;
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        rows +=
            fill(QStringLiteral("cartpages/shipping-flat-row.html"),
                 {.texts = {{QStringLiteral("label"), s.labels[std::size_t(m)]},
                            {QStringLiteral("currency"), s.dollars},
                            {QStringLiteral("amount"),
                             m == ZeroShip ? QStringLiteral("0") : s.flatCosts[std::size_t(m)]}}});
    }
    return fill(
        QStringLiteral("cartpages/shipping-flat.html"),
        {.texts = {{QStringLiteral("type"), s.captionType},
                   {QStringLiteral("cost"), s.captionCost},
                   {QStringLiteral("caption"), s.captionSelect}},
         .fragments = {{QStringLiteral("rows"), rows}, {QStringLiteral("select"), shipSelect(s)}}});
}

// The table of the tiers' costs: a column per paid method, a row per tier.
Fragment tierTable(const ShippingSettings& s) {
    const auto cell = [](const QString& text) {
        return fill(QStringLiteral("cartpages/shipping-cell.html"),
                    {.texts = {{QStringLiteral("text"), text}}});
    };
    Fragment heads;
    int columns = 1;
    for (int m = Ground; m <= Overnight; ++m) {
        if (s.offered[std::size_t(m)]) {
            heads += cell(s.labels[std::size_t(m)]);
            ++columns;
        }
    }
    Fragment rows;
    for (int t = 0; t < kTierCount; ++t) {
        if (!tierRow(s, t))
            continue;
        Fragment cells;
        for (int m = Ground; m <= Overnight; ++m) {
            if (s.offered[std::size_t(m)])
                cells += cell(s.dollars + s.tierCosts[std::size_t(t)][std::size_t(m)]);
        }
        rows += fill(QStringLiteral("cartpages/shipping-tier-row.html"),
                     {.texts = {{QStringLiteral("range"), rangeText(s, t)}},
                      .fragments = {{QStringLiteral("cells"), cells}}});
    }
    return fill(QStringLiteral("cartpages/shipping-tiers.html"),
                {.texts = {{QStringLiteral("caption"), s.captionQuantity},
                           {QStringLiteral("columns"), QString::number(columns)},
                           {QStringLiteral("selectCaption"), s.captionSelect}},
                 .fragments = {{QStringLiteral("heads"), heads},
                               {QStringLiteral("rows"), rows},
                               {QStringLiteral("select"), shipSelect(s)}}});
}

// The method the shopper chose (X4) keeps being the choice, priced for the
// cart's tier as it stands now. A cart with no choice yet takes the first
// paid method of its tier, as after a quantity change, not the pick-up its
// fresh cookie holds (nor pick-up for a paid method that costs 0 in the
// tier). The cost checks that follow serve carts stored without a method.
Fragment chosenFirst(const ShippingSettings& s, bool select) {
    if (s.mode() == ShippingMode::None)
        return generated(checks(s, select));
    // A shop whose only method is pick-up: a cart whose stored cost names
    // nothing takes it, as a shop with paid methods gives the first of them.
    int pickUpIndex = 0;
    for (int m = 0; m < ZeroShip; ++m)
        pickUpIndex += s.offered[std::size_t(m)] ? 1 : 0;
    const bool pickUpOnly = s.defaultMethod() < 0 && s.offered[ZeroShip];
    // The order form holds the store back: its one write of the cart would
    // come after the form was shown.
    const bool heldStore = !select && s.mode() == ShippingMode::BySubtotal;
    return fill(QStringLiteral("cartpages/ship-chosen-first.js"),
                {.texts = {{QStringLiteral("pickUpIndex"), QString::number(pickUpIndex)},
                           {QStringLiteral("pickUp"), rules::shippingMethodValue(ZeroShip)}},
                 .flags = {{QStringLiteral("pickUpOnly"), pickUpOnly},
                           {QStringLiteral("selecting"), select},
                           {QStringLiteral("heldStore"), heldStore}},
                 .fragments = {
                     {QStringLiteral("select"),
                      select ? fill(QStringLiteral("cartpages/select-chosen.js")) : Fragment()},
                     {QStringLiteral("pickUpReset"),
                      s.defaultMethod() >= 0 && s.offered[ZeroShip]
                          ? fill(QStringLiteral("cartpages/chosen-pick-up-reset.js"))
                          : Fragment()},
                     {QStringLiteral("checks"), generated(checks(s, select))},
                 }});
}

// ShipChosen(), the entry of the method the cart holds in X4 (-1 for none
// the rules offer), and ShipCost(selected), which puts that entry's cost for
// the cart's tier into ShipTotal.
Fragment chosenHelpers(const ShippingSettings& s) {
    if (s.mode() == ShippingMode::None)
        return {};
    Fragment entries;
    int index = 0;
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        entries += fill(QStringLiteral("cartpages/ship-chosen-entry.js"),
                        {.texts = {{QStringLiteral("method"), rules::shippingMethodValue(m)},
                                   {QStringLiteral("index"), QString::number(index)}}});
        ++index;
    }
    return fill(QStringLiteral("cartpages/ship-chosen.js"),
                {.fragments = {{QStringLiteral("entries"), entries},
                               {QStringLiteral("costs"), generated(addShipLines(s))}}});
}

} // namespace

ShippingSettings readShippingSettings(const Settings& settings) {
    namespace sc = keys::shoppingcart;
    const rules::MoneyRules money = rules::readMoneyRules(settings);
    ShippingSettings s;
    static_cast<rules::ShippingRules&>(s) = money.shipping;
    s.captionType = settings.get(sc::TextShipType);
    s.captionCost = settings.get(sc::TextShipCost);
    s.captionQuantity = settings.get(sc::TextShipQuantity);
    s.captionSelect = settings.get(sc::TextShipSelect);
    s.dollars = settings.get(keys::prefs::dollars);
    s.salesExempt = money.tax.salesExempt;
    s.salesExemptOnLoad = money.tax.salesExemptOnLoad;
    return s;
}

QString CreateShipOptions(const ShippingSettings& s) {
    // A mode that offers no method ships nothing: no table of costs and no
    // choice to show.
    const bool anyMethod = std::any_of(s.offered.begin(), s.offered.end(), std::identity());
    if ((s.flat || s.byCount || s.bySubtotal) && !anyMethod)
        return {};
    if (s.flat)
        return flatTable(s).text();
    if (s.byCount || s.bySubtotal)
        return tierTable(s).text();
    if (s.perItem)
        return escape::html(s.captionSelect) + kCarriageReturn;
    return {};
}

// A correction is stored, and the page loaded again, only when it made the
// stored cart differ (ShipStore): otherwise the next load would correct
// again. A quantity change stores the cart and loads the page itself.
QString JSShipping(const ShippingSettings& s) {
    return fill(QStringLiteral("cartpages/shipping-functions.js"),
                {.fragments =
                     {
                         {QStringLiteral("addShip"), generated(addShipLines(s))},
                         {QStringLiteral("regionOnLoad"),
                          s.salesExempt.isEmpty()
                              ? Fragment()
                              : generated(s.salesExemptOnLoad + kCarriageReturn)},
                         {QStringLiteral("setShip"), chosenFirst(s, true)},
                         {QStringLiteral("setShip2"), chosenFirst(s, false)},
                         {QStringLiteral("chosenHelpers"), chosenHelpers(s)},
                     }})
        .text();
}

} // namespace merxly::site::cartpages
