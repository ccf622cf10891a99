/*
 * Gathers the merchant's shipping, fee, tax, discount and coupon settings into one value and
 * answers questions about it. Amounts stay as the texts the settings hold and are read as numbers
 * only where a question needs it. The same value can be written to a JSON array and read back, and
 * a short hash of that array identifies it. Writing and reading share one walk over the fields,
 * which keeps their order the same. Two list helpers deal with items that occur more than once.
 */
#include "site/rules/money_rules.h"

#include "settings/keys/money/coupons.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "site/escape/escape.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <type_traits>

using merxly::settings::Settings;

namespace merxly::site::rules {

// Several switches may be on at once; the order of the tests then decides, flat before count
// before subtotal.
ShippingMode ShippingRules::mode() const {
    if (flat)
        return ShippingMode::Flat;
    if (byCount)
        return ShippingMode::ByCount;
    if (bySubtotal)
        return ShippingMode::BySubtotal;
    return ShippingMode::None;
}

// The search stops at Overnight, and -1 means that no method up to there is offered.
int ShippingRules::defaultMethod() const {
    for (int m = Ground; m <= Overnight; ++m) {
        if (offered[std::size_t(m)])
            return m;
    }
    return -1;
}

// The first tier counts even when its bound is empty. Each further one counts only while its bound
// is greater than the one before: bounds of 10, 20, 20 and 50 give 2, and the 50 is not looked at.
// An empty bound reads as 0 and so ends the count after a positive one.
int ShippingRules::tiers() const {
    int count = 1;
    while (count < kShippingTiers &&
           leadingValue(bounds[std::size_t(count - 1)]) < leadingValue(bounds[std::size_t(count)]))
        ++count;
    return count;
}

// A level of 15 gives "0.15", and one that does not convert gives "0". Fifteen significant digits
// keep binary rounding noise out of the text.
QString DiscountStep::share() const {
    bool ok = false;
    const double percent = escape::jsNumber(level).toDouble(&ok);
    return QString::number(ok ? percent / 100.0 : 0.0, 'g', 15);
}

// The tiers measure the order total, just as the single step over a total does.
DiscountMeasure DiscountRules::measure() const {
    if (!on)
        return DiscountMeasure::None;
    switch (mode) {
    case DiscountMode::OverTotal:
    case DiscountMode::Tiers:
        return DiscountMeasure::Total;
    case DiscountMode::OverQuantity:
        return DiscountMeasure::Quantity;
    case DiscountMode::None:
        break;
    }
    return DiscountMeasure::None;
}

QList<DiscountStep> DiscountRules::steps() const {
    // Asking measure() first makes a switched-off discount yield no steps, whatever mode is
    // stored.
    switch (measure() == DiscountMeasure::None ? DiscountMode::None : mode) {
    case DiscountMode::OverTotal:
    case DiscountMode::OverQuantity:
        return {single};
    case DiscountMode::Tiers: {
        QList<DiscountStep> applied;
        // A tier with an empty start is left out and the others keep their order: starts of "100",
        // "" and "500" give two steps. The single step above is returned without this test.
        for (const DiscountStep& tier : tiered) {
            if (!tier.start.isEmpty())
                applied.append(tier);
        }
        return applied;
    }
    case DiscountMode::None:
        break;
    }
    return {};
}

QStringList TaxRules::taxedRegions() const {
    return taxedRegionsOf(salesExemptList);
}

// Only copies: nothing is parsed or checked, so an empty or odd amount reaches the methods that
// read it.
MoneyRules readMoneyRules(const Settings& settings) {
    namespace p = keys::prefs;
    namespace sc = keys::shoppingcart;
    MoneyRules r;
    ShippingRules& s = r.shipping;
    s.flat = settings.get(p::oneship);
    s.byCount = settings.get(p::SomeShip);
    s.bySubtotal = settings.get(sc::SomeShip2);
    s.perItem = settings.get(p::indship);
    // Switches and labels share one order: ground, two-day, overnight, zero shipping. The cost
    // rows below hold only the first three, as zero shipping has no amount of its own.
    s.offered = {settings.get(p::GroundBox), settings.get(p::twodaybox),
                 settings.get(p::overnightBox), settings.get(p::zeroshipbox)};
    s.labels = {settings.get(p::Ground), settings.get(p::twoday), settings.get(p::overnight),
                settings.get(p::zeroshiptext)};
    s.flatCosts = {settings.get(p::S1Text), settings.get(p::S2Text), settings.get(p::S3Text)};
    s.bounds = {settings.get(p::M1Text), settings.get(p::M2Text), settings.get(p::M3Text),
                settings.get(p::M4Text)};
    // Rows are tiers and columns are methods, so M23Text is the overnight cost of the second tier.
    s.tierCosts = {
        {{settings.get(p::M11Text), settings.get(p::M12Text), settings.get(p::M13Text)},
         {settings.get(p::M21Text), settings.get(p::M22Text), settings.get(p::M23Text)},
         {settings.get(p::M31Text), settings.get(p::M32Text), settings.get(p::M33Text)},
         {settings.get(p::M41Text), settings.get(p::M42Text), settings.get(p::M43Text)}}};
    s.defaultCost = settings.get(p::DefaultShippingCost);

    r.fee.on = settings.get(sc::ProcessFee);
    r.fee.amount = settings.get(sc::ProcessFeeAmt);

    r.tax.on = settings.get(p::SalesBox);
    r.tax.rate = settings.get(p::SalesValue);
    r.tax.defaultRegion = settings.get(sc::SalesExemptDefaultValue);
    r.tax.salesExempt = settings.get(sc::SalesExempt);
    r.tax.salesExemptOnLoad = settings.get(sc::salesExemptOnLoad);
    r.tax.salesExemptList = settings.get(sc::salesExemptList);

    DiscountRules& d = r.discount;
    d.on = settings.get(sc::Discount);
    // The first type that is on wins. With none on, the mode keeps its initial value.
    if (settings.get(sc::DiscountType1))
        d.mode = DiscountMode::OverTotal;
    else if (settings.get(sc::DiscountType2))
        d.mode = DiscountMode::OverQuantity;
    else if (settings.get(sc::DiscountType3))
        d.mode = DiscountMode::Tiers;
    d.single = {settings.get(sc::Discountstart), settings.get(sc::DiscountUnit),
                settings.get(sc::DiscountLevel)};
    d.tiered = {{{settings.get(sc::discountstart1), settings.get(sc::DiscountUnit1),
                  settings.get(sc::DiscountLevel1)},
                 {settings.get(sc::discountstart2), settings.get(sc::DiscountUnit2),
                  settings.get(sc::DiscountLevel2)},
                 {settings.get(sc::discountstart3), settings.get(sc::DiscountUnit3),
                  settings.get(sc::DiscountLevel3)}}};

    r.coupons.on = settings.get(sc::CouponsEnabled);
    r.coupons.path = settings.get(sc::couponsPath);
    return r;
}

// Each item is remembered with the category it was first seen in. A repeat in that category is no
// collision; one in another category is, and the item is then listed once however often it recurs.
// Item A in categories 1, 1, 2 and 3 is reported a single time.
QStringList collidingItems(const QList<PricedItem>& items) {
    QHash<QString, QString> categoryOf;
    QStringList colliding;
    for (const PricedItem& entry : items) {
        const auto found = categoryOf.constFind(entry.item);
        if (found == categoryOf.constEnd())
            categoryOf.insert(entry.item, entry.category);
        else if (*found != entry.category && !colliding.contains(entry.item))
            colliding.append(entry.item);
    }
    return colliding;
}

// The order of the list is kept, so for an item found in several categories the earliest entry
// wins.
QList<PricedItem> firstOfEachItem(const QList<PricedItem>& items) {
    QList<PricedItem> first;
    QSet<QString> seen;
    for (const PricedItem& entry : items) {
        if (!seen.contains(entry.item)) {
            seen.insert(entry.item);
            first.append(entry);
        }
    }
    return first;
}

QStringList taxedRegionsOf(const QString& salesExemptList) {
    // Finds each comparison of X1 with a quoted text: X1 == "CA" || X1 == "NY" gives CA and NY. A
    // backslash takes the next character with it, so an escaped quote does not end the region's
    // name.
    static const QRegularExpression test(QStringLiteral(R"re(X1\s*==\s*"((?:[^"\\]|\\.)*)")re"));
    QStringList regions;
    // Only escaped quotes are turned back; other backslash pairs stay as written.
    for (auto it = test.globalMatch(salesExemptList); it.hasNext();)
        regions.append(it.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
    return regions;
}

QString shippingModeName(ShippingMode mode) {
    switch (mode) {
    case ShippingMode::Flat:
        return QStringLiteral("flat");
    case ShippingMode::ByCount:
        return QStringLiteral("count");
    case ShippingMode::BySubtotal:
        return QStringLiteral("subtotal");
    case ShippingMode::None:
        break;
    }
    return QStringLiteral("none");
}

QString discountMeasureName(DiscountMeasure measure) {
    switch (measure) {
    case DiscountMeasure::Total:
        return QStringLiteral("total");
    case DiscountMeasure::Quantity:
        return QStringLiteral("quantity");
    case DiscountMeasure::None:
        break;
    }
    return QStringLiteral("none");
}

QString shippingMethodValue(int method) {
    static const char* const values[kShippingMethods] = {"ground", "twoday", "overnight",
                                                         "zeroship"};
    // The range test also covers the -1 of defaultMethod(), which gives an empty text.
    return method >= 0 && method < kShippingMethods ? QLatin1String(values[method]) : QString();
}

double leadingValue(const QString& text) {
    // "5.00 each" gives 5, and "1,50" gives 1 because the comma ends the number. A text that does
    // not begin with a number gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

namespace {

// Every field of the rules in one fixed order, for the record: `f` is
// called with a bool&, a QString& or a qint32& of each.
template <typename Rules, typename F> void eachField(Rules& r, F&& f) {
    // This order is the record's format, since elements are known by position alone. Adding or
    // dropping a field changes the length, so older records are refused; swapping two fields of
    // one type would go unnoticed and put values in the wrong place. Any such change also alters
    // the identities.
    f(r.shipping.flat);
    f(r.shipping.byCount);
    f(r.shipping.bySubtotal);
    f(r.shipping.perItem);
    for (auto& offered : r.shipping.offered)
        f(offered);
    for (auto& label : r.shipping.labels)
        f(label);
    for (auto& cost : r.shipping.flatCosts)
        f(cost);
    for (auto& bound : r.shipping.bounds)
        f(bound);
    for (auto& tier : r.shipping.tierCosts)
        for (auto& cost : tier)
            f(cost);
    f(r.shipping.defaultCost);
    f(r.fee.on);
    f(r.fee.amount);
    f(r.tax.on);
    f(r.tax.rate);
    f(r.tax.defaultRegion);
    f(r.tax.salesExempt);
    f(r.tax.salesExemptOnLoad);
    f(r.tax.salesExemptList);
    f(r.discount.on);
    f(r.discount.mode);
    for (auto* step : {&r.discount.single, &r.discount.tiered[0], &r.discount.tiered[1],
                       &r.discount.tiered[2]}) {
        f(step->start);
        f(step->unit);
        f(step->level);
    }
    f(r.coupons.on);
    f(r.coupons.path);
}

} // namespace

QJsonArray moneyRulesRecord(const MoneyRules& rules) {
    QJsonArray record;
    eachField(rules, [&](const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // Switches and texts keep their JSON type, which the reader checks; the rest, such as the
        // discount mode, is stored as a whole number.
        if constexpr (std::is_same_v<Field, bool> || std::is_same_v<Field, QString>)
            record.append(field);
        else
            record.append(qint64(field));
    });
    return record;
}

// The reverse of moneyRulesRecord(). It yields either complete rules or nothing: one element of
// the wrong type, a short record or a long one refuses the whole.
std::optional<MoneyRules> moneyRulesFromRecord(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray record = value.toArray();
    MoneyRules rules;
    qsizetype at = 0;
    bool whole = true;
    eachField(rules, [&](auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // Past the end of a short record a null value stands in, which fails each of the type
        // tests below.
        const QJsonValue v = at < record.size() ? record.at(at) : QJsonValue();
        // Counted for every field, even after a failure, so that in the end it equals the number
        // of fields.
        ++at;
        if constexpr (std::is_same_v<Field, bool>) {
            whole = whole && v.isBool();
            field = v.toBool();
        } else if constexpr (std::is_same_v<Field, QString>) {
            whole = whole && v.isString();
            field = v.toString();
        } else if constexpr (std::is_same_v<Field, DiscountMode>) {
            // A value that is no whole number, such as 1.5, becomes -1. The range test relies on
            // None and Tiers being the lowest and highest modes.
            const int mode = v.toInt(-1);
            whole = whole && v.isDouble() && mode >= int(DiscountMode::None) &&
                    mode <= int(DiscountMode::Tiers);
            field = DiscountMode(mode);
        } else {
            whole = whole && v.isDouble();
            field = Field(v.toInt());
        }
    });
    // The length test catches surplus elements, which the walk itself does not visit.
    if (!whole || at != record.size())
        return std::nullopt;
    return rules;
}

// Equal rules give the same compact JSON and so the same 16 hex digits, the first 64 bits of the
// hash. All fields take part, so changing a mere label gives another identity, even when no amount
// changes.
QString moneyRulesIdentity(const MoneyRules& rules) {
    const QByteArray record = QJsonDocument(moneyRulesRecord(rules)).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(
        QCryptographicHash::hash(record, QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace merxly::site::rules
