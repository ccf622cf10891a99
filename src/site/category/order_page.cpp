#include "site/category/order_page.h"

#include "settings/keys/cart.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/category/table_heads.h"
#include "site/escape/escape.h"
#include "site/scripts/paypal_links.h"

#include <algorithm>

namespace merxly::site::category {

QString orderPageName(const settings::Settings& s, const QString& suffix, int k) {
    return s.get(keys::prefs::FileIndexName) + (k == 0 ? QString() : QString::number(k)) + suffix;
}

QString orderPage(const Context& c, const CategoryState& category, const PageState& page,
                  Furniture& furniture, const QString& JStext, const QString& rows, int pageCount,
                  int lastProductIndex) {
    const settings::Settings& s = c.s;
    const bool searchbox = s.get(keys::shoppingcart::searchbox);
    const bool google = s.get(keys::shoppingcart::bevelGoogle);
    const bool payPal = s.get(keys::prefs::BevelPayPal);
    pages::PageParts parts;
    parts.title = escape::html(s.get(keys::prefs::titlefield));
    parts.ownHead = JStext.trimmed();
    parts.bodyTag = c.frame.orderBodyTag().trimmed();

    QString content;
    // With Google Checkout every row carries a form of its own, so the
    // page's form is left out and the search box brings its own.
    const bool form = !google;
    if (searchbox && form)
        content +=
            QStringLiteral("   <form name=\"form\" id=\"form\" method=\"get\"  action=\"search") +
            escape::attribute(c.frame.suffix) + QStringLiteral("\">") + kCr;
    else if (form)
        content += QStringLiteral("   <form name=\"form\" id=\"form\" method=\"get\"  >") + kCr;
    content += QStringLiteral("      <table class=\"MainTable\" align=\"center\" border=\"") +
               escape::attribute(s.get(keys::prefs::TbBdrPop)) + QStringLiteral("\"");
    if (s.get(keys::prefs::TBBGBox) && !s.get(keys::prefs::TableBG).trimmed().isEmpty())
        content += QStringLiteral(" bgcolor= \"#") +
                   escape::attribute(s.get(keys::prefs::TableBG)) + QStringLiteral("\"");
    content += QStringLiteral(">") + kCr;
    content += orderTableHeads(c, category, furniture, page.pageIndex, pageCount, lastProductIndex);
    content += rows;

    const bool anyOption = std::any_of(page.options.tempcount.begin(), page.options.tempcount.end(),
                                       [](int count) { return count > 0; });
    if (anyOption) {
        const QString links =
            CreateRollIndexLinks(s, c.frame.suffix, page.pageIndex, pageCount, lastProductIndex);
        const QString back = QStringLiteral("index=") + QString::number(page.pageIndex);
        if (payPal || google) {
            // A Google Checkout page pastes only the link the project holds:
            // it has no PayPal account to build one from.
            const QString viewCart =
                payPal ? scripts::pastedPayPalFragments(s).viewCart : s.get(keys::prefs::PayVC);
            content += QStringLiteral("<tr>") + kCr + QStringLiteral("<td colspan=\"2\" >") +
                       links + QStringLiteral("</td>") + kCr +
                       QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td>") + kCr +
                       QStringLiteral("<td width=\"100\"> ") + viewCart +
                       QStringLiteral("</td></tr>") + kCr;
        } else {
            const int span =
                4 + (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
            const QString nbsp3 = QStringLiteral("&nbsp;&nbsp;&nbsp;");
            content += QStringLiteral("<tr ") + category.totalBGText + QStringLiteral(" >") + kCr;
            content += QStringLiteral("<td colspan=\"") + QString::number(span) +
                       QStringLiteral("\" align=\"right\">") + kCr;
            content += QStringLiteral(" <input name=Stotal type=hidden size=\"12\" value=0 >") +
                       escape::markup(s.get(keys::prefs::title5field)) + QStringLiteral("&nbsp;") +
                       QStringLiteral(" </td>") + kCr;
            content += QStringLiteral("<td width=\"100\" align=\"center\"> ") + kCr;
            content += QStringLiteral(" <input name=total") +
                       QStringLiteral(" onChange=\"Calculate()\" size=\"12\" value=\"0\">") +
                       QStringLiteral("</td>") + kCr;
            content += QStringLiteral("</tr>") + kCr + QStringLiteral("<tr>") + kCr;
            content += QStringLiteral("<td align=\"left\">") + nbsp3 + links +
                       QStringLiteral("</td>") + kCr;
            content += QStringLiteral("<td align=\"center\" nowrap>") + nbsp3;
            if (category.typePop == 0 || category.typePop == 2)
                content += furniture.take(buttons::ButtonViewAlbumCreate(c.buttons, 0, false)) +
                           QStringLiteral("&nbsp;&nbsp;");
            content += furniture.take(buttons::ButtonViewCartCreate(c.buttons, 0, back)) +
                       QStringLiteral("</td>") + kCr;
            content += QStringLiteral("<td colspan = \"") + QString::number(span - 1) +
                       QStringLiteral("\" align=\"right\">") + nbsp3 +
                       furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 0, back)) +
                       QStringLiteral("</td>") + kCr;
            content += QStringLiteral("</tr>") + kCr;
        }
    }
    content += form ? QStringLiteral("      </table> </form>") : QStringLiteral("      </table> ");
    parts.content = content;
    return pages::joinPage(c.frame, parts);
}

} // namespace merxly::site::category
