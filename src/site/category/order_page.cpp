#include "site/category/order_page.h"

#include "settings/keys/cart.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money.h"
#include "settings/keys/page.h"
#include "site/category/fragment.h"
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
        content += fragment(QStringLiteral("order-page-form-search.html"),
                            {{QStringLiteral("suffix"), c.frame.suffix}});
    else if (form)
        content += fragment(QStringLiteral("order-page-form.html"), {});
    content += fragment(QStringLiteral("order-page-table-open.html"),
                        {{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)}});
    if (s.get(keys::prefs::TBBGBox) && !s.get(keys::prefs::TableBG).trimmed().isEmpty())
        content += fragment(QStringLiteral("order-page-table-colour.html"),
                            {{QStringLiteral("colour"), s.get(keys::prefs::TableBG)}});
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
            content += fragment(QStringLiteral("order-page-pay-row-open.html"), {}) + links +
                       fragment(QStringLiteral("order-page-pay-row-middle.html"), {}) + viewCart +
                       fragment(QStringLiteral("row-close.html"), {});
        } else {
            const int span =
                4 + (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
            // The total row in the total's colour, then the page links and
            // the cart's buttons.
            content += fragment(QStringLiteral("order-page-total-open.html"), {}) +
                       category.totalBGText +
                       fragment(QStringLiteral("order-page-total.html"),
                                {{QStringLiteral("columns"), QString::number(span)},
                                 {QStringLiteral("caption"), s.get(keys::prefs::title5field)}}) +
                       links + fragment(QStringLiteral("order-page-cart-cell.html"), {});
            if (category.typePop == 0 || category.typePop == 2)
                content += furniture.take(buttons::ButtonViewAlbumCreate(c.buttons, 0, false)) +
                           QStringLiteral("&nbsp;&nbsp;");
            content += furniture.take(buttons::ButtonViewCartCreate(c.buttons, 0, back)) +
                       fragment(QStringLiteral("order-page-checkout-cell.html"),
                                {{QStringLiteral("columns"), QString::number(span - 1)}}) +
                       furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 0, back)) +
                       fragment(QStringLiteral("order-page-cart-row-close.html"), {});
        }
    }
    content += fragment(form ? QStringLiteral("order-page-table-form-close.html")
                             : QStringLiteral("order-page-table-close.html"),
                        {});
    parts.content = content;
    return pages::joinPage(c.frame, parts);
}

} // namespace merxly::site::category
