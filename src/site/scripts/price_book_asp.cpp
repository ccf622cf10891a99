#include "site/scripts/price_book_asp.h"

#include "settings/order_methods.h"
#include "site/escape/escape.h"
#include "site/scripts/coupon_check.h"
#include "site/scripts/price_book.h"
#include "site/templates/template_renderer.h"

#include <QHash>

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

// The offered methods, a line each: the label, the flat cost and the
// tiers' costs.
QString methods(const rules::ShippingRules& s) {
    const int tiers = s.tiers();
    QString out;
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
               array({text(s.labels[std::size_t(m)]), flat, array(costs)}) + u'\r';
    }
    return out;
}

// The steps, each the start, the share of the total and the amount off.
QString steps(const rules::DiscountRules& d) {
    QStringList steps;
    for (const rules::DiscountStep& s : d.steps())
        steps.append(s.unit == 0 ? array({number(s.start), s.share(), QStringLiteral("0")})
                                 : array({number(s.start), QStringLiteral("0"), number(s.level)}));
    return steps.join(QStringLiteral(", "));
}

QString taxedRegions(const rules::TaxRules& t) {
    if (t.salesExempt.trimmed().isEmpty())
        return QStringLiteral("Null");
    QStringList names;
    for (const QString& region : t.taxedRegions())
        names.append(text(region));
    return array(names);
}

Fragment itemLine(const rules::PricedItem& entry) {
    return fill(
        QStringLiteral("orders/price-book-item.asp"),
        {.texts = {{QStringLiteral("cost"), entry.cost}, {QStringLiteral("ship"), entry.ship}},
         .fragments = {{QStringLiteral("item"), generated(text(entry.item))},
                       {QStringLiteral("description"),
                        generated(text(escape::scriptUnescaped(entry.description)))}}});
}

// The lines the pages offered before this publish, while it writes them:
// each under its item number, a separator and its count among that item's.
Fragment earlierLines(const QList<LineGroup>& groups, const QList<rules::PricedItem>& earlier,
                      PriceBookMemo* memo) {
    Fragment out;
    QHash<QString, int> counts;
    for (const rules::PricedItem& entry : earlierPrices(groups, earlier, memo))
        out += generated(QStringLiteral("items(") + text(entry.item) +
                         QStringLiteral(" & ChrW(1) & \"") + QString::number(++counts[entry.item]) +
                         QStringLiteral("\") = ") +
                         array({text(escape::scriptUnescaped(entry.description)),
                                number(entry.cost), number(entry.ship)}) +
                         u'\r');
    return out;
}

// The lines that set a rule set's money rules into the book.
QString moneyRules(const rules::MoneyRules& money) {
    const rules::ShippingRules& shipping = money.shipping;
    QStringList bounds;
    for (int t = 0; t + 1 < shipping.tiers(); ++t)
        bounds.append(number(shipping.bounds[std::size_t(t)]));
    const auto [couponPath, besideSite] = couponListPlace(money.coupons.path);
    return fill(QStringLiteral("orders/price-book-rules.asp"),
                {.texts = {{QStringLiteral("defaultCost"), shipping.defaultCost},
                           {QStringLiteral("taxRate"), money.tax.rate}},
                 .fragments =
                     {{QStringLiteral("shippingMode"),
                       generated(text(rules::shippingModeName(shipping.mode())))},
                      {QStringLiteral("perItem"), generated(boolean(shipping.perItem))},
                      {QStringLiteral("bounds"), generated(bounds.join(QStringLiteral(", ")))},
                      {QStringLiteral("methods"), generated(methods(shipping))},
                      {QStringLiteral("fee"),
                       generated(money.fee.on ? number(money.fee.amount) : QStringLiteral("Null"))},
                      {QStringLiteral("taxOn"), generated(boolean(money.tax.on))},
                      {QStringLiteral("taxRegions"), generated(taxedRegions(money.tax))},
                      {QStringLiteral("discountMode"),
                       generated(text(rules::discountMeasureName(money.discount.measure())))},
                      {QStringLiteral("steps"), generated(steps(money.discount))},
                      {QStringLiteral("couponsOn"), generated(boolean(money.coupons.on))},
                      {QStringLiteral("besideSite"), generated(boolean(besideSite))},
                      {QStringLiteral("couponPath"), generated(text(couponPath))}}})
        .text();
}

QString aspRules(const RuleSet& set, PriceBookMemo* memo) {
    if (memo == nullptr)
        return moneyRules(set.rules);
    auto found = memo->aspRules.constFind(set.name);
    if (found == memo->aspRules.constEnd())
        found = memo->aspRules.insert(set.name, moneyRules(set.rules));
    return *found;
}

// A fixed VBScript text of the order script, with CR line ends.
QString fixedText(const char* name) {
    QString script = fragment(QString::fromLatin1(name));
    script.replace(u'\n', u'\r');
    return script;
}

} // namespace

QByteArray aspPriceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                        const QList<rules::PricedItem>& earlier) {
    return aspPriceBook(money, QList<LineGroup>{{{}, items}}, earlier, nullptr, {});
}

QByteArray aspPriceBook(const rules::MoneyRules& money, const QList<LineGroup>& groups,
                        const QList<rules::PricedItem>& earlier, PriceBookMemo* memo,
                        const QList<CategoryRules>& categories) {
    // The book's own rules first, which an order script outside the
    // categories counts by, then each category's, each set once.
    const RuleSet own = ruleSet(money);
    QStringList named = {own.name};
    QString sets = QStringLiteral("If name = ") + text(own.name) + QStringLiteral(" Then\r") +
                   aspRules(own, memo);
    QString folders;
    for (const CategoryRules& category : categories) {
        QStringList names;
        for (const RuleSet& set : category.sets) {
            if (!names.contains(text(set.name)))
                names.append(text(set.name));
            if (named.contains(set.name))
                continue;
            named.append(set.name);
            sets += QStringLiteral("ElseIf name = ") + text(set.name) + QStringLiteral(" Then\r") +
                    aspRules(set, memo);
        }
        folders += QStringLiteral("book(") + text(QStringLiteral("rules:") + category.folder) +
                   QStringLiteral(") = ") + array(names) + u'\r';
        if (category.swapEdition.isEmpty())
            continue;
        // An older release's order script, in a category not yet written
        // again, reads "swapFolder" alone (priceBook()).
        if (category.swapHoldsEveryEarlierLine)
            folders += QStringLiteral("book(\"swapFolder\") = ") + text(category.folder) +
                       QStringLiteral("\rbook(\"swapEdition\") = ") + text(category.swapEdition) +
                       u'\r';
        if (category.swapItems.isEmpty())
            continue;
        folders += QStringLiteral("book(\"narrowFolder\") = ") + text(category.folder) +
                   QStringLiteral("\rbook(\"narrowEdition\") = ") + text(category.swapEdition) +
                   u'\r';
        // A line each, as the items are: a category of thousands would make
        // one call of as many arguments.
        for (const QString& item : category.swapItems)
            folders += QStringLiteral("book(") + text(QStringLiteral("narrow:") + item) +
                       QStringLiteral(") = True\r");
    }
    sets += QStringLiteral("End If\r");
    // Every value is written in printable ASCII, so the only line ends are
    // the template's.
    QString out = fill(QStringLiteral("orders/price-book.asp"),
                       {.fragments = {{QStringLiteral("items"),
                                       generated(bookLines(groups, memo, true, itemLine))},
                                      {QStringLiteral("was"), earlierLines(groups, earlier, memo)},
                                      {QStringLiteral("categories"), generated(folders)},
                                      {QStringLiteral("default"), generated(text(own.name))},
                                      {QStringLiteral("rules"), generated(sets)}}})
                      .text();
    // Windows line ends: the file is read and run by IIS.
    out.replace(u'\r', QStringLiteral("\r\n"));
    return out.toUtf8();
}

QStringList writeAspPriceBook(const settings::Settings& settings,
                              const QList<rules::PricedItem>& items, SiteOutput& output,
                              const QList<rules::PricedItem>& earlier) {
    QStringList problems;
    if (settings::orderMethodRow(settings::orderMethod(settings)).target !=
        settings::FormTarget::AspEmail)
        return problems;
    if (const MaybeProblem problem =
            output.write(QLatin1String(aspPriceBookName),
                         aspPriceBook(rules::readMoneyRules(settings), items, earlier)))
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
