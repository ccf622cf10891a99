#include "site/scripts/price_book_asp.h"

#include "settings/order_methods.h"
#include "site/escape/escape.h"
#include "site/scripts/coupon_check.h"
#include "site/templates/template_renderer.h"

#include <QSet>

namespace merxly::site::scripts {
namespace {

// A VBScript string expression holding the text exactly. Printable ASCII
// stays in quotes; everything else, and "%" (which could close the script
// block), is written as ChrW, so the file is ASCII whatever the server's
// code page.
QString text(const QString& value) {
    QStringList parts;
    QString run;
    for (const QChar c : value) {
        const ushort code = c.unicode();
        if (code >= 0x20 && code < 0x7f && c != u'%') {
            run += c == u'"' ? QStringLiteral("\"\"") : QString(c);
            continue;
        }
        if (!run.isEmpty())
            parts.append(u'"' + run + u'"');
        run.clear();
        parts.append(QStringLiteral("ChrW(%1)").arg(code));
    }
    if (!run.isEmpty() || parts.isEmpty())
        parts.append(u'"' + run + u'"');
    return parts.join(QStringLiteral(" & "));
}

QString number(const QString& value) {
    return escape::jsNumber(value);
}

QString boolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString array(const QStringList& values) {
    return QStringLiteral("Array(") + values.join(QStringLiteral(", ")) + u')';
}

QString set(const QString& key, const QString& value) {
    return QStringLiteral("book(\"") + key + QStringLiteral("\") = ") + value + u'\n';
}

QString shipping(const rules::ShippingRules& s) {
    const int tiers = s.tiers();
    QString out = set(QStringLiteral("shippingMode"), text(rules::shippingModeName(s.mode())));
    out += set(QStringLiteral("perItem"), boolean(s.perItem));
    out += set(QStringLiteral("default"), number(s.defaultCost));
    QStringList bounds;
    for (int t = 0; t + 1 < tiers; ++t)
        bounds.append(number(s.bounds[std::size_t(t)]));
    out += set(QStringLiteral("bounds"), array(bounds));
    for (int m = 0; m < rules::kShippingMethods; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        QStringList costs;
        for (int t = 0; t < tiers; ++t)
            costs.append(m == rules::ZeroShip
                             ? QStringLiteral("0")
                             : number(s.tierCosts[std::size_t(t)][std::size_t(m)]));
        const QString flat =
            m == rules::ZeroShip ? QStringLiteral("0") : number(s.flatCosts[std::size_t(m)]);
        out += QStringLiteral("methods(") + text(rules::shippingMethodValue(m)) +
               QStringLiteral(") = ") +
               array({text(s.labels[std::size_t(m)]), flat, array(costs)}) + u'\n';
    }
    return out;
}

// A step: the start, the share of the total and the amount off.
QString step(const rules::DiscountStep& s) {
    return s.unit == 0 ? array({number(s.start), s.share(), QStringLiteral("0")})
                       : array({number(s.start), QStringLiteral("0"), number(s.level)});
}

QString discount(const rules::DiscountRules& d) {
    const QString mode = rules::discountMeasureName(d.measure());
    QStringList steps;
    for (const rules::DiscountStep& applied : d.steps())
        steps.append(step(applied));
    return set(QStringLiteral("discountMode"), text(mode)) +
           set(QStringLiteral("discountSteps"), array(steps));
}

QString tax(const rules::TaxRules& t) {
    QString regions = QStringLiteral("Null");
    if (!t.salesExempt.trimmed().isEmpty()) {
        QStringList names;
        for (const QString& region : t.taxedRegions())
            names.append(text(region));
        regions = array(names);
    }
    return set(QStringLiteral("taxOn"), boolean(t.on)) +
           set(QStringLiteral("taxRate"), number(t.rate)) +
           set(QStringLiteral("taxRegions"), regions);
}

QString coupons(const rules::CouponRules& c) {
    const QString path = c.path.isEmpty() ? QString::fromLatin1(couponListName) : c.path;
    const bool besideSite =
        path.trimmed().compare(QLatin1String(couponListName), Qt::CaseInsensitive) == 0;
    return set(QStringLiteral("couponsOn"), boolean(c.on)) +
           set(QStringLiteral("couponsBesideSite"), boolean(besideSite)) +
           set(QStringLiteral("couponsPath"), text(path));
}

// A fixed VBScript text of the order script, with CR line ends.
QString fixedText(const char* name) {
    QString script = fragment(QString::fromLatin1(name));
    script.replace(u'\n', u'\r');
    return script;
}

} // namespace

QByteArray aspPriceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items) {
    QString out = QStringLiteral(
        "<%\n' What the shop sells and how an order is counted, written at each publish for "
        "the\n' order script, which loads it. Served alone it prints nothing.\n"
        "Sub price_book_fill(book, items, methods)\n");
    QSet<QString> seen;
    for (const rules::PricedItem& entry : items) {
        if (seen.contains(entry.item))
            continue;
        seen.insert(entry.item);
        out += QStringLiteral("items(") + text(entry.item) + QStringLiteral(") = ") +
               array({text(escape::scriptUnescaped(entry.description)), number(entry.cost),
                      number(entry.ship)}) +
               u'\n';
    }
    out += shipping(money.shipping);
    out += set(QStringLiteral("fee"),
               money.fee.on ? number(money.fee.amount) : QStringLiteral("Null"));
    out += tax(money.tax);
    out += discount(money.discount);
    out += coupons(money.coupons);
    out += QStringLiteral("End Sub\n%>\n");
    // Windows line ends: the file is read and run by IIS.
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out.toUtf8();
}

QStringList writeAspPriceBook(const settings::Settings& settings,
                              const QList<rules::PricedItem>& items, SiteOutput& output) {
    QStringList problems;
    if (settings::orderMethodRow(settings::orderMethod(settings)).target !=
        settings::FormTarget::AspEmail)
        return problems;
    if (const MaybeProblem problem = output.write(
            QLatin1String(aspPriceBookName), aspPriceBook(rules::readMoneyRules(settings), items)))
        problems.append(QStringLiteral("Error writing the price book: ") + problem->text);
    return problems;
}

QString aspPriceCheck() {
    return fixedText("orders/price-book-check.asp");
}

QString aspVisitorLimit() {
    return fixedText("orders/visitor-limit.asp");
}

} // namespace merxly::site::scripts
