/*
 * Wraps finished product rows in a complete order page. orderPage receives the rows already built,
 * sets the table heads above them and, when at least one product has an option, a foot below, then
 * hands the filled template to pages::joinPage together with the title, the script and the body
 * tag. The foot takes one of two shapes, depending on whether a pay service or the shop's own cart
 * is in use. PageState is only read here, while the buttons of the foot are taken from the
 * caller's Furniture.
 */
#include "site/category/order_page.h"

#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
#include "site/category/table_heads.h"
#include "site/escape/escape.h"
#include "site/scripts/paypal_links.h"

#include <algorithm>

namespace merxly::site::category {
namespace {

// The rows under the products when some product has an option: with a pay
// service the range links beside its view-cart link, else the total row,
// then the range links and the cart's buttons.
Fragment orderPageFoot(const Context& c, const CategoryState& category, const PageState& page,
                       Furniture& furniture, int pageCount, int lastProductIndex) {
    const settings::Settings& s = c.s;
    const Fragment links = Fragment::generated(
        CreateRollIndexLinks(s, c.frame.suffix, page.pageIndex, pageCount, lastProductIndex));
    const bool payPal = s.get(keys::prefs::BevelPayPal);
    // Either pay service replaces the whole total row, so this branch returns before the column
    // counts and the cart's own buttons are worked out.
    if (payPal || s.get(keys::shoppingcart::bevelGoogle)) {
        // A Google Checkout page pastes only the link the project holds:
        // it has no PayPal account to build one from.
        const QString viewCart =
            payPal ? scripts::pastedPayPalFragments(s).viewCart : s.get(keys::prefs::PayVC);
        return fill(QStringLiteral("category/order-page-pay-row.html"),
                    {.fragments = {{QStringLiteral("links"), links},
                                   {QStringLiteral("viewCart"), Fragment::generated(viewCart)}}});
    }
    // Four columns are fixed, and shipping and comments add one each. With both on the span is 6
    // and the checkout part gets 5; with neither they are 4 and 3. A column added to the table has
    // to be counted here too, or the total row no longer fits it.
    const int span = 4 + (s.get(keys::prefs::indship) ? 1 : 0) + (c.cart.comments ? 1 : 0);
    // The page's own number, such as "index=2", goes to both the view-cart and the checkout
    // button.
    const QString back = QStringLiteral("index=") + QString::number(page.pageIndex);
    Fragment album;
    if (category.typePop == 0 || category.typePop == 2)
        album = Fragment::generated(
            furniture.take(buttons::ButtonViewAlbumCreate(c.buttons, 0, false)) +
            QStringLiteral("&nbsp;&nbsp;"));
    return fill(
        QStringLiteral("category/order-page-total-rows.html"),
        {.texts = {{QStringLiteral("columns"), QString::number(span)},
                   {QStringLiteral("checkoutColumns"), QString::number(span - 1)},
                   {QStringLiteral("caption"), c.cart.totalTitle}},
         .fragments = {{QStringLiteral("colour"), Fragment::generated(category.totalBGText)},
                       {QStringLiteral("links"), links},
                       {QStringLiteral("album"), album},
                       {QStringLiteral("viewCart"),
                        Fragment::generated(
                            furniture.take(buttons::ButtonViewCartCreate(c.buttons, 0, back)))},
                       {QStringLiteral("checkout"),
                        Fragment::generated(
                            furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 0, back)))}}});
}

} // namespace

QString orderPageName(const settings::Settings& s, const QString& suffix, int k) {
    return s.get(keys::prefs::FileIndexName) + (k == 0 ? QString() : QString::number(k)) + suffix;
}

Fragment tableColour(const Context& c) {
    const QString colour = c.s.get(keys::prefs::TableBG);
    // A colour of nothing but blanks counts as none, so the table then gets no attribute rather
    // than an empty one.
    if (!c.cart.tableBackground || colour.trimmed().isEmpty())
        return {};
    return fill(QStringLiteral("category/table-colour.html"),
                {.texts = {{QStringLiteral("colour"), colour}}});
}

// The search page's path climbs one folder at a depth of 1, giving "../search" plus the suffix;
// any other depth gives "search" plus the suffix. The path is filled in even when the search box
// is off, and the flag tells the template which case it has.
Fragment pageForm(const settings::Settings& s, const QString& suffix, int depth,
                  const Fragment& content) {
    return fill(QStringLiteral("category/page-form.html"),
                {.texts = {{QStringLiteral("search"),
                            (depth == 1 ? QStringLiteral("../search") : QStringLiteral("search")) +
                                suffix}},
                 .flags = {{QStringLiteral("search"), s.get(keys::shoppingcart::searchbox)}},
                 .fragments = {{QStringLiteral("content"), content}}});
}

QString orderPage(const Context& c, const CategoryState& category, const PageState& page,
                  Furniture& furniture, const QString& JStext, const Fragment& rows, int pageCount,
                  int lastProductIndex) {
    const settings::Settings& s = c.s;
    pages::PageParts parts;
    parts.title = escape::html(s.get(keys::prefs::titlefield));
    parts.ownHead = JStext.trimmed();
    parts.bodyTag = c.frame.orderBodyTag().trimmed();

    // tempcount holds the number of options of each product on the page. A single count above 0 is
    // enough for the foot; with none there is nothing to put in the cart and the foot stays empty.
    const bool anyOption = std::any_of(page.options.tempcount.begin(), page.options.tempcount.end(),
                                       [](int count) { return count > 0; });
    const Fragment heads = Fragment::generated(
        orderTableHeads(c, category, furniture, page.pageIndex, pageCount, lastProductIndex));
    const Fragment foot =
        anyOption ? orderPageFoot(c, category, page, furniture, pageCount, lastProductIndex)
                  : Fragment();
    // With Google Checkout every row carries a form of its own, so the
    // page's form is left out and the search box brings its own.
    parts.content =
        fill(QStringLiteral("category/order-page.html"),
             {.texts = {{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)},
                        {QStringLiteral("search"), QStringLiteral("search") + c.frame.suffix}},
              .flags = {{QStringLiteral("form"), !s.get(keys::shoppingcart::bevelGoogle)},
                        {QStringLiteral("search"), s.get(keys::shoppingcart::searchbox)}},
              .fragments = {{QStringLiteral("colour"), tableColour(c)},
                            {QStringLiteral("heads"), heads},
                            {QStringLiteral("rows"), rows},
                            {QStringLiteral("foot"), foot}}})
            .text();
    return pages::joinPage(c.frame, parts);
}

} // namespace merxly::site::category
