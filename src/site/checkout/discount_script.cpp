#include "site/checkout/discount_script.h"

#include "base/xml_element.h"
#include "settings/keys/cart.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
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
    return escape::jsString(out);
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
    QString text = kCr + QStringLiteral("DiscountAmt =0;") + kCr;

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
        if (!pop.isEmpty()) {
            text += QStringLiteral("whattowrite += \"<tr><td colspan=\\\"") +
                    QString::number(spacerSpan + 2) + QStringLiteral("\\\"> <BR>") + cleaned(pop) +
                    QStringLiteral("<BR></td>\"") + kCr;
            text += QStringLiteral("whattowrite += \"</tr>\"") + kCr;
        }
    }

    if (coupons) {
        // X3 holds the coupon look-up's answer: code, type, value, expiry.
        text += QStringLiteral("var X31  = String(X3).split(\",\");") + kCr;
        // A coupon whose day has ended where the shopper is counts for
        // nothing and leaves the cart, with a word why.
        text += QStringLiteral("var couponDropped = X31.length > 1 && (X31.length < 4 || "
                               "couponExpired(X31[3]));") +
                kCr;
        text += QStringLiteral("if (couponDropped) {") + kCr;
        text += QStringLiteral("whattowrite += \"<tr><td colspan=\\\"") +
                QString::number(spacerSpan + 2) +
                QStringLiteral("\\\">This Coupon expired on \"+cartAttr(X31[3] || \"\")+\"</td>"
                               "</tr>\";") +
                kCr;
        text += QStringLiteral("X3 = \"0\"; X31 = [\"0\"];}") + kCr;
        text += QStringLiteral("if (X31[2] > 0) {") + kCr;
        text += QStringLiteral("if (X31[1] == 1 ) {DiscountAmt= X31[2]*1;}") + kCr;
        text += QStringLiteral("if (X31[1] == 2 ){DiscountAmt= Total * (X31[2]/100);}") + kCr;
        text += QStringLiteral("}") + kCr;
    }

    // Never below nothing, never more than the order.
    text += QStringLiteral("DiscountAmt = DiscountAmt * 1;") + kCr;
    text += QStringLiteral("if (!(DiscountAmt > 0)) {DiscountAmt = 0;}") + kCr;
    text += QStringLiteral("if (DiscountAmt > Total) {DiscountAmt = Total;}") + kCr;
    // In whole cents, so the rows shown add up to the total shown.
    text += QStringLiteral("DiscountAmt = round(DiscountAmt) * 1;") + kCr;

    const QString dollars = escape::jsString(escape::html(s.get(keys::prefs::dollars)));
    const QString caption = escape::jsString(escape::markup(s.get(keys::prefs::TextTotal)));
    const QString label = discount ? cleaned(s.get(DiscountCheckoutText)) : QString();
    text += QStringLiteral("if (DiscountAmt > 0) {");
    text += QStringLiteral("whattowrite += \"<tr><td colspan=\\\"") + span +
            QStringLiteral("\\\"> \\&nbsp; </td>\"") + kCr;
    text += QStringLiteral("whattowrite += \"<td>") + caption + QStringLiteral("</td>\";") + kCr;
    text += QStringLiteral("whattowrite += \"<td align = center>") + dollars +
            QStringLiteral("\"+ round(Total)+ \"</td></tr>\"") + kCr;
    text += QStringLiteral("whattowrite += \"<tr><td colspan=\\\"") + span +
            QStringLiteral("\\\"> \\&nbsp;</td>\"") + kCr;
    text += QStringLiteral("whattowrite += \"<td>") + label + QStringLiteral("\"") + kCr;
    // The server prices the coupon from its own list, by its code alone.
    if (coupons)
        text += QStringLiteral("whattowrite += \"<input name=\\\"coupon\\\" type=hidden "
                               "value=\\\"\"+encodeURIComponent(X31[0])+\"\\\">\";") +
                kCr;
    // PayPal takes the discount off the cart it is sent.
    if (s.get(PayPal2))
        text += QStringLiteral("whattowrite += \"<input name=\\\"discount_amount_cart\\\" "
                               "type=hidden value=\\\"\"+round(DiscountAmt)+\"\\\">\";") +
                kCr;
    text += QStringLiteral("whattowrite += \"<input name=\\\"pdiscount\\\"\"") + kCr;
    text +=
        QStringLiteral("whattowrite += \"  type=hidden value=\\\"\"+DiscountAmt+\"\\\"></td>\";") +
        kCr;
    const QString align = s.get(FinalAlignleft) ? QStringLiteral("<td align =left>- ")
                                                : QStringLiteral("<td align = center>- ");
    text += QStringLiteral("whattowrite += \"") + align + dollars +
            QStringLiteral("\"+ round(DiscountAmt)+ \"</td></tr>\"}") + kCr;
    text += QStringLiteral("Total = Total - DiscountAmt;") + kCr + kCr + kCr;
    return text;
}

} // namespace merxly::site::checkout
