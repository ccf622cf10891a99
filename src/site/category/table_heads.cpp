/*
 * Builds the column heads of the order pages' product tables and of the cart, checkout and order
 * form tables by filling HTML templates from the merchant's settings. Small pieces (search box,
 * range links, single titles) are made first and joined as fragments, and one outer template then
 * wraps them and gives the finished text. Nothing is kept between calls: what differs from page to
 * page comes in through the arguments. Turning on PayPal or Google Checkout changes both table
 * kinds, since one pay column then replaces the shipping, quantity, comments and total titles.
 */
#include "site/category/table_heads.h"

#include "site/category/page_options.h"

#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "site/escape/escape.h"
#include "site/pages/cart_table.h"
#include "site/pages/search_page.h"

namespace merxly::site::category {
namespace {

// Either service is enough to switch the tables to the short set of columns. The search box does
// not use this test, because only Google Checkout makes it need a form of its own.
bool payService(const settings::Settings& s) {
    return s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle);
}

} // namespace

// The form's target gets "../" at depth 1 only; at depth 0 the page sits in the category folder
// itself and the prefix stays empty.
QString searchBox(const settings::Settings& s, const QString& suffix, int depth) {
    if (!s.get(keys::shoppingcart::bevelGoogle))
        return pages::CreateSearch(s);
    // Each Google Checkout row carries a buy-now form of its own, and a
    // form inside another loses its start tag: the search box gets a form
    // of its own instead of the page's.
    return fill(QStringLiteral("category/search-form.html"),
                {.texts = {{QStringLiteral("up"), depth == 1 ? QStringLiteral("../") : QString()},
                           {QStringLiteral("suffix"), suffix}},
                 .fragments = {{QStringLiteral("search"),
                                Fragment::generated(pages::CreateSearch(s))}}})
        .text();
}

// The box arrives as finished markup, so it goes in as a generated fragment and not among the
// texts.
Fragment searchRow(const settings::Settings& s, const QString& suffix, int depth, int columns,
                   const QString& lineEnd) {
    return fill(QStringLiteral("category/search-row.html"),
                {.texts = {{QStringLiteral("columns"), QString::number(columns)},
                           {QStringLiteral("lineEnd"), lineEnd}},
                 .fragments = {{QStringLiteral("search"),
                                Fragment::generated(searchBox(s, suffix, depth))}}});
}

// pageIndex and lastProductIndex count from 0, while the loop and the printed ranges count from 1.
QString CreateRollIndexLinks(const settings::Settings& s, const QString& suffix, int pageIndex,
                             int pageCount, int lastProductIndex) {
    if (pageCount == 1)
        return {};
    // Held in 64 bits so that the products below are not worked out in int, where a large page
    // size could overflow.
    const qint64 width = productsPerPage(s);
    const QString base = escape::urlLinkName(s.get(keys::prefs::FileIndexName));
    // This caption is joined to the string directly and not through a template, so it has to be
    // encoded here.
    QString text = escape::html(s.get(keys::prefs::ProductSpanningText)) + u' ';
    for (int i = 1; i <= pageCount; ++i) {
        const QString first = QString::number((i - 1) * width + 1);
        // The last page ends at the real last product, not at a full page. With 12 products at 5 a
        // page, lastProductIndex is 11 and page 3 gives 11-12, where i * width would give 15.
        const QString last =
            QString::number(i == pageCount ? qint64(lastProductIndex) + 1 : i * width);
        // The range of the page being written has blanks around it, except on the first page,
        // where the caption has already left one in front. For the links, page 1 uses the bare
        // index name and page i adds i - 1, so page 3 ends in 2 before the suffix. These names
        // must match those the order pages are saved under.
        if (i - 1 == pageIndex)
            text +=
                i == 1 ? QString(first + u'-' + last) : QString(u' ' + first + u'-' + last + u' ');
        else
            text += fill(QStringLiteral("category/order-range-link.html"),
                         {.texts = {{QStringLiteral("page"),
                                     base + (i == 1 ? QString() : QString::number(i - 1)) + suffix},
                                    {QStringLiteral("first"), first},
                                    {QStringLiteral("last"), last}}})
                        .text();
    }
    return text;
}

namespace {

// The titles after the cost column: the pay service's, or the shipping,
// quantity, comments and total columns the options ask for.
Fragment orderTitlesAfterCost(const settings::Settings& s, const pages::CartTable& cart) {
    const auto title = [](const QString& name, const QString& caption) {
        return fill(name, {.texts = {{QStringLiteral("caption"), caption}}});
    };
    // With a pay service the total's caption heads the single remaining column, and none of the
    // options below are looked at.
    if (payService(s))
        return title(QStringLiteral("category/order-head-pay.html"), cart.totalTitle);
    Fragment titles;
    if (s.get(keys::prefs::indship))
        titles += title(QStringLiteral("category/order-head-shipping.html"), cart.shippingTitle);
    // Quantity has no option of its own, so it always stands between the optional shipping and
    // comments titles. A change of order here has to be made in the product rows too.
    titles += title(QStringLiteral("category/order-head-quantity.html"), cart.quantityTitle);
    if (cart.comments)
        titles += fill(QStringLiteral("category/order-head-comments.html"));
    return titles + title(s.get(keys::shoppingcart::SingleOptionPulldown)
                              ? QStringLiteral("category/order-head-total-pulldown.html")
                              : QStringLiteral("category/order-head-total.html"),
                          cart.totalTitle);
}

} // namespace

QString orderTableHeads(const Context& c, const CategoryState& category, Furniture& furniture,
                        int pageIndex, int pageCount, int lastProductIndex) {
    const settings::Settings& s = c.s;
    // The base for the spans below: 2, plus one each for per-item shipping and comments. With both
    // on, n is 4, so the ranges span 7 columns, the hint 5 and the home cell 4.
    const int n = 2 + (s.get(keys::prefs::indship) ? 1 : 0) + (c.cart.comments ? 1 : 0);
    // Either one stays empty when its condition fails, and its place in the outer template is then
    // filled with nothing.
    Fragment search, ranges;
    // Order pages lie in the category folder itself, hence depth 0. The width depends only on the
    // pay service, not on n.
    if (s.get(keys::shoppingcart::searchbox))
        search = searchRow(s, c.frame.suffix, 0, payService(s) ? 5 : 6, kCr);
    if (pageCount > 1)
        ranges = fill(
            QStringLiteral("category/order-head-ranges.html"),
            {.texts = {{QStringLiteral("columns"), QString::number(n + 3)}},
             .fragments = {{QStringLiteral("links"),
                            Fragment::generated(CreateRollIndexLinks(
                                s, c.frame.suffix, pageIndex, pageCount, lastProductIndex))}}});
    // Each column title is the merchant's own markup.
    return fill(QStringLiteral("category/order-heads.html"),
                {.texts = {{QStringLiteral("hintColumns"), QString::number(n + 1)},
                           {QStringLiteral("hint"), s.get(keys::prefs::TextindexClick)},
                           {QStringLiteral("lineEnd"), category.shortLineEnd},
                           {QStringLiteral("homeColumns"), QString::number(n)},
                           {QStringLiteral("category"), category.rollName},
                           {QStringLiteral("product"), c.cart.productTitle},
                           {QStringLiteral("description"), c.cart.descriptionTitle},
                           {QStringLiteral("cost"), c.cart.costTitle}},
                 .fragments = {{QStringLiteral("search"), search},
                               {QStringLiteral("ranges"), ranges},
                               {QStringLiteral("home"),
                                Fragment::generated(
                                    furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 0)))},
                               {QStringLiteral("titles"), orderTitlesAfterCost(s, c.cart)}}})
        .text();
}

QString cartTableHeads(const settings::Settings& s, CheckoutTable table, const QString& titleBGText,
                       const QString& shortLineEnd) {
    const pages::CartTable cart = pages::readCartTable(s);
    // Every cell carries the title cells' colour attribute as the caller
    // made it, the title being the merchant's own markup.
    const Fragment colour = Fragment::generated(titleBGText);
    // Captures by reference, so colour must be declared before it and outlive its calls.
    const auto cell = [&](const QString& name, const QString& title) {
        return fill(name, {.texts = {{QStringLiteral("caption"), title},
                                     {QStringLiteral("lineEnd"), shortLineEnd}},
                           .fragments = {{QStringLiteral("colour"), colour}}});
    };
    Fragment search;
    if (s.get(keys::shoppingcart::searchbox) && table == CheckoutTable::ViewCart)
        search = fill(QStringLiteral("category/cart-head-search.html"),
                      {.fragments = {{QStringLiteral("colour"), colour},
                                     {QStringLiteral("search"),
                                      Fragment::generated(pages::CreateSearch(s))}}});
    Fragment cells;
    // The product's title has always had blanks around it, the
    // description's none.
    const auto captionCell = [&](const QString& gap, const QString& title) {
        return fill(QStringLiteral("category/cart-head-caption.html"),
                    {.texts = {{QStringLiteral("gap"), gap},
                               {QStringLiteral("caption"), title},
                               {QStringLiteral("lineEnd"), shortLineEnd}},
                     .fragments = {{QStringLiteral("colour"), colour}}});
    };
    // Without a product column, one wide description cell takes the place of the two captions.
    if (cart.productId)
        cells += captionCell(QStringLiteral(" "), cart.productTitle) +
                 captionCell({}, cart.descriptionTitle);
    else
        cells +=
            cell(QStringLiteral("category/cart-head-description-wide.html"), cart.descriptionTitle);
    cells += cell(QStringLiteral("category/cart-head-centred.html"), cart.costTitle);
    const QString total = cart.totalTitle;
    // For a view-cart table with product, shipping and comments on, this branch gives 4 titles in
    // all (product, description, cost, pay), and the other gives 8, ending in total and delete.
    if (payService(s)) {
        cells += cell(QStringLiteral("category/cart-head-pay.html"), total);
    } else {
        if (s.get(keys::prefs::indship))
            cells +=
                cell(QStringLiteral("category/cart-head-centred-ended.html"), cart.shippingTitle);
        cells += cell(QStringLiteral("category/cart-head-centred.html"), cart.quantityTitle);
        if (cart.comments)
            cells += fill(QStringLiteral("category/cart-head-comments.html"),
                          {.texts = {{QStringLiteral("caption"), cart.commentsTitle}},
                           .fragments = {{QStringLiteral("colour"), colour}}});
        // The left alignment setting counts on the order form only; the two cart pages centre the
        // total whatever it says.
        cells += cell(table == CheckoutTable::OrderForm && cart.alignLeft
                          ? QStringLiteral("category/cart-head-left-ended.html")
                          : QStringLiteral("category/cart-head-centred-ended.html"),
                      total);
        // Reached only without a pay service, so the delete title is absent from the pay layout on
        // every page.
        if (table != CheckoutTable::OrderForm)
            cells +=
                cell(QStringLiteral("category/cart-head-centred-ended.html"), cart.deleteTitle);
    }
    return fill(QStringLiteral("category/cart-heads.html"),
                {.texts = {{QStringLiteral("lineEnd"), shortLineEnd}},
                 .fragments = {{QStringLiteral("search"), search},
                               {QStringLiteral("cells"), cells}}})
        .text();
}

} // namespace merxly::site::category
