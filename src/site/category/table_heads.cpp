#include "site/category/table_heads.h"

#include "site/category/fragment.h"
#include "site/category/page_options.h"

#include "settings/keys/cart.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/escape/escape.h"
#include "site/pages/search_page.h"

namespace merxly::site::category {
namespace {

QString encoded(const QString& text) {
    return escape::markup(text);
}

bool payService(const settings::Settings& s) {
    return s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle);
}

} // namespace

QString searchBox(const settings::Settings& s, const QString& suffix, int depth) {
    if (!s.get(keys::shoppingcart::bevelGoogle))
        return pages::CreateSearch(s);
    // Each Google Checkout row carries a buy-now form of its own, and a
    // form inside another loses its start tag: the search box gets a form
    // of its own instead of the page's.
    return QStringLiteral("<form name=\"search\" method=\"get\" action=\"") +
           (depth == 1 ? QStringLiteral("../") : QString()) + QStringLiteral("search") +
           escape::attribute(suffix) + QStringLiteral("\">") + pages::CreateSearch(s) +
           QStringLiteral("</form>");
}

QString CreateRollIndexLinks(const settings::Settings& s, const QString& suffix, int pageIndex,
                             int pageCount, int lastProductIndex) {
    if (pageCount == 1)
        return {};
    const qint64 width = productsPerPage(s);
    const QString spanpop = QString::number(width);
    const QString base = escape::attribute(escape::urlLinkName(s.get(keys::prefs::FileIndexName)));
    const QString suffixLink = escape::attribute(suffix);
    QString text = s.get(keys::prefs::ProductSpanningText) + QStringLiteral(" ");
    if (pageIndex == 0)
        text += QStringLiteral("1-") + spanpop;
    else
        text += QStringLiteral(" <a href=\"") + base + suffixLink + QStringLiteral("\">1-") +
                spanpop + QStringLiteral("</a>&nbsp;");
    for (int i = 2; i <= pageCount; ++i) {
        const QString first = QString::number((i - 1) * width + 1);
        const QString last =
            QString::number(i == pageCount ? qint64(lastProductIndex) + 1 : i * width);
        if (i - 1 == pageIndex)
            text += QStringLiteral(" ") + first + QStringLiteral("-") + last + QStringLiteral(" ");
        else
            text += QStringLiteral(" <a href=\"") + base + QString::number(i - 1) + suffixLink +
                    QStringLiteral("\">") + first + QStringLiteral("-") + last +
                    QStringLiteral("</a>&nbsp;");
    }
    return text;
}

QString orderTableHeads(const Context& c, const CategoryState& category, Furniture& furniture,
                        int pageIndex, int pageCount, int lastProductIndex) {
    const settings::Settings& s = c.s;
    const bool pay = payService(s);
    const int n =
        2 + (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
    QString text;
    if (s.get(keys::shoppingcart::searchbox)) {
        text += pay ? QStringLiteral("<tr class=\"SearchRow\"><td align=\"right\" colspan=\"5\">")
                    : QStringLiteral("<tr class=\"SearchRow\"><td align=\"right\" colspan=\"6\">");
        text +=
            kCr + searchBox(s, c.frame.suffix, 0) + kCr + QStringLiteral("</td></tr>") + kCr + kCr;
    }
    text += QStringLiteral(" <tr class=\"TopicLine\"> ");
    if (pageCount > 1)
        text += QStringLiteral("<td colspan=\"") + QString::number(n + 3) + QStringLiteral("\"> ") +
                CreateRollIndexLinks(s, c.frame.suffix, pageIndex, pageCount, lastProductIndex) +
                QStringLiteral("</td></tr><tr>") + kCr;
    const QString& lineEnd = category.shortLineEnd;
    // Each column title is the merchant's own markup.
    const auto title = [&s](const char* name, const settings::Key<QString>& key) {
        return fragment(QLatin1String(name), {{QStringLiteral("caption"), s.get(key)}});
    };
    text += fragment(QStringLiteral("order-head-hint.html"),
                     {{QStringLiteral("columns"), QString::number(n + 1)},
                      {QStringLiteral("hint"), s.get(keys::prefs::TextindexClick)}}) +
            lineEnd;
    text += QStringLiteral("<td colspan=\"") + QString::number(n) + QStringLiteral("\">") +
            furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 0)) +
            fragment(QStringLiteral("order-head-category.html"),
                     {{QStringLiteral("category"), category.rollName}});
    text += QStringLiteral("<tr> ") + kCr;
    text += title("order-head-product.html", keys::prefs::title1field) + lineEnd;
    text += title("order-head-description.html", keys::prefs::title2field) + lineEnd;
    text += title("order-head-cost.html", keys::prefs::title3field) + lineEnd;
    if (pay)
        return text + title("order-head-pay.html", keys::prefs::title5field);
    if (s.get(keys::prefs::indship))
        text += title("order-head-shipping.html", keys::prefs::title6field);
    text += title("order-head-quantity.html", keys::prefs::title4field);
    if (s.get(keys::prefs::Comments))
        text += QStringLiteral("<td align=\"center\"><b>Comments</b></td>") + kCr;
    return text + title(s.get(keys::shoppingcart::SingleOptionPulldown)
                            ? "order-head-total-pulldown.html"
                            : "order-head-total.html",
                        keys::prefs::title5field);
}

QString cartTableHeads(const settings::Settings& s, CheckoutTable table, const QString& titleBGText,
                       const QString& shortLineEnd) {
    const QString& t = titleBGText;
    QString text;
    if (s.get(keys::shoppingcart::searchbox) && table == CheckoutTable::ViewCart)
        text += QStringLiteral("<tr><td ") + t + QStringLiteral(" align=\"right\" colspan=\"6\">") +
                kCr + pages::CreateSearch(s) + QStringLiteral("</td></tr>") + kCr;
    text += QStringLiteral("<tr> ") + kCr;
    if (s.get(keys::shoppingcart::CartProductID))
        text += QStringLiteral("<td ") + t + QStringLiteral("> <b> ") +
                encoded(s.get(keys::prefs::title1field)) + QStringLiteral(" </b></td>") +
                shortLineEnd + QStringLiteral("<td ") + t + QStringLiteral("> <b>") +
                encoded(s.get(keys::prefs::title2field)) + QStringLiteral("</b></td>") +
                shortLineEnd;
    else
        text += QStringLiteral("<td ") + t + QStringLiteral(" colspan=\"2\" > <b>") +
                encoded(s.get(keys::prefs::title2field)) + QStringLiteral("</b></td>") +
                shortLineEnd;
    text += QStringLiteral("<td ") + t + QStringLiteral(" align = center><b> ") +
            encoded(s.get(keys::prefs::title3field)) + QStringLiteral(" </b>") + shortLineEnd +
            QStringLiteral("</td>");
    const QString total = encoded(s.get(keys::prefs::title5field));
    if (payService(s))
        return text + QStringLiteral("<td ") + t + QStringLiteral(" colspan=\"2\" > <b> ") + total +
               QStringLiteral(" </b>") + shortLineEnd + QStringLiteral("</td></tr>") + shortLineEnd;
    if (s.get(keys::prefs::indship))
        text += QStringLiteral("<td ") + t + QStringLiteral(" align = center> <b> ") +
                encoded(s.get(keys::prefs::title6field)) + QStringLiteral(" </b>") + shortLineEnd +
                QStringLiteral("</td>") + shortLineEnd;
    text += QStringLiteral("<td ") + t + QStringLiteral(" align = center><b> ") +
            encoded(s.get(keys::prefs::title4field)) + QStringLiteral(" </b>") + shortLineEnd +
            QStringLiteral("</td>");
    if (s.get(keys::prefs::Comments))
        text += QStringLiteral("<td  ") + t + QStringLiteral(" align = center><b>") +
                encoded(s.get(keys::shoppingcart::CommentsText)) + QStringLiteral("</b></td>") +
                kCr;
    text += table == CheckoutTable::OrderForm && s.get(keys::shoppingcart::FinalAlignleft)
                ? QStringLiteral("<td ") + t + QStringLiteral(" align=left>")
                : QStringLiteral("<td ") + t + QStringLiteral(" align = center>");
    text += QStringLiteral(" <b> ") + total + QStringLiteral(" </b>") + shortLineEnd +
            QStringLiteral("</td>") + shortLineEnd;
    if (table != CheckoutTable::OrderForm)
        text += QStringLiteral("<td ") + t + QStringLiteral(" align = center> <b> ") +
                encoded(s.get(keys::ShoppingcartBackend::DeleteTitle)) + QStringLiteral(" </b>") +
                shortLineEnd + QStringLiteral("</td>") + shortLineEnd;
    return text + QStringLiteral("</tr>") + shortLineEnd;
}

} // namespace merxly::site::category
