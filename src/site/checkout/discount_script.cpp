#include "site/checkout/discount_script.h"

#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/escape/escape.h"
#include "site/pages/cart_table.h"
#include "site/rules/money_rules.h"
#include "site/templates/template_renderer.h"

#include <optional>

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

// The discount of one rule or tier over the tested sum: a share of the
// total, or the amount off (capped below, with the coupon's).
Fragment rule(const QString& tested, const rules::DiscountStep& step) {
    if (step.unit == 0) {
        bool ok = false;
        const double percent = escape::jsNumber(step.level).toDouble(&ok);
        return fill(QStringLiteral("checkout/discount-rule-share.js"),
                    {.texts = {{QStringLiteral("tested"), tested},
                               {QStringLiteral("start"), step.start},
                               {QStringLiteral("share"),
                                QString::number(ok ? percent / 100.0 : 0.0, 'g', 15)}}});
    }
    return fill(QStringLiteral("checkout/discount-rule-amount.js"),
                {.texts = {{QStringLiteral("tested"), tested},
                           {QStringLiteral("start"), step.start},
                           {QStringLiteral("amount"), step.level}}});
}

// The rules of the discount's mode; none when no mode is chosen.
std::optional<Fragment> discountRules(const rules::DiscountRules& d) {
    switch (d.mode) {
    case rules::DiscountMode::OverTotal:
        return rule(QStringLiteral("Total"), d.single);
    case rules::DiscountMode::OverQuantity:
        return rule(QStringLiteral("TotalQuant"), d.single);
    case rules::DiscountMode::Tiers: {
        Fragment tiers;
        for (const rules::DiscountStep& step : d.tiered) {
            if (!step.start.isEmpty())
                tiers += rule(QStringLiteral("Total"), step);
        }
        return tiers;
    }
    case rules::DiscountMode::None:
        break;
    }
    return std::nullopt;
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
    const QString width = QString::number(spacerSpan + 2);
    Fragment rules, note;
    if (discount) {
        const std::optional<Fragment> modeRules = discountRules(d);
        if (!modeRules)
            return {};
        rules = *modeRules;
        const QString pop = s.get(DiscountPopText);
        if (!pop.isEmpty())
            note = fill(QStringLiteral("checkout/discount-note.js"),
                        {.texts = {{QStringLiteral("width"), width},
                                   {QStringLiteral("note"), cleaned(pop)}}});
    }
    // X3 holds the coupon look-up's answer: code, type, value, expiry. A
    // coupon whose day has ended where the shopper is counts for nothing and
    // leaves the cart, with a word why. The server prices the coupon from
    // its own list, by its code alone. Where the rule applies too, the
    // larger of the two is taken: a coupon never makes the order dearer.
    Fragment coupon, couponField;
    if (coupons) {
        coupon = fill(QStringLiteral("checkout/discount-coupon.js"),
                      {.texts = {{QStringLiteral("width"), width}}});
        couponField = fill(QStringLiteral("checkout/discount-coupon-field.js"));
    }
    // PayPal takes the discount off the cart it is sent.
    const Fragment payPalField =
        s.get(PayPal2) ? fill(QStringLiteral("checkout/discount-paypal-field.js")) : Fragment();
    // In whole cents, never below nothing and never more than the order in
    // whole cents: the rows shown add up to the total shown, and an order all
    // taken off keeps no half cent to ship, tax or charge.
    const pages::CartTable cart = pages::readCartTable(s);
    const bool left = cart.alignLeft;
    return fill(QStringLiteral("checkout/discount-script.js"),
                {.texts = {{QStringLiteral("span"), QString::number(spacerSpan)},
                           {QStringLiteral("caption"), escape::markup(cart.totalText)},
                           {QStringLiteral("dollars"), escape::html(s.get(keys::prefs::dollars))},
                           {QStringLiteral("label"),
                            discount ? cleaned(s.get(DiscountCheckoutText)) : QString()},
                           {QStringLiteral("gap"), left ? QString() : QStringLiteral(" ")},
                           {QStringLiteral("align"),
                            left ? QStringLiteral("left") : QStringLiteral("center")}},
                 .fragments = {{QStringLiteral("rules"), rules},
                               {QStringLiteral("note"), note},
                               {QStringLiteral("coupon"), coupon},
                               {QStringLiteral("couponField"), couponField},
                               {QStringLiteral("payPalField"), payPalField}}})
        .text();
}

} // namespace merxly::site::checkout
