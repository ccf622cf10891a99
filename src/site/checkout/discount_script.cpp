#include "site/checkout/discount_script.h"

#include "base/xml_element.h"
#include "settings/keys/cart.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "site/checkout/fragment.h"
#include "site/escape/escape.h"
#include "site/rules/money_rules.h"

using merxly::base::kCr;
using merxly::settings::Settings;
namespace escape = merxly::site::escape;

namespace merxly::site::checkout {

namespace {

// The merchant's text for a script string that the script writes into the
// page: quotes and apostrophes dropped, line ends made "<BR>".
QString cleaned(const QString& text) {
    QString out = text;
    out.remove(u'"');
    out.remove(u'\'');
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    out.replace(u'\r', QStringLiteral("<BR>"));
    out.remove(u'\n');
    return out;
}

// The discount of one rule or tier: a share of the total, or the amount
// off (capped below, with the coupon's).
QString amount(qint32 unit, const QString& level) {
    if (unit == 0) {
        bool ok = false;
        const double percent = escape::jsNumber(level).toDouble(&ok);
        return QStringLiteral("Total * ") + QString::number(ok ? percent / 100.0 : 0.0, 'g', 15) +
               QStringLiteral(";}") + kCr;
    }
    return escape::jsNumber(level) + QStringLiteral(";}") + kCr;
}

QString rule(const QString& tested, const rules::DiscountStep& step) {
    return QStringLiteral(" if (") + tested + QStringLiteral(" > ") + escape::jsNumber(step.start) +
           QStringLiteral(") { DiscountAmt = ") + amount(step.unit, step.level);
}

} // namespace

QString CreateDiscounts(const Settings& s, int spacerSpan) {
    using namespace keys::shoppingcart;
    const rules::MoneyRules money = rules::readMoneyRules(s);
    const rules::DiscountRules& d = money.discount;
    const bool discount = d.on;
    const bool coupons = money.coupons.on;
    if (!discount && !coupons)
        return {};
    const QString span = QString::number(spacerSpan);
    const QString width = QString::number(spacerSpan + 2);
    QString text = fragment(QStringLiteral("discount-start.js"));

    if (discount) {
        switch (d.mode) {
        case rules::DiscountMode::OverTotal:
            text += rule(QStringLiteral("Total"), d.single);
            break;
        case rules::DiscountMode::OverQuantity:
            text += rule(QStringLiteral("TotalQuant"), d.single);
            break;
        case rules::DiscountMode::Tiers:
            for (const rules::DiscountStep& step : d.tiered) {
                if (!step.start.isEmpty())
                    text += rule(QStringLiteral("Total"), step);
            }
            break;
        case rules::DiscountMode::None:
            return {};
        }
        const QString pop = s.get(DiscountPopText);
        if (!pop.isEmpty())
            text += fragment(
                QStringLiteral("discount-note.js"),
                {{QStringLiteral("width"), width}, {QStringLiteral("note"), cleaned(pop)}});
    }

    // X3 holds the coupon look-up's answer: code, type, value, expiry. A
    // coupon whose day has ended where the shopper is counts for nothing and
    // leaves the cart, with a word why.
    if (coupons)
        text += fragment(QStringLiteral("discount-coupon.js"), {{QStringLiteral("width"), width}});

    // Never below nothing, never more than the order; in whole cents, so the
    // rows shown add up to the total shown.
    text += fragment(QStringLiteral("discount-clamp.js"));

    const QString dollars = escape::html(s.get(keys::prefs::dollars));
    text += fragment(
        QStringLiteral("discount-rows.js"),
        {{QStringLiteral("span"), span},
         {QStringLiteral("caption"), escape::markup(s.get(keys::prefs::TextTotal))},
         {QStringLiteral("dollars"), dollars},
         {QStringLiteral("label"), discount ? cleaned(s.get(DiscountCheckoutText)) : QString()}});
    // The server prices the coupon from its own list, by its code alone.
    if (coupons)
        text += fragment(QStringLiteral("discount-coupon-field.js"));
    // PayPal takes the discount off the cart it is sent.
    if (s.get(PayPal2))
        text += fragment(QStringLiteral("discount-paypal-field.js"));
    text += fragment(QStringLiteral("discount-field.js"));
    return text + fragment(s.get(FinalAlignleft) ? QStringLiteral("discount-amount-left.js")
                                                 : QStringLiteral("discount-amount.js"),
                           {{QStringLiteral("dollars"), dollars}});
}

} // namespace merxly::site::checkout
