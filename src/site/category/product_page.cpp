/*
 * Writes the page of a single product: its picture, its description, and a table with navigation,
 * option rows and cart or pay service cells. imgCreateHTMLpage is the outer step; it builds the
 * head scripts and picture, then calls productTable, which gathers what the row helpers need in
 * one ProductTable and fills the table from their results. The rows and the cart script in the
 * head must agree on option positions and numbers, so both read page.options and run.numbering,
 * which have to be set for this product before the call. The numbering is read here but not moved
 * on; the furniture is changed as buttons are taken from it.
 */
#include "site/category/product_page.h"

#include "base/image_file_names.h"
#include "base/text_helpers.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
#include "settings/keys/watermark.h"
#include "site/cart/image_protection.h"
#include "site/category/form_fields.h"
#include "site/category/order_page.h"
#include "site/category/order_rows.h"
#include "site/category/page_options.h"
#include "site/category/picture_frame.h"
#include "site/category/table_heads.h"
#include "site/escape/escape.h"
#include "site/pages/email_friend.h"
#include "site/pages/publish_preparation.h"
#include "site/pages/search_page.h"

#include <QUrl>

namespace merxly::site::category {
namespace {

struct OptionTexts {
    QString name, cost, ship;
};

// Options 0 to 29 are the shop's common ones and come from the settings. From 30 on they are the
// product's own, whose fields count from 1, so option 30 reads field 1 and option 35 field 6. A
// negative number, or a field the text lacks, gives empty texts.
OptionTexts optionTexts(const settings::Settings& s, const model::Product& product, int number) {
    if (number >= 0 && number < 30)
        return {s.get(keys::shoppingcart::fOptionField[number]),
                s.get(keys::shoppingcart::fCostField[number]),
                s.get(keys::shoppingcart::fshipField[number])};
    return {individualField(product.individualText, number - 29),
            individualField(product.individualCostText, number - 29),
            individualField(product.individualShipText, number - 29)};
}

// What the product table of one product reads, fixed for the product.
struct ProductTable {
    // These references point at the caller's objects, so a ProductTable must not outlive the
    // productTable call that builds it. The product itself is a copy, because an index off the
    // page is served by a blank one.
    const Context& c;
    const CategoryState& category;
    const PageState& page;
    const RunState& run;
    Furniture& furniture;
    int i;
    model::Product product;
    int count; // the product's options that are on
    int first; // the position of its first option in the page's lists
    // google implies pay, as pay is set when either service is on. pay decides between the cart
    // cells and a pay service cell, google only which of the two services fills that cell.
    bool indship, comments, pulldown, pay, google;
    // The width of the table in cells: four, plus one for shipping and one for comments when they
    // are on. The spans of the search, total and cart rows are worked out from it.
    int columns;

    // The one text by which an option is known to the cart. The add-to-cart call, the pull-down's
    // values and the pay service items are all derived from it, so a change here reaches the three
    // of them.
    QString cartLine(const QString& option) const {
        return cartDescription(c.s, product.contents, option, product.sdesc, category.currentRoll,
                               !product.paths.isEmpty());
    }
};

// The buttons to the neighbours with a picture, home, the order and album
// pages and the e-mail to a friend.
Fragment productNavigation(const ProductTable& t) {
    const Context& c = t.c;
    const CategoryState& category = t.category;
    const PageState& page = t.page;
    const int i = t.i;
    Furniture& furniture = t.furniture;
    QString text;
    const QString spaces = QStringLiteral("&nbsp;&nbsp;");
    // The previous product is on the same page from the second product on. A neighbour without a
    // picture gets no button in this chain.
    if (i >= 1) {
        const model::Product& previous = page.slice.at(i - 1);
        if (!previous.paths.isEmpty())
            text += furniture.take(buttons::ButtonPreviousPageCreate(
                        c.buttons, productPageName(c, category, previous.contents, i - 1), 1)) +
                    spaces;
    } else if (category.done.size() >= 2) {
        // The first product of a page finds its predecessor at the end of done, and the index -1
        // makes productPageName name a product of the previous page.
        const model::Product& previous = category.done.last();
        if (!previous.paths.isEmpty())
            text += furniture.take(buttons::ButtonPreviousPageCreate(
                        c.buttons, productPageName(c, category, previous.contents, -1), 1)) +
                    spaces;
    } else {
        text += QStringLiteral("&nbsp;");
    }
    text += furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 1)) + spaces;
    // 0 shows both the index and the album button, 1 the index alone, 2 the album alone, and other
    // values neither.
    if (category.typePop == 0 || category.typePop == 1)
        text += furniture.take(buttons::ButtonViewIndexCreate(c.buttons, 1, false, {})) + spaces;
    if (category.typePop == 0 || category.typePop == 2)
        text += furniture.take(buttons::ButtonViewAlbumCreate(c.buttons, 1, false)) + spaces;
    if (c.s.get(keys::shoppingcart::EAF))
        text += pages::EmailAFriendHTML(c.s, t.product.contents, t.product.sdesc,
                                        !t.product.paths.isEmpty());
    const int lastIndex = int(category.whole.size()) - 1;
    // i counts on this page while lastIndex counts over the category, so this ends the work for
    // the last product of a one-page category. The last product of a later page is stopped by the
    // test on g below.
    if (i >= lastIndex)
        return Fragment::generated(text);
    if (i < page.slice.size() - 1) {
        const model::Product& next = page.slice.at(i + 1);
        if (!next.paths.isEmpty())
            text += furniture.take(buttons::ButtonNextPageCreate(
                c.buttons, productPageName(c, category, next.contents, i + 1), 1));
    } else {
        // The next product opens the following page, so its place in the whole category is needed.
        // With 30 products a page, the last one of page 0 (i = 29) gives g = 30, the 31st product.
        // The cast comes before the multiplication so that it is done in 64 bits.
        const qint64 g = qint64(category.RollNumber) * category.productsPerPage + i + 1;
        if (g <= lastIndex && !category.whole.at(int(g)).paths.isEmpty())
            text += furniture.take(buttons::ButtonNextPageCreate(
                c.buttons, productPageName(c, category, category.whole.at(int(g)).contents, i + 1),
                1));
    }
    return Fragment::generated(text);
}

// The titles over the option rows.
Fragment optionHeads(const ProductTable& t) {
    const pages::CartTable& cart = t.c.cart;
    Fragment heads = fill(t.pulldown ? QStringLiteral("category/product-heads-pulldown.html")
                                     : QStringLiteral("category/product-heads.html"),
                          {.texts = {{QStringLiteral("option"), cart.descriptionTitle},
                                     {QStringLiteral("cost"), cart.costTitle}}});
    const auto head = [](const QString& caption,
                         const QString& name = QStringLiteral("category/product-head.html")) {
        return fill(name, {.texts = {{QStringLiteral("caption"), caption}}});
    };
    // A pay service row has one cell after option and cost, so a single head closes the line and
    // the shipping, quantity and comment heads are left out.
    if (t.pay)
        return heads + head(cart.totalTitle, QStringLiteral("category/product-head-pay.html"));
    // The conditions must stay those of productCartCells, or heads and cells no longer line up.
    // Option, cost, quantity and total are the fixed four that the column count starts from.
    if (t.indship)
        heads += head(cart.shippingTitle);
    heads += head(cart.quantityTitle);
    if (t.comments)
        heads += head(cart.commentsTitle);
    return heads + head(cart.totalTitle);
}

// The arguments of the add-to-cart call of the row: one option at
// `position`, or the pull-down's choice.
QString cartArguments(const ProductTable& t, const OptionTexts& option, int position, qint32 item,
                      const QString& id) {
    const settings::Settings& s = t.c.s;
    const PageOptions& o = t.page.options;
    QString args;
    // Both branches stop inside the quoted shipping text; the return statement closes that quote.
    // Anything added after the shipping must take this into account.
    if (!t.pulldown) {
        // For item 5 at 12.50 with 3.00 shipping this gives '5', the cart line in quotes, the
        // quantity expression, '12.50' and '3.00, still open at its end. Cost and shipping come
        // from the page's lists by position, the same lists the cart script is built from.
        args = QStringLiteral("'") + QString::number(item) + QStringLiteral("','") +
               callArgument(t.cartLine(option.name)) + QStringLiteral("',") +
               quantityExpression(s, id) + QStringLiteral(",'") +
               callArgument(o.optionCosts.value(position)) + QStringLiteral("','") +
               callArgument(o.tempShip.value(position));
    } else {
        // The choice is known only in the browser, so number, text and cost are expressions
        // evaluated there. With item 5 the first choice becomes 5*1+1+0 = 6 and the second 7. The
        // cost is cut from the chosen value three characters after the @, which passes the @, the
        // blank and a currency sign of one character, as pulldownOptions lays them out.
        args = QString::number(item) +
               QStringLiteral(
                   "*1+1 "
                   "+document.form.Option000.selectedIndex,document.form.Option000.value,") +
               quantityExpression(s, QStringLiteral("0")) +
               QStringLiteral(",document.form.Option000.value.substring(document.form.Option000."
                              "value.indexOf('@')+3),'") +
               callArgument(o.tempShip.value(t.first));
    }
    // Closes the shipping text. With comments on, the row's comment field follows as a further
    // argument; its name ends in the row's id, so the id must be the one given to the comment
    // cell.
    return args + (t.comments ? QStringLiteral("', document.form.tComments") + id +
                                    QStringLiteral(".value")
                              : QStringLiteral("'"));
}

// The row's cart cells: its shipping, the quantity with the add-to-cart
// button, the comment field and the row's total.
Fragment productCartCells(const ProductTable& t, const Fragment& stripe, int number, int rowCounter,
                          int position, const QString& id, qint32 item) {
    const settings::Settings& s = t.c.s;
    const OptionTexts option = optionTexts(s, t.product, number);
    // Fragments left empty here simply put nothing in their slots, so a column that is off
    // vanishes from the row.
    Fragment shipping, comment;
    if (t.indship)
        shipping = fill(QStringLiteral("category/product-option-shipping.html"),
                        {.texts = {{QStringLiteral("currency"), s.get(keys::prefs::dollars)},
                                   {QStringLiteral("shipping"), option.ship},
                                   {QStringLiteral("lineEnd"), t.category.shortLineEnd}},
                         .fragments = {{QStringLiteral("stripe"), stripe}}});
    // Built once and used twice, by the button and by the comment cell, so that both pass the cart
    // the same line.
    const QString args = cartArguments(t, option, position, item, id);
    const Fragment quantity = Fragment::generated(CreateQuantity(
        s, t.run.numbering.CurrentOptionNum, rowCounter, true, t.category.shortLineEnd));
    const Fragment button = Fragment::generated(t.furniture.take(
        buttons::ButtonAddToCartCreate(t.c.buttons, args, 1, QString::number(item))));
    if (t.comments)
        comment = fill(QStringLiteral("category/comment-cell.html"),
                       {.texts = {{QStringLiteral("gap"), QStringLiteral(" ")},
                                  {QStringLiteral("lineEnd"), QString()},
                                  {QStringLiteral("indent"), QString()},
                                  {QStringLiteral("id"), id}},
                        .fragments = {{QStringLiteral("stripe"), stripe},
                                      {QStringLiteral("arguments"), Fragment::generated(args)}}});
    // The pull-down's id is "0" in its quantity expression and comment field but "00" in this
    // slot, so the two can't be merged into one value.
    return fill(QStringLiteral("category/product-cart-cells.html"),
                {.texts = {{QStringLiteral("id"), t.pulldown ? QStringLiteral("00") : id}},
                 .fragments = {{QStringLiteral("shipping"), shipping},
                               {QStringLiteral("stripe"), stripe},
                               {QStringLiteral("quantity"), quantity},
                               {QStringLiteral("button"), button},
                               {QStringLiteral("comment"), comment}}});
}

// The pull-down of the product's options, each with its cost.
Fragment pulldownOptions(const ProductTable& t) {
    const settings::Settings& s = t.c.s;
    // The script in cartArguments finds the cost by its distance from the @, so the layout blank,
    // @, blank, sign, cost must not change on one side alone.
    const QString dollars = escape::markup(s.get(keys::prefs::dollars));
    Fragment options;
    // Walks the product's own stretch of the page's lists, from first for count entries. Keeping
    // that order matters, because the browser's selectedIndex is added to the item number.
    for (int j = 0; j < t.count; ++j) {
        const OptionTexts option =
            optionTexts(s, t.product, t.page.options.optionNumbers.value(t.first + j));
        // The value carries the sign as the cart and the price book keep
        // it; the text shows it, escaped once by its slot.
        const QString tail = QStringLiteral(" @ ") + dollars + option.cost;
        // The first entry comes preselected, so the expressions that read the pull-down have a
        // value before the visitor chooses.
        options += fill(
            j == 0 ? QStringLiteral("category/product-option-selected.html")
                   : QStringLiteral("category/product-option.html"),
            {.texts = {{QStringLiteral("value"), t.cartLine(option.name) + tail},
                       {QStringLiteral("text"), option.name + QStringLiteral(" @ ") +
                                                    s.get(keys::prefs::dollars) + option.cost}}});
    }
    return options;
}

// One row per option, or the one row of the pull-down, each with its pay
// service cell or its cart cells.
Fragment optionRows(const ProductTable& t) {
    const settings::Settings& s = t.c.s;
    const PageOptions& o = t.page.options;
    const QString n = QString::number(t.run.numbering.CurrentOptionNum);
    // stripe gives the first colour when the phase is set and turns it on each call, so starting
    // unset gives the first row the second colour. The phase is local, so the striping starts
    // afresh in this table.
    bool phase = false;
    QString stripeText;
    // A local copy counts the rows, so the run's numbering stays where it was. With a start of 5,
    // three option rows take 5, 6 and 7, while the pull-down's single row hands 5 to
    // cartArguments, where the three choices become 6, 7 and 8.
    qint32 item = t.run.numbering.TempStartNumber;
    Fragment rows;
    // The pull-down offers its options within one row. The caller comes here only when count is
    // above 0, so that row has at least one option to offer.
    const int passes = t.pulldown ? 1 : t.count;
    for (int k = 0; k < passes; ++k, ++item) {
        if (t.c.cart.stripes)
            stripeText = stripe(t.c.cart, phase);
        const Fragment colour = Fragment::generated(stripeText);
        if (t.pulldown) {
            // The single row shows the first option's shipping and passes the option count where
            // the other rows pass their own index.
            rows += fill(
                QStringLiteral("category/product-select-row.html"),
                {.fragments = {{QStringLiteral("stripe"), colour},
                               {QStringLiteral("options"), pulldownOptions(t)},
                               {QStringLiteral("rest"),
                                productCartCells(t, colour, o.optionNumbers.value(t.first), t.count,
                                                 t.first, QStringLiteral("0"), item)}}});
            continue;
        }
        // optionNumbers is indexed by position on the page, not by the product's own count, hence
        // the offset by first.
        const int number = o.optionNumbers.value(t.first + k);
        const OptionTexts option = optionTexts(s, t.product, number);
        Fragment rest;
        if (t.pay) {
            // The cart line is percent-decoded for the pay services, so a "%20" in it reaches them
            // as a blank.
            const QString plain = QUrl::fromPercentEncoding(t.cartLine(option.name).toUtf8());
            // The Google form leaves its cell to the row's end.
            rest = payCell(Fragment::generated(
                t.google ? googleBuyNow(s, plain, option.cost)
                         : payPalLink(s, t.product, option.name, plain, option.cost) +
                               QStringLiteral("</td></tr>") + kCr));
        } else {
            // The id joins the product's option number with the letters for row k, which sets the
            // fields of one row apart from those of the next.
            rest = productCartCells(t, colour, number, k, t.first + k, n + base::NumToABC(k), item);
        }
        rows += fill(
            QStringLiteral("category/product-option-row.html"),
            {.texts = {{QStringLiteral("option"), option.name},
                       {QStringLiteral("ownEnd"), number >= 30 ? kCr : QString()},
                       {QStringLiteral("currency"), s.get(keys::prefs::dollars)},
                       {QStringLiteral("cost"), option.cost},
                       {QStringLiteral("lineEnd"), t.category.shortLineEnd}},
             .fragments = {{QStringLiteral("stripe"), colour}, {QStringLiteral("rest"), rest}}});
    }
    return rows;
}

// The total row when the product has options, and the row of the cart's
// buttons.
Fragment productCartRows(const ProductTable& t) {
    const pages::CartTable& cart = t.c.cart;
    Fragment rows;
    // Without options there is no total row; productTable then supplies the total field in hidden
    // form. The caption spans one column less than the table, leaving the last for the total: 5 of
    // 6 when shipping and comments are both on.
    if (t.count > 0)
        rows = fill(QStringLiteral("category/product-total-row.html"),
                    {.texts = {{QStringLiteral("columns"), QString::number(t.columns - 1)},
                               {QStringLiteral("caption"), cart.totalTitle}},
                     .fragments = {
                         {QStringLiteral("colour"), Fragment::generated(t.category.totalBGText)}}});
    Fragment count;
    if (cart.showItemCount)
        count = fill(QStringLiteral("category/product-item-count.html"),
                     {.texts = {{QStringLiteral("text"), cart.itemCountText}}});
    const Fragment viewCart =
        Fragment::generated(t.furniture.take(buttons::ButtonViewCartCreate(t.c.buttons, 1, {})));
    const Fragment checkout =
        Fragment::generated(t.furniture.take(buttons::ButtonCheckoutCreate(t.c.buttons, 1, {})));
    return rows + fill(QStringLiteral("category/product-cart-row.html"),
                       {.texts = {{QStringLiteral("columns"), QString::number(t.columns - 2)}},
                        .fragments = {{QStringLiteral("count"), count},
                                      {QStringLiteral("viewCart"), viewCart},
                                      {QStringLiteral("checkout"), checkout}}});
}

} // namespace

// An index off the page doesn't fail: the product is blank, its count is 0, and the table comes
// out without option rows. firstPosition and tempcount are read by the same i as the slice, so
// options and slice must belong to the same page.
QString productTable(const Context& c, const CategoryState& category, const PageState& page,
                     const RunState& run, Furniture& furniture, int i) {
    const settings::Settings& s = c.s;
    const bool indship = s.get(keys::prefs::indship);
    const bool comments = c.cart.comments;
    // The values go in by position and must keep the order in which ProductTable declares its
    // members. Several neighbours are bools, so two swapped ones would compile without complaint
    // and change the page.
    const ProductTable t{c,
                         category,
                         page,
                         run,
                         furniture,
                         i,
                         i >= 0 && i < page.slice.size() ? page.slice.at(i) : model::Product(),
                         page.options.tempcount.value(i),
                         page.options.firstPosition(i),
                         indship,
                         comments,
                         s.get(keys::shoppingcart::SingleOptionPulldown),
                         s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle),
                         s.get(keys::shoppingcart::bevelGoogle),
                         4 + (indship ? 1 : 0) + (comments ? 1 : 0)};
    // The search row spans the whole table, so it needs the column count and comes after t.
    const Fragment search = s.get(keys::shoppingcart::searchbox)
                                ? searchRow(s, c.frame.suffix, 1, t.columns, {})
                                : Fragment();
    // Navigation, options and cart rows each take buttons from the shared furniture. As separate
    // statements they do so in this fixed order, whatever order the slots below are filled in.
    const Fragment navigation = productNavigation(t);
    const Fragment options = t.count > 0 ? optionHeads(t) + optionRows(t) : Fragment();
    // With a pay service there is no cart on the site, so the total row and the view-cart and
    // checkout buttons are left out.
    const Fragment cart = t.pay ? Fragment() : productCartRows(t);
    // A page without options still gives the cart script its total field.
    const Fragment hiddenTotal =
        t.count <= 0 ? fill(QStringLiteral("category/product-page-hidden-total.html")) : Fragment();
    // The line end after the navigation is written when i isn't below the category's last index,
    // the same comparison that makes productNavigation return before its next button.
    return fill(QStringLiteral("category/product-table.html"),
                {.texts = {{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)},
                           {QStringLiteral("columns"), QString::number(t.columns)},
                           {QStringLiteral("navigationEnd"),
                            i < int(category.whole.size()) - 1 ? QString() : kCr},
                           {QStringLiteral("shipping"), s.get(keys::prefs::DefaultShippingCost)}},
                 .fragments = {{QStringLiteral("colour"), tableColour(c)},
                               {QStringLiteral("search"), search},
                               {QStringLiteral("navigation"), navigation},
                               {QStringLiteral("options"), options},
                               {QStringLiteral("cart"), cart},
                               {QStringLiteral("hiddenTotal"), hiddenTotal}}})
        .text();
}

QString imgCreateHTMLpage(const Context& c, const CategoryState& category, const PageState& page,
                          const RunState& run, Furniture& furniture, int i, QSize full) {
    const settings::Settings& s = c.s;
    // Gives an empty page text for an index off the page, so the accesses to the slice below need
    // no further test.
    if (i < 0 || i >= page.slice.size())
        return {};
    const model::Product& product = page.slice.at(i);
    // The text is escaped before its line ends are replaced, since the break tags would otherwise
    // be escaped with it. A carriage return and a line feed each give a break of their own, so the
    // pair gives two.
    QString description = escape::markup(product.desc);
    description.replace(u'\n', QStringLiteral("<br>"));
    description.replace(u'\r', QStringLiteral("<br>"));
    const QString imageName = base::GetFileNameNoSuffix(product.contents);

    // The product's number in the whole category, counted from 1: with 30 products a page, i = 4
    // on page 1 gives 35. It is worked out in 64 bits like the index in productNavigation.
    const qint64 number = qint64(category.RollNumber) * category.productsPerPage + i + 1;
    pages::PageParts parts;
    // The page lies one folder below the category's, which is why the buttons, the search row, the
    // form and the picture frame are given 1 as well.
    parts.depth = 1;
    parts.title = escape::html(s.get(keys::prefs::titlefield) + QStringLiteral(" Picture ") +
                               QString::number(number) + QStringLiteral(" of ") +
                               QString::number(category.whole.size()));
    // A copy for the script alone: CheckDollar changes the currency sign in it, while the table's
    // cells go on reading the sign from the settings.
    cart::CartScriptSettings cartSettings = cart::readCartScriptSettings(s);
    cartSettings.dollars = pages::CheckDollar(cartSettings.dollars);
    // The script receives the options of the whole page together with i, and the same numbering
    // optionRows starts from. Passing another numbering here would part the script's fields and
    // items from those in the rows.
    parts.ownHead =
        cart::JSProtectImages(cart::readImageProtectionSettings(s)) +
        cart::CreateJSCookieInd(cartSettings, cartProducts(page.options), i, run.numbering);
    parts.bodyTag = c.frame.productBodyTag();

    const bool alignText = s.get(keys::ShoppingcartFrontEnd::descriptionAlignText);
    Fragment picture;
    // A path of blanks alone counts as no picture here, and the product's file name stands in its
    // place as escaped text. The frame, when chosen, takes precedence over the centred and plain
    // layouts.
    if (product.paths.trimmed().isEmpty())
        picture = Fragment::generated(escape::html(product.contents));
    else if (s.get(keys::shoppingcart::FrameImage))
        picture = Fragment::generated(
            CreatePictureFrame(QStringLiteral("images/") + escape::urlLinkName(imageName),
                               full.width(), full.height(), 1, {}, category.frameThickness));
    else
        picture = fill(alignText ? QStringLiteral("category/product-picture-centred.html")
                                 : QStringLiteral("category/product-picture.html"),
                       {.texts = {{QStringLiteral("src"), escape::urlLinkName(imageName)},
                                  {QStringLiteral("border"), s.get(keys::prefs::TmbBdrPop)},
                                  {QStringLiteral("alt"), imageName}}});
    // The description stands beside the picture when aligned with it, else
    // on a row of its own.
    const bool shown = !description.isEmpty() &&
                       description.compare(QStringLiteral("&nbsp;"), Qt::CaseInsensitive) != 0;
    // At most one of the two is filled. An empty description, or a lone "&nbsp;" in upper or lower
    // case, fills neither, so no blank row appears. The wrappers around the description go with
    // the row below but not with the text beside the picture.
    Fragment beside, below;
    if (alignText && shown)
        beside = Fragment::generated(description);
    else if (shown)
        below = fill(
            QStringLiteral("category/product-description-row.html"),
            {.fragments = {{QStringLiteral("description"),
                            Fragment::generated(c.frame.wrappers.descriptionOpen + description +
                                                c.frame.wrappers.descriptionClose)}}});
    // Picture and description are finished before the option table is built; the table is appended
    // after them, so they stay outside the page's form.
    QString content =
        fill(QStringLiteral("category/product-picture-table.html"),
             {.texts = {{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)},
                        {QStringLiteral("alignOpen"), s.get(keys::prefs::ImgAln)},
                        {QStringLiteral("alignClose"), s.get(keys::prefs::ImgAlnEnd)}},
              .fragments = {{QStringLiteral("colour"), tableColour(c)},
                            {QStringLiteral("picture"), picture},
                            {QStringLiteral("beside"), beside},
                            {QStringLiteral("below"), below}}})
            .text();

    // generated hands the table on as finished markup, which keeps its tags from being escaped
    // when the form takes it in.
    const Fragment table = Fragment::generated(productTable(c, category, page, run, furniture, i));
    // With Google Checkout every row carries a form of its own.
    if (s.get(keys::shoppingcart::bevelGoogle))
        content += table.text();
    else
        content += pageForm(s, c.frame.suffix, 1, table).text() + kCr;
    parts.content = content;
    return pages::joinPage(c.frame, parts);
}

} // namespace merxly::site::category
