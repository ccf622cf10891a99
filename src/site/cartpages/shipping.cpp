#include "site/cartpages/shipping.h"

#include "settings/keys/money.h"
#include "site/escape/escape.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>

using merxly::settings::Settings;

namespace merxly::site::cartpages {
namespace {

const QString kCr = QStringLiteral("\r");

using escape::jsNumber;

// A fragment of the shipping table.
QString shippingFragment(const QString& name, const QMap<QString, QString>& values = {}) {
    return site::fragment(QStringLiteral("cartpages/") + name, values);
}

QString bound(const ShippingSettings& s, int tier) {
    return jsNumber(s.bounds[std::size_t(tier)]);
}

QString tierCost(const ShippingSettings& s, int tier, int method) {
    return jsNumber(s.tierCosts[std::size_t(tier)][std::size_t(method)]);
}

QString measure(ShippingMode mode) {
    return mode == ShippingMode::BySubtotal ? QStringLiteral("SubTotals")
                                            : QStringLiteral("TotalProducts");
}

// The tests of one method's tiers on the stored cost, as SetShip and
// SetShip2 share them; `action` follows each condition.
QString tierChecks(const ShippingSettings& s, const QString& v, int method, const QString& cost,
                   int tier, bool last) {
    // The openings differ by method in their blanks only.
    static const char* const openings[kMethodCount][kTierCount] = {
        {"if (V <=", "if (V >", "if (V > ", "if (V>"},
        {"if (V <=", "if (V> ", "if (V>", "if (V>"},
        {"if (V<=", "if (V> ", "if (V> ", "if (V> "},
        {"if (V <=", "if (V>", "if (V>", "if (V>"},
    };
    QString open = QLatin1String(openings[method][tier]);
    open.replace(u'V', v);
    // The last tier the script knows has no upper bound, as the shipping
    // table shows it ("and above") and the server counts it.
    if (last && tier > 0)
        return open + bound(s, tier - 1) + QStringLiteral(" && ShipTotal==") + cost + u')';
    if (last)
        return QStringLiteral("if (ShipTotal ==") + cost + u')';
    switch (tier) {
    case 0:
        return open + bound(s, 0) + QStringLiteral(" && ShipTotal ==") + cost + u')';
    case 1:
        return open + bound(s, 0) + QStringLiteral("&& ") + v + QStringLiteral("<=") + bound(s, 1) +
               QStringLiteral(" && ShipTotal==") + cost + u')';
    case 2:
        return open + bound(s, 1) + QStringLiteral("&& ") + v + QStringLiteral("<=") + bound(s, 2) +
               QStringLiteral(" && ShipTotal==") + cost + u')';
    default:
        return open + bound(s, 2) + QStringLiteral(" && ShipTotal==") + cost + u')';
    }
}

QString methodCost(const ShippingSettings& s, int tier, int method) {
    return method == ZeroShip ? QStringLiteral("999") : tierCost(s, tier, method);
}

// The default method's cost for the cart's tier; `end` closes each line.
QString tierFallback(const ShippingSettings& s, const QString& v, const QString& end) {
    const int f = s.defaultMethod();
    const int tiers = s.tiers();
    QString text = QStringLiteral("if (shipfound==0){") + kCr;
    const auto lastTier = [&](int t) -> QString {
        return QStringLiteral("     if (") +
               (t == 0 ? QStringLiteral("true") : v + QStringLiteral(" > ") + bound(s, t - 1)) +
               QStringLiteral("){ShipTotal =") + tierCost(s, t, f) + end + kCr;
    };
    if (tiers == 1)
        text += lastTier(0);
    else
        text += QStringLiteral("     if (") + v + QStringLiteral(" <= ") + bound(s, 0) +
                QStringLiteral("){ShipTotal =") + tierCost(s, 0, f) + end + kCr;
    if (tiers == 2)
        text += lastTier(1);
    else if (tiers > 2)
        text += QStringLiteral("     if (") + v + QStringLiteral(" <= ") + bound(s, 1) +
                QStringLiteral("&& ") + v + QStringLiteral(" >") + bound(s, 0) +
                QStringLiteral("){ShipTotal =") + tierCost(s, 1, f) + end + kCr;
    if (tiers == 3)
        text += lastTier(2);
    else if (tiers > 3)
        text += QStringLiteral("     if (") + v + QStringLiteral(" <= ") + bound(s, 2) +
                QStringLiteral("&& ") + v + QStringLiteral(" >") + bound(s, 1) +
                QStringLiteral("){ShipTotal =") + tierCost(s, 2, f) + end + kCr;
    if (tiers > 3)
        text += QStringLiteral("     if (") + v + QStringLiteral(" > ") + bound(s, 2) +
                QStringLiteral("){ShipTotal =") + tierCost(s, 3, f) + end + kCr;
    return text + QStringLiteral("     X4 = \"") + rules::shippingMethodValue(f) +
           QStringLiteral("\"; ShipStore();}") + kCr;
}

// A shop whose only method is pick-up: a cart whose stored cost names
// nothing takes it, as a shop with paid methods gives the first of them.
QString pickUpFallback(const ShippingSettings& s, bool select) {
    if (s.defaultMethod() >= 0 || !s.offered[ZeroShip])
        return {};
    int index = 0;
    for (int m = 0; m < ZeroShip; ++m)
        index += s.offered[std::size_t(m)] ? 1 : 0;
    return QStringLiteral("if (shipfound==0){ShipTotal = 999; shipfound=1;") +
           (select ? QStringLiteral(" document.form77.Ship_cost.options.selectedIndex=") +
                         QString::number(index) + u';'
                   : QString()) +
           QStringLiteral(" X4 = \"") + rules::shippingMethodValue(ZeroShip) +
           QStringLiteral("\"; ShipStore();}") + kCr;
}

// The checks of SetShip (selecting the method's entry) or SetShip2. A
// stored cost that names a method makes it the cart's choice, so the order
// form posts the method the page shows.
QString checks(const ShippingSettings& s, bool select) {
    const ShippingMode mode = s.mode();
    QString text;
    int index = 0;
    const auto action = [&](int idx, int method) -> QString {
        // The page already shows that cost: the choice is stored without
        // loading the page again, and only with lines to ship (an emptied
        // cart stays without a cookie).
        const QString chosen =
            QStringLiteral("if (X4 != \"") + rules::shippingMethodValue(method) +
            QStringLiteral("\") { X4 = \"") + rules::shippingMethodValue(method) +
            QStringLiteral("\"; if (!ShipStoreHeld && TotalQuant > 0) WriteCookie(); }}");
        if (select)
            return QStringLiteral("{document.form77.Ship_cost.options.selectedIndex=") +
                   QString::number(idx) + QStringLiteral(" ;shipfound=1;") + chosen;
        return QStringLiteral("{shipfound=1;") + chosen;
    };
    if (mode == ShippingMode::Flat) {
        for (int m = 0; m < kMethodCount; ++m) {
            if (!s.offered[std::size_t(m)])
                continue;
            const QString cost =
                m == ZeroShip ? QStringLiteral("999") : jsNumber(s.flatCosts[std::size_t(m)]);
            text += QStringLiteral("  if (ShipTotal==") + cost + u')' + action(index, m) + kCr;
            ++index;
        }
        const int f = s.defaultMethod();
        if (f >= 0) {
            text += QStringLiteral("if (shipfound==0){ShipTotal =") +
                    jsNumber(s.flatCosts[std::size_t(f)]) +
                    (select ? QStringLiteral(";shipfound=1;") : QStringLiteral("; ")) +
                    QStringLiteral("X4 = \"") + rules::shippingMethodValue(f) +
                    QStringLiteral("\"; ShipStore();}") + kCr;
        }
        return text + pickUpFallback(s, select);
    }
    if (mode == ShippingMode::None)
        return text;
    const QString v = measure(mode);
    const int tiers = s.tiers();
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        for (int t = 0; t < tiers; ++t)
            text += tierChecks(s, v, m, methodCost(s, t, m), t, t == tiers - 1) + action(index, m) +
                    kCr;
        ++index;
    }
    if (s.defaultMethod() >= 0)
        text +=
            tierFallback(s, v, select ? QStringLiteral(" ;shipfound=1;}") : QStringLiteral(" }"));
    text += pickUpFallback(s, select);
    if (!select && mode == ShippingMode::BySubtotal)
        text += QStringLiteral("   WriteCookie();") + kCr;
    return text;
}

QString addShipLines(const ShippingSettings& s) {
    const ShippingMode mode = s.mode();
    QString text;
    int index = 0;
    const int tiers = s.tiers();
    const QString v = measure(mode);
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)] || mode == ShippingMode::None)
            continue;
        const QString opening =
            QStringLiteral("  if (selected==") + QString::number(index) + QStringLiteral("){");
        ++index;
        if (m == ZeroShip) {
            text += opening + QStringLiteral("ShipTotal = 999 ;}") + kCr;
            continue;
        }
        if (mode == ShippingMode::Flat) {
            text += opening + QStringLiteral("ShipTotal =") +
                    jsNumber(s.flatCosts[std::size_t(m)]) + QStringLiteral(" ;}") + kCr;
            continue;
        }
        text += opening + kCr;
        const auto assign = [&](int t) -> QString {
            return QStringLiteral("){ShipTotal =") + tierCost(s, t, m) + QStringLiteral(" ;}") +
                   kCr;
        };
        // The last tier the script knows has no upper bound.
        const auto lastTier = [&](int t) -> QString {
            return QStringLiteral("     if (") +
                   (t == 0 ? QStringLiteral("true") : v + QStringLiteral(" > ") + bound(s, t - 1)) +
                   assign(t);
        };
        if (tiers == 1)
            text += lastTier(0);
        else
            text +=
                QStringLiteral("     if (") + v + QStringLiteral(" <= ") + bound(s, 0) + assign(0);
        if (tiers == 2)
            text += lastTier(1);
        else if (tiers > 2)
            text += QStringLiteral("     if (") + v + QStringLiteral(" >") + bound(s, 0) +
                    QStringLiteral(" && ") + v +
                    (m == Ground ? QStringLiteral(" <=") : QStringLiteral(" <= ")) + bound(s, 1) +
                    assign(1);
        if (tiers == 3)
            text += lastTier(2);
        else if (tiers > 3)
            text += QStringLiteral("     if (") + v + QStringLiteral(" >") + bound(s, 1) +
                    QStringLiteral("&& ") + v + QStringLiteral(" <= ") + bound(s, 2) + assign(2);
        if (tiers > 3)
            text +=
                QStringLiteral("     if (") + v + QStringLiteral(" > ") + bound(s, 2) + assign(3);
        text += QStringLiteral(" } ") + kCr;
    }
    return text;
}

// The tier rows of the table stand by their own bounds, unlike the script.
bool tierRow(const ShippingSettings& s, int tier) {
    const QString& own = s.bounds[std::size_t(tier)];
    if (own.isEmpty())
        return false;
    return tier == 0 ||
           rules::leadingValue(s.bounds[std::size_t(tier - 1)]) < rules::leadingValue(own);
}

QString rangeCell(const ShippingSettings& s, int tier) {
    bool laterBound = false;
    for (int k = tier + 1; k < kTierCount; ++k)
        laterBound = laterBound || !s.bounds[std::size_t(k)].isEmpty();
    const QString tail = laterBound ? QStringLiteral(" - ") + s.bounds[std::size_t(tier)]
                                    : QStringLiteral(" and above");
    QString range = QStringLiteral("0 ") + tail;
    if (tier > 0) {
        const QString lower =
            QString::number(rules::leadingValue(s.bounds[std::size_t(tier - 1)]) + 1);
        range = tier == kTierCount - 1 ? lower + QStringLiteral(" and above ") : lower + tail;
    }
    return shippingFragment(QStringLiteral("shipping-range-cell.html"),
                            {{QStringLiteral("range"), range}});
}

QString shipSelect(const ShippingSettings& s) {
    QString text = shippingFragment(QStringLiteral("shipping-select-open.html"));
    for (int m = 0; m < kMethodCount; ++m) {
        if (s.offered[std::size_t(m)])
            text += shippingFragment(QStringLiteral("shipping-option.html"),
                                     {{QStringLiteral("value"), rules::shippingMethodValue(m)},
                                      {QStringLiteral("label"), s.labels[std::size_t(m)]}});
    }
    return text + shippingFragment(QStringLiteral("shipping-select-close.html"));
}

// The method the shopper chose (X4) keeps being the choice, priced for the
// cart's tier as it stands now. A cart with no choice yet takes the first
// paid method of its tier, as after a quantity change, not the pick-up its
// fresh cookie holds (nor pick-up for a paid method that costs 0 in the
// tier). The cost checks that follow serve carts stored without a method.
QString chosenFirst(const ShippingSettings& s, bool select) {
    if (s.mode() == ShippingMode::None)
        return {};
    QString text = QStringLiteral("  var chosen = ShipChosen();") + kCr +
                   QStringLiteral("  if (chosen >= 0) { var shipWas = ShipTotal; ShipCost(chosen); "
                                  "shipfound = 1;");
    if (select)
        text += QStringLiteral(" document.form77.Ship_cost.options.selectedIndex=chosen;");
    text += QStringLiteral(" if (ShipTotal != shipWas) ShipStore(); }") + kCr;
    if (s.defaultMethod() >= 0 && s.offered[ZeroShip])
        text +=
            QStringLiteral("  else if (ShipTotal == 999 || ShipTotal == 0) { ShipTotal = -1; }") +
            kCr;
    return text + QStringLiteral("  if (chosen < 0) {") + kCr;
}

// ShipChosen(), the entry of the method the cart holds in X4 (-1 for none
// the rules offer), and ShipCost(selected), which puts that entry's cost for
// the cart's tier into ShipTotal.
QString chosenHelpers(const ShippingSettings& s) {
    if (s.mode() == ShippingMode::None)
        return {};
    QString text = QStringLiteral("  function ShipChosen(){") + kCr;
    int index = 0;
    for (int m = 0; m < kMethodCount; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        text += QStringLiteral("    if (X4 == \"") + rules::shippingMethodValue(m) +
                QStringLiteral("\") return ") + QString::number(index) + QStringLiteral(";") + kCr;
        ++index;
    }
    text += QStringLiteral("    return -1; }") + kCr;
    return text + QStringLiteral("  function ShipCost(selected){") + kCr + addShipLines(s) +
           QStringLiteral("  }") + kCr;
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
    if (s.flat) {
        QString text = shippingFragment(
            QStringLiteral("shipping-flat-head.html"),
            {{QStringLiteral("type"), s.captionType}, {QStringLiteral("cost"), s.captionCost}});
        for (int m = 0; m < kMethodCount; ++m) {
            if (!s.offered[std::size_t(m)])
                continue;
            text += shippingFragment(
                QStringLiteral("shipping-flat-row.html"),
                {{QStringLiteral("label"), s.labels[std::size_t(m)]},
                 {QStringLiteral("currency"), s.dollars},
                 {QStringLiteral("amount"),
                  m == ZeroShip ? QStringLiteral("0") : s.flatCosts[std::size_t(m)]}});
        }
        text += shippingFragment(QStringLiteral("shipping-flat-select.html"),
                                 {{QStringLiteral("caption"), s.captionSelect}});
        return text + shipSelect(s);
    }
    if (s.byCount || s.bySubtotal) {
        const auto cell = [](const QString& text) {
            return shippingFragment(QStringLiteral("shipping-cell.html"),
                                    {{QStringLiteral("text"), text}});
        };
        const QString rowEnd = shippingFragment(QStringLiteral("shipping-row-end.html"));
        QString text = shippingFragment(QStringLiteral("shipping-tiers-head.html"),
                                        {{QStringLiteral("caption"), s.captionQuantity}});
        int columns = 1;
        for (int m = Ground; m <= Overnight; ++m) {
            if (s.offered[std::size_t(m)]) {
                text += cell(s.labels[std::size_t(m)]);
                ++columns;
            }
        }
        text += rowEnd;
        for (int t = 0; t < kTierCount; ++t) {
            if (!tierRow(s, t))
                continue;
            text += rangeCell(s, t);
            for (int m = Ground; m <= Overnight; ++m) {
                if (s.offered[std::size_t(m)])
                    text += cell(s.dollars + s.tierCosts[std::size_t(t)][std::size_t(m)]);
            }
            text += rowEnd;
        }
        text += shippingFragment(QStringLiteral("shipping-tiers-select.html"),
                                 {{QStringLiteral("columns"), QString::number(columns)},
                                  {QStringLiteral("caption"), s.captionSelect}});
        return text + shipSelect(s);
    }
    if (s.perItem)
        return escape::html(s.captionSelect) + kCr;
    return {};
}

QString JSShipping(const ShippingSettings& s) {
    QString text = QStringLiteral("function AddShip(selected) { ") + kCr + addShipLines(s);
    text += QStringLiteral("X4 = document.form77.Ship_cost.value;   WriteCookie();") + kCr;
    text += QStringLiteral("  window.location.reload();}") + kCr + kCr + kCr + kCr;
    text += QStringLiteral("  function SetShip(){") + kCr +
            QStringLiteral("    var shipfound = 0;") + kCr;
    if (!s.salesExempt.isEmpty())
        text += s.salesExemptOnLoad + kCr;
    const QString close = s.mode() == ShippingMode::None ? QString() : QStringLiteral("  }") + kCr;
    text += chosenFirst(s, true) + checks(s, true) + close + QStringLiteral("  } ") + kCr;
    text += QStringLiteral("  function SetShip2(){") + kCr +
            QStringLiteral("    var shipfound = 0;") + kCr;
    text += chosenFirst(s, false) + checks(s, false) + close + QStringLiteral("  } ") + kCr;
    text += chosenHelpers(s);
    // A correction is stored, and the page loaded again, only when it made
    // the stored cart differ: otherwise the next load would correct again.
    // A quantity change stores the cart and loads the page itself.
    text += QStringLiteral("  var ShipStoreHeld = false;") + kCr;
    text += QStringLiteral("  function ShipStore(){ if (ShipStoreHeld) return; var was = "
                           "getallCookie(); WriteCookie(); if (getallCookie() != was) "
                           "window.location.reload(); }") +
            kCr;
    return text;
}

} // namespace merxly::site::cartpages
