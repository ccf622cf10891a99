#include "site/checkout/discount_script.h"

#include "base/xml_element.h"
#include "site/escape/escape.h"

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

QString rule(const QString& tested, const QString& start, qint32 unit, const QString& level) {
    return QStringLiteral(" if (") + tested + QStringLiteral(" > ") + escape::jsNumber(start) +
           QStringLiteral(") { DiscountAmt = ") + amount(unit, level);
}

} // namespace

QString CreateDiscounts(const Settings& s, int spacerSpan) {
    using namespace keys::shoppingcart;
    const bool discount = s.get(Discount);
    const bool coupons = s.get(CouponsEnabled);
    if (!discount && !coupons)
        return {};
    const QString span = QString::number(spacerSpan);
    QString text = kCr + QStringLiteral("DiscountAmt =0;") + kCr;

    if (discount) {
        if (s.get(DiscountType1)) {
            text += rule(QStringLiteral("Total"), s.get(Discountstart), s.get(DiscountUnit),
                         s.get(DiscountLevel));
        } else if (s.get(DiscountType2)) {
            text += rule(QStringLiteral("TotalQuant"), s.get(Discountstart), s.get(DiscountUnit),
                         s.get(DiscountLevel));
        } else if (s.get(DiscountType3)) {
            const QString starts[] = {s.get(discountstart1), s.get(discountstart2),
                                      s.get(discountstart3)};
            const QString levels[] = {s.get(DiscountLevel1), s.get(DiscountLevel2),
                                      s.get(DiscountLevel3)};
            const qint32 units[] = {s.get(DiscountUnit1), s.get(DiscountUnit2),
                                    s.get(DiscountUnit3)};
            for (int tier = 0; tier < 3; ++tier) {
                if (!starts[tier].isEmpty())
                    text += rule(QStringLiteral("Total"), starts[tier], units[tier], levels[tier]);
            }
        } else {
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
