#include "site/scripts/price_book.h"

#include "settings/keys/ordering.h"
#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/coupon_check.h"
#include "site/templates/template_renderer.h"

#include <QSet>

namespace merxly::site::scripts {
namespace {

QString text(const QString& value) {
    return u'\'' + escape::phpString(value) + u'\'';
}

QString number(const QString& value) {
    return escape::jsNumber(value);
}

QString boolean(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString shipping(const rules::ShippingRules& s) {
    const int tiers = s.tiers();
    QString out = QStringLiteral("'shipping' => [\n");
    out += QStringLiteral("  'mode' => '") + rules::shippingModeName(s.mode()) +
           QStringLiteral("',\n");
    out += QStringLiteral("  'perItem' => ") + boolean(s.perItem) + QStringLiteral(",\n");
    out += QStringLiteral("  'default' => ") + number(s.defaultCost) + QStringLiteral(",\n");
    out += QStringLiteral("  'bounds' => [");
    for (int t = 0; t + 1 < tiers; ++t)
        out += (t ? QStringLiteral(", ") : QString()) + number(s.bounds[std::size_t(t)]);
    out += QStringLiteral("],\n  'methods' => [\n");
    for (int m = 0; m < rules::kShippingMethods; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        out += QStringLiteral("    ") + text(rules::shippingMethodValue(m)) +
               QStringLiteral(" => ['label' => ") + text(s.labels[std::size_t(m)]);
        if (m == rules::ZeroShip) {
            out += QStringLiteral(", 'flat' => 0, 'tiers' => [");
            for (int t = 0; t < tiers; ++t)
                out += (t ? QStringLiteral(", ") : QString()) + QStringLiteral("0");
        } else {
            out += QStringLiteral(", 'flat' => ") + number(s.flatCosts[std::size_t(m)]) +
                   QStringLiteral(", 'tiers' => [");
            for (int t = 0; t < tiers; ++t)
                out += (t ? QStringLiteral(", ") : QString()) +
                       number(s.tierCosts[std::size_t(t)][std::size_t(m)]);
        }
        out += QStringLiteral("]],\n");
    }
    return out + QStringLiteral("  ],\n],\n");
}

QString step(const rules::DiscountStep& s) {
    return QStringLiteral("['start' => ") + number(s.start) + QStringLiteral(", 'share' => ") +
           (s.unit == 0 ? s.share() + QStringLiteral(", 'off' => 0")
                        : QStringLiteral("0, 'off' => ") + number(s.level)) +
           QStringLiteral("]");
}

QString discount(const rules::DiscountRules& d) {
    const QString mode = rules::discountMeasureName(d.measure());
    QStringList steps;
    for (const rules::DiscountStep& applied : d.steps())
        steps.append(step(applied));
    return QStringLiteral("'discount' => ['mode' => '") + mode + QStringLiteral("', 'steps' => [") +
           steps.join(QStringLiteral(", ")) + QStringLiteral("]],\n");
}

QString tax(const rules::TaxRules& t) {
    QString regions = QStringLiteral("null");
    if (!t.salesExempt.trimmed().isEmpty()) {
        QStringList names;
        for (const QString& region : t.taxedRegions())
            names.append(text(region));
        regions = u'[' + names.join(QStringLiteral(", ")) + u']';
    }
    return QStringLiteral("'tax' => ['on' => ") + boolean(t.on) + QStringLiteral(", 'rate' => ") +
           number(t.rate) + QStringLiteral(", 'regions' => ") + regions + QStringLiteral("],\n");
}

QString coupons(const rules::CouponRules& c) {
    const QString path = c.path.isEmpty() ? QString::fromLatin1(couponListName) : c.path;
    const bool besideSite =
        path.trimmed().compare(QLatin1String(couponListName), Qt::CaseInsensitive) == 0;
    return QStringLiteral("'coupons' => ['on' => ") + boolean(c.on) +
           QStringLiteral(", 'besideSite' => ") + boolean(besideSite) +
           QStringLiteral(", 'path' => ") + text(path) + QStringLiteral("],\n");
}

} // namespace

QByteArray priceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                     const QString& adhocSecret) {
    QString out = QStringLiteral("<?php\n// What the shop sells and how an order is counted, "
                                 "written at each publish for the order scripts.\nreturn [\n");
    out += QStringLiteral("'items' => [\n");
    QSet<QString> seen;
    for (const rules::PricedItem& entry : items) {
        if (seen.contains(entry.item))
            continue;
        seen.insert(entry.item);
        out += QStringLiteral("  ") + text(entry.item) + QStringLiteral(" => ['d' => ") +
               text(escape::scriptUnescaped(entry.description)) + QStringLiteral(", 'c' => ") +
               number(entry.cost) + QStringLiteral(", 's' => ") + number(entry.ship) +
               QStringLiteral("],\n");
    }
    out += QStringLiteral("],\n");
    out += shipping(money.shipping);
    out += QStringLiteral("'fee' => ") +
           (money.fee.on ? number(money.fee.amount) : QStringLiteral("null")) +
           QStringLiteral(",\n");
    out += tax(money.tax);
    out += discount(money.discount);
    out += coupons(money.coupons);
    out += QStringLiteral("'adhocSecret' => ") + text(adhocSecret) + QStringLiteral(",\n");
    out += QStringLiteral("];\n");
    return out.toUtf8();
}

QString collidingItemsWarning(const QList<rules::PricedItem>& items) {
    const QStringList colliding = rules::collidingItems(items);
    if (colliding.isEmpty())
        return {};
    const bool one = colliding.size() == 1;
    return (one ? QStringLiteral("Item number ") : QStringLiteral("Item numbers ")) +
           colliding.join(QStringLiteral(", ")) +
           (one ? QStringLiteral(" is") : QStringLiteral(" are")) +
           QStringLiteral(" used in more than one category: the cart cannot tell those "
                          "products apart, and orders for the later ones are priced as the "
                          "first. Give the categories start numbers that do not overlap.");
}

QStringList writePriceBook(const settings::Settings& settings,
                           const QList<rules::PricedItem>& items, SiteOutput& output) {
    QStringList problems;
    if (const MaybeProblem problem = output.write(
            QLatin1String(priceBookName), priceBook(rules::readMoneyRules(settings), items,
                                                    settings.get(keys::shoppingcart::adhocSecret))))
        problems.append(QStringLiteral("Error writing the price book: ") + problem->text);
    return problems;
}

QByteArray priceCheckLibrary() {
    // The library reads the post through the one helper every order page
    // carries; it is loaded first, so it brings its own copy.
    QString library = fragment(QStringLiteral("orders/price-book-check.php"));
    if (library.isEmpty())
        return {};
    const QString opening = QStringLiteral("<?php\r");
    if (library.startsWith(opening))
        library.insert(opening.size(), pages::postedTextPhp());
    // Coupon codes named in orders count against the visitor's coupon tries,
    // and the order script's mail limits share the same record.
    library += fragment(QStringLiteral("orders/locked-record.php"));
    library += fragment(QStringLiteral("orders/visitor-limit.php"));
    library.replace(u'\r', u'\n');
    return library.toUtf8();
}

QString priceCheckHook() {
    return QStringLiteral("<?php require __DIR__ . '/") + QLatin1String(priceCheckName) +
           QStringLiteral("'; price_book_check(); ?>");
}

} // namespace merxly::site::scripts
