#include "site/category/table_heads.h"

#include "site/category/fragment.h"
#include "site/category/page_options.h"

#include "settings/keys/cart.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money.h"
#include "settings/keys/page.h"
#include "site/escape/escape.h"
#include "site/pages/search_page.h"

namespace merxly::site::category {
namespace {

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
    return fragment(QStringLiteral("search-form-open.html"),
                    {{QStringLiteral("up"), depth == 1 ? QStringLiteral("../") : QString()},
                     {QStringLiteral("suffix"), suffix}}) +
           pages::CreateSearch(s) + QStringLiteral("</form>");
}

QString CreateRollIndexLinks(const settings::Settings& s, const QString& suffix, int pageIndex,
                             int pageCount, int lastProductIndex) {
    if (pageCount == 1)
        return {};
    const qint64 width = productsPerPage(s);
    const QString base = escape::urlLinkName(s.get(keys::prefs::FileIndexName));
    QString text = escape::html(s.get(keys::prefs::ProductSpanningText)) + u' ';
    for (int i = 1; i <= pageCount; ++i) {
        const QString first = QString::number((i - 1) * width + 1);
        const QString last =
            QString::number(i == pageCount ? qint64(lastProductIndex) + 1 : i * width);
        if (i - 1 == pageIndex)
            text +=
                i == 1 ? QString(first + u'-' + last) : QString(u' ' + first + u'-' + last + u' ');
        else
            text += fragment(QStringLiteral("order-range-link.html"),
                             {{QStringLiteral("page"),
                               base + (i == 1 ? QString() : QString::number(i - 1)) + suffix},
                              {QStringLiteral("first"), first},
                              {QStringLiteral("last"), last}});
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
    if (s.get(keys::shoppingcart::searchbox))
        text += fragment(QStringLiteral("product-search-row-open.html"),
                         {{QStringLiteral("columns"),
                           pay ? QStringLiteral("5") : QStringLiteral("6")}}) +
                searchBox(s, c.frame.suffix, 0) +
                fragment(QStringLiteral("order-head-search-close.html"), {});
    text += fragment(QStringLiteral("order-head-topic-open.html"), {});
    if (pageCount > 1)
        text += fragment(QStringLiteral("order-head-ranges-open.html"),
                         {{QStringLiteral("columns"), QString::number(n + 3)}}) +
                CreateRollIndexLinks(s, c.frame.suffix, pageIndex, pageCount, lastProductIndex) +
                fragment(QStringLiteral("order-head-ranges-close.html"), {});
    const QString& lineEnd = category.shortLineEnd;
    // Each column title is the merchant's own markup.
    const auto title = [&s](const char* name, const settings::Key<QString>& key) {
        return fragment(QLatin1String(name), {{QStringLiteral("caption"), s.get(key)}});
    };
    text += fragment(QStringLiteral("order-head-hint.html"),
                     {{QStringLiteral("columns"), QString::number(n + 1)},
                      {QStringLiteral("hint"), s.get(keys::prefs::TextindexClick)}}) +
            lineEnd;
    text += fragment(QStringLiteral("order-head-home-open.html"),
                     {{QStringLiteral("columns"), QString::number(n)}}) +
            furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 0)) +
            fragment(QStringLiteral("order-head-category.html"),
                     {{QStringLiteral("category"), category.rollName}});
    text += fragment(QStringLiteral("titles-row-open.html"), {});
    text += title("order-head-product.html", keys::prefs::title1field) + lineEnd;
    text += title("order-head-description.html", keys::prefs::title2field) + lineEnd;
    text += title("order-head-cost.html", keys::prefs::title3field) + lineEnd;
    if (pay)
        return text + title("order-head-pay.html", keys::prefs::title5field);
    if (s.get(keys::prefs::indship))
        text += title("order-head-shipping.html", keys::prefs::title6field);
    text += title("order-head-quantity.html", keys::prefs::title4field);
    if (s.get(keys::prefs::Comments))
        text += fragment(QStringLiteral("order-head-comments.html"), {});
    return text + title(s.get(keys::shoppingcart::SingleOptionPulldown)
                            ? "order-head-total-pulldown.html"
                            : "order-head-total.html",
                        keys::prefs::title5field);
}

QString cartTableHeads(const settings::Settings& s, CheckoutTable table, const QString& titleBGText,
                       const QString& shortLineEnd) {
    // Every cell opens with the title cells' colour attribute as the caller
    // made it; its fragment holds the rest of the cell, the title being the
    // merchant's own markup.
    const auto cell = [&](const char* name, const QString& title) -> QString {
        return QStringLiteral("<td ") + titleBGText +
               fragment(QLatin1String(name), {{QStringLiteral("caption"), title},
                                              {QStringLiteral("lineEnd"), shortLineEnd}});
    };
    QString text;
    if (s.get(keys::shoppingcart::searchbox) && table == CheckoutTable::ViewCart)
        text += QStringLiteral("<tr><td ") + titleBGText +
                fragment(QStringLiteral("cart-head-search-open.html"), {}) +
                pages::CreateSearch(s) + QStringLiteral("</td></tr>") + kCr;
    text += fragment(QStringLiteral("titles-row-open.html"), {});
    if (s.get(keys::shoppingcart::CartProductID))
        text += cell("cart-head-product.html", s.get(keys::prefs::title1field)) +
                cell("cart-head-description.html", s.get(keys::prefs::title2field));
    else
        text += cell("cart-head-description-wide.html", s.get(keys::prefs::title2field));
    text += cell("cart-head-centred.html", s.get(keys::prefs::title3field));
    const QString total = s.get(keys::prefs::title5field);
    if (payService(s))
        return text + cell("cart-head-pay.html", total);
    if (s.get(keys::prefs::indship))
        text += cell("cart-head-centred-ended.html", s.get(keys::prefs::title6field));
    text += cell("cart-head-centred.html", s.get(keys::prefs::title4field));
    if (s.get(keys::prefs::Comments))
        // This cell has always had its blank before the colour attribute.
        text += QStringLiteral("<td  ") + titleBGText +
                fragment(QStringLiteral("cart-head-comments.html"),
                         {{QStringLiteral("caption"), s.get(keys::shoppingcart::CommentsText)}});
    text += cell(table == CheckoutTable::OrderForm && s.get(keys::shoppingcart::FinalAlignleft)
                     ? "cart-head-left-ended.html"
                     : "cart-head-centred-ended.html",
                 total);
    if (table != CheckoutTable::OrderForm)
        text += cell("cart-head-centred-ended.html", s.get(keys::ShoppingcartBackend::DeleteTitle));
    return text + fragment(QStringLiteral("cart-head-titles-close.html"),
                           {{QStringLiteral("lineEnd"), shortLineEnd}});
}

} // namespace merxly::site::category
