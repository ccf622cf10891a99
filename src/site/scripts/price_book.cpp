#include "site/scripts/price_book.h"

#include "settings/keys/ordering.h"
#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/coupon_check.h"
#include "site/templates/template_renderer.h"

#include <QSet>
#include <algorithm>

namespace merxly::site::scripts {
namespace {

QString number(const QString& value) {
    return escape::jsNumber(value);
}

Fragment boolean(bool value) {
    return generated(value ? QStringLiteral("true") : QStringLiteral("false"));
}

// The numbers of a PHP list, between its brackets.
Fragment numbers(const QStringList& values) {
    return generated(values.join(QStringLiteral(", ")));
}

Fragment methods(const rules::ShippingRules& s) {
    const int tiers = s.tiers();
    Fragment out;
    for (int m = 0; m < rules::kShippingMethods; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        const bool pickUp = m == rules::ZeroShip;
        QStringList costs;
        for (int t = 0; t < tiers; ++t)
            costs.append(pickUp ? QStringLiteral("0")
                                : number(s.tierCosts[std::size_t(t)][std::size_t(m)]));
        out += fillWithLf(QStringLiteral("orders/price-book-method.php"),
                          {.texts = {{QStringLiteral("method"), rules::shippingMethodValue(m)},
                                     {QStringLiteral("label"), s.labels[std::size_t(m)]},
                                     {QStringLiteral("flat"),
                                      pickUp ? QStringLiteral("0") : s.flatCosts[std::size_t(m)]}},
                           .fragments = {{QStringLiteral("tiers"), numbers(costs)}}});
    }
    return out;
}

Fragment steps(const rules::DiscountRules& d) {
    QStringList out;
    for (const rules::DiscountStep& s : d.steps()) {
        const bool share = s.unit == 0;
        out.append(
            fillWithLf(QStringLiteral("orders/price-book-step.php"),
                       {.texts = {{QStringLiteral("start"), s.start}},
                        .fragments = {{QStringLiteral("share"),
                                       generated(share ? s.share() : QStringLiteral("0"))},
                                      {QStringLiteral("off"),
                                       generated(share ? QStringLiteral("0") : number(s.level))}}})
                .text());
    }
    return numbers(out);
}

Fragment taxedRegions(const rules::TaxRules& t) {
    if (t.salesExempt.trimmed().isEmpty())
        return generated(QStringLiteral("null"));
    QStringList names;
    for (const QString& region : t.taxedRegions())
        names.append(u'\'' + escape::phpString(region) + u'\'');
    return generated(u'[' + names.join(QStringLiteral(", ")) + u']');
}

Fragment itemLines(const QList<rules::PricedItem>& items) {
    Fragment out;
    for (const rules::PricedItem& entry : rules::firstOfEachItem(items)) {
        out += fillWithLf(
            QStringLiteral("orders/price-book-item.php"),
            {.texts = {{QStringLiteral("item"), entry.item},
                       {QStringLiteral("description"), escape::scriptUnescaped(entry.description)},
                       {QStringLiteral("cost"), entry.cost},
                       {QStringLiteral("ship"), entry.ship}}});
    }
    return out;
}

// The earlier lines, under the key the order check looks them up by; none
// at all when there are none, so the book of a finished publish reads as
// it always did.
Fragment earlierLines(const QList<rules::PricedItem>& items,
                      const QList<rules::PricedItem>& earlier) {
    Fragment lines;
    const QList<rules::PricedItem> prices = earlierPrices(items, earlier);
    if (prices.isEmpty())
        return lines;
    lines += generated(QStringLiteral("'was' => [\n"));
    for (const rules::PricedItem& entry : prices)
        lines +=
            generated(QStringLiteral("  ['n' => '") + escape::phpString(entry.item) +
                      QStringLiteral("', 'd' => '") +
                      escape::phpString(escape::scriptUnescaped(entry.description)) +
                      QStringLiteral("', 'c' => ") + number(entry.cost) +
                      QStringLiteral(", 's' => ") + number(entry.ship) + QStringLiteral("],\n"));
    lines += generated(QStringLiteral("],\n"));
    return lines;
}

} // namespace

QList<rules::PricedItem> earlierPrices(const QList<rules::PricedItem>& items,
                                       const QList<rules::PricedItem>& earlier) {
    // A line by what the order check compares; looked up, not searched, as
    // a shop of ten thousand lines would compare each with each.
    if (earlier.isEmpty())
        return {};
    const auto key = [](const rules::PricedItem& line) -> QString {
        return line.item + QChar(0) + line.description + QChar(0) + line.cost + QChar(0) +
               line.ship;
    };
    QSet<QString> seen;
    for (const rules::PricedItem& line : rules::firstOfEachItem(items))
        seen.insert(key(line));
    QList<rules::PricedItem> prices;
    for (const rules::PricedItem& line : earlier) {
        const QString lineKey = key(line);
        if (!seen.contains(lineKey)) {
            seen.insert(lineKey);
            prices.append(line);
        }
    }
    return prices;
}

QByteArray priceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                     const QString& adhocSecret, const QList<rules::PricedItem>& earlier) {
    const rules::ShippingRules& shipping = money.shipping;
    QStringList bounds;
    for (int t = 0; t + 1 < shipping.tiers(); ++t)
        bounds.append(number(shipping.bounds[std::size_t(t)]));
    // Where the merchant keeps the list, as the ASP price book holds it: the
    // PHP scripts read the copy the publish brings into the site.
    const auto [couponPath, besideSite] = couponListPlace(money.coupons.path);
    return fillWithLf(QStringLiteral("orders/price-book.php"),
                      {.texts = {{QStringLiteral("shippingMode"),
                                  rules::shippingModeName(shipping.mode())},
                                 {QStringLiteral("defaultCost"), shipping.defaultCost},
                                 {QStringLiteral("taxRate"), money.tax.rate},
                                 {QStringLiteral("discountMode"),
                                  rules::discountMeasureName(money.discount.measure())},
                                 {QStringLiteral("couponPath"), couponPath},
                                 {QStringLiteral("adhocSecret"), adhocSecret}},
                       .fragments = {{QStringLiteral("items"), itemLines(items)},
                                     {QStringLiteral("was"), earlierLines(items, earlier)},
                                     {QStringLiteral("perItem"), boolean(shipping.perItem)},
                                     {QStringLiteral("bounds"), numbers(bounds)},
                                     {QStringLiteral("methods"), methods(shipping)},
                                     {QStringLiteral("fee"),
                                      money.fee.on ? generated(number(money.fee.amount))
                                                   : generated(QStringLiteral("null"))},
                                     {QStringLiteral("taxOn"), boolean(money.tax.on)},
                                     {QStringLiteral("taxRegions"), taxedRegions(money.tax)},
                                     {QStringLiteral("steps"), steps(money.discount)},
                                     {QStringLiteral("couponsOn"), boolean(money.coupons.on)},
                                     {QStringLiteral("besideSite"), boolean(besideSite)}}})
        .text()
        .toUtf8();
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
                           const QList<rules::PricedItem>& items, SiteOutput& output,
                           const QList<rules::PricedItem>& earlier) {
    QStringList problems;
    if (const MaybeProblem problem =
            output.write(QLatin1String(priceBookName),
                         priceBook(rules::readMoneyRules(settings), items,
                                   settings.get(keys::shoppingcart::adhocSecret), earlier)))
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
    library += fragment(QStringLiteral("orders/coupon-list.php"));
    library.replace(u'\r', u'\n');
    return library.toUtf8();
}

QString priceCheckHook() {
    return fragment(QStringLiteral("orders/price-check-hook.php"),
                    {{QStringLiteral("library"), QLatin1String(priceCheckName)}});
}

} // namespace merxly::site::scripts
