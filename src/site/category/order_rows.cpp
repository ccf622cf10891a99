/*
 * Turns the products of an order page into table rows and into the cart lines those rows can add.
 * CreateFormLine gathers what one product needs in a ProductRows, has productCartLines make the
 * lines, then builds the cells option by option, moving the cursors in PageState and the numbers
 * in RunState forward as it goes. Products therefore have to be passed in page order, each once.
 * categoryCartLines makes the lines of a whole category without any HTML, and shares
 * productCartLines with the pages so that numbers, descriptions and costs agree.
 */
#include "site/category/order_rows.h"

#include "base/image_file_names.h"
#include "base/text_helpers.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/watermark.h"
#include "site/category/form_fields.h"
#include "site/category/page_options.h"
#include "site/category/picture_frame.h"
#include "site/checkout/google_checkout_form.h"
#include "site/escape/escape.h"
#include "site/scripts/paypal_links.h"

#include <QSize>
#include <QUrl>

namespace merxly::site::category {
namespace {

QString optionName(const settings::Settings& s, const model::Product& product, int number) {
    // Numbers below 30 pick an option name from the shop's settings, and a negative one gives an
    // empty name. From 30 on the name comes from the product's own text, counted from 1: option 30
    // reads field 1 and option 34 field 5.
    if (number < 30)
        return number >= 0 ? s.get(keys::shoppingcart::fOptionField[number]) : QString();
    return individualField(product.individualText, number - 29);
}

QString descriptionBlock(const pages::PageFrame& frame, const QString& text) {
    // A blank description still yields a non-breaking space, so the cell around it is not empty.
    // Other text goes in as it stands, so callers have to pass finished markup.
    if (text.trimmed().isEmpty())
        return QStringLiteral("&nbsp;");
    return frame.wrappers.descriptionOpen + text + frame.wrappers.descriptionClose + kCr;
}

// The thin row that closes a product's rows, in the blank rows' colour when
// the theme gives them one.
Fragment blankRow(const pages::CartTable& cart, int columns) {
    const QString span = QString::number(columns);
    if (!cart.blankBackground)
        return fill(QStringLiteral("category/order-blank-row.html"),
                    {.texts = {{QStringLiteral("columns"), span}}});
    return fill(QStringLiteral("category/order-blank-row-coloured.html"),
                {.texts = {{QStringLiteral("columns"), span},
                           {QStringLiteral("colour"), cart.blankColour}}});
}

} // namespace

// The phase belongs to the caller and flips on each call: true gives stripeColour1 and leaves
// false, so the next call gives stripeColour2. CreateFormLine passes the run's phase, which
// carries the pattern on from one product to the next. The '#' is added here, so the colour itself
// has to come without it.
QString stripe(const pages::CartTable& cart, bool& phase) {
    const QString& colour = phase ? cart.stripeColour1 : cart.stripeColour2;
    phase = !phase;
    return QStringLiteral(" bgcolor=\"#") + escape::attribute(colour) + QStringLiteral("\" ");
}

Fragment payCell(const Fragment& content) {
    return fill(QStringLiteral("category/pay-cell.html"),
                {.fragments = {{QStringLiteral("content"), content}}});
}

// pictureCell and the linked description both take the page's name from here, so the two links of
// a product lead to the same page. The last argument is the index of the last entry in
// category.done, or -1 while that list is empty.
QString productPageName(const Context& c, const CategoryState& category, const QString& name,
                        int i) {
    return base::MakeIndividualPageName(name, i, c.s.get(keys::shoppingcart::UseImageasFileName),
                                        c.frame.suffix, int(category.done.size()) - 1);
}

QString thumbnailPath(const QString& name) {
    return QStringLiteral("thumbnails/") + escape::urlLinkName(base::GetFileNameNoSuffix(name));
}

// Three forms, tested in this order: a product without pictures gets a link by name, then the
// FrameImage setting gives a framed thumbnail, and otherwise a plain thumbnail is linked. The
// frame is returned without the aligning division the other two go through. An index outside the
// page's slice gives an empty cell.
QString pictureCell(const Context& c, const CategoryState& category, const PageState& page, int i,
                    QSize thumbnail) {
    const settings::Settings& s = c.s;
    if (i < 0 || i >= page.slice.size())
        return {};
    const model::Product& product = page.slice.at(i);
    // The cell's content stands in a division aligned as the thumbnails
    // are, unless they are not aligned at all ("0").
    const QString align = s.get(keys::prefs::TmbAlnPop);
    const auto aligned = [&align](const Fragment& content) -> QString {
        if (align == QStringLiteral("0"))
            return content.text();
        return fill(QStringLiteral("category/order-line-aligned.html"),
                    {.texts = {{QStringLiteral("align"),
                                align == QStringLiteral("2")   ? QStringLiteral("Right")
                                : align == QStringLiteral("3") ? QStringLiteral("Left")
                                                               : QStringLiteral("Center")}},
                     .fragments = {{QStringLiteral("content"), content}}})
            .text();
    };
    const QString target = QStringLiteral("pages/") +
                           escape::urlLinkName(productPageName(c, category, product.contents, i));
    // The description beside the thumbnail, when it is aligned with it and
    // shows anything.
    const bool alignText = s.get(keys::ShoppingcartFrontEnd::descriptionAlignText);
    const QString description =
        alignText && !escape::markup(product.sdesc).trimmed().isEmpty() ? product.sdesc : QString();
    if (product.paths.isEmpty()) {
        // A text-only product links its name to its page, frames or not.
        return aligned(fill(QStringLiteral("category/order-line-name-link.html"),
                            {.texts = {{QStringLiteral("href"), target},
                                       {QStringLiteral("name"), product.contents},
                                       {QStringLiteral("description"), description}}}));
    }
    if (s.get(keys::shoppingcart::FrameImage))
        return CreatePictureFrame(thumbnailPath(product.contents), thumbnail.width(),
                                  thumbnail.height(), 2, target, category.frameThickness);
    return aligned(fill(
        alignText ? QStringLiteral("category/order-line-thumbnail-centred.html")
                  : QStringLiteral("category/order-line-thumbnail.html"),
        {.texts = {{QStringLiteral("href"), target},
                   {QStringLiteral("src"), thumbnailPath(product.contents)},
                   {QStringLiteral("border"), s.get(keys::prefs::TmbBdrPop)},
                   {QStringLiteral("alt"), base::GetFileNameNoSuffixWOextension(product.contents)},
                   {QStringLiteral("description"), description}}}));
}

QString googleBuyNow(const settings::Settings& s, const QString& plainDescription,
                     const QString& cost) {
    return checkout::CreateGoogleCartButton(s.get(keys::shoppingcart::GoogleID),
                                            s.get(keys::shoppingcart::GoogleKey), plainDescription,
                                            plainDescription, cost);
}

QString payPalLink(const settings::Settings& s, const model::Product& product,
                   const QString& option, const QString& plainDescription, const QString& cost) {
    QString name = plainDescription;
    name.replace(u' ', u'+');
    name.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    const scripts::PayPalFragments links = scripts::pastedPayPalFragments(s);
    // The pasted link is used in two halves with the item's values between them, so addFirst has
    // to end exactly where the item's name belongs, and addSecond follows the amount.
    QString text = links.addFirst + escape::urlQueryValue(name);
    QString number;
    const QString blank = QStringLiteral(" ");
    // The choice decides what stands before the option's name: with 3, a PayNumber of "A7" and the
    // option "Red" make "A7 Red". Choice 4 sends PayNumber alone, the same for all options. Other
    // values leave the number null, and the isNull test below then drops item_number from the
    // link.
    switch (s.get(keys::prefs::PayNumberPop)) {
    case 1:
        number = escape::urlQueryValue(product.contents) + blank + option;
        break;
    case 2:
        number = escape::urlQueryValue(product.sdesc) + blank + option;
        break;
    case 3:
        number = s.get(keys::prefs::PayNumber) + blank + option;
        break;
    case 4:
        number = s.get(keys::prefs::PayNumber);
        break;
    default:
        break;
    }
    if (!number.isNull()) {
        number.replace(u' ', u'+');
        text += QStringLiteral("&item_number=") + escape::urlQueryValue(number);
    }
    return text + QStringLiteral("&amount=") + escape::urlQueryValue(cost) + links.addSecond;
}

namespace {

// What the rows of one product read, fixed for the product; the state they
// advance stays in the page and the run.
struct ProductRows {
    // The struct holds references, so it must not outlive the call of CreateFormLine that fills
    // it, and `product` refers into page.slice, which must not change meanwhile. CreateFormLine
    // fills the fields by position, so a new field or another order here has to be matched there.
    const Context& c;
    const CategoryState& category;
    PageState& page;
    RunState& run;
    Furniture& furniture;
    int i;
    const model::Product& product;
    int count; // the product's options that are on
    bool indship, comments, pulldown, striping, alignText, payPal, google;
    QString n; // the running product number of the form fields
    QString description, dollars;
    QString linkedDescription; // the description linked to the product page
    bool asLink;
    // The cart lines the rows offer, as the server's price book holds them.
    QList<rules::PricedItem> lines = {};

    QString name(int number) const { return optionName(c.s, product, number); }
    QString cartLine(const QString& option) const {
        return cartDescription(c.s, product.contents, option, product.sdesc, category.currentRoll,
                               !product.paths.isEmpty());
    }
};

// A product without options: its cell, its description, each on a row of
// its own, and the blank row.
Fragment rowsWithoutOptions(const ProductRows& r, const Fragment& productCell) {
    // With shipping and comments both on, the content rows span 5 columns and the blank row 5 + 1
    // + 2 = 8. No cursor or item number moves here, since the product has no options to pass over.
    const int columns = r.indship ? 5 : 4;
    const auto row = [columns](const Fragment& content) {
        return fill(QStringLiteral("category/order-line-plain-row.html"),
                    {.texts = {{QStringLiteral("columns"), QString::number(columns)}},
                     .fragments = {{QStringLiteral("content"), content}}});
    };
    return row(productCell) +
           row(Fragment::generated(
               descriptionBlock(r.c.frame, r.asLink ? r.linkedDescription : r.description))) +
           blankRow(r.c.cart, columns + 1 + (r.comments ? 2 : 0));
}

// The product cell, spanning the option rows, or the four rows a pull-down
// or an aligned description takes.
Fragment productCellRow(const ProductRows& r, const Fragment& productCell) {
    if (!r.pulldown && r.count <= 2)
        return fill(QStringLiteral("category/order-line-product.html"),
                    {.fragments = {{QStringLiteral("cell"), productCell}}});
    return fill(
        QStringLiteral("category/order-line-product-rows.html"),
        {.texts = {{QStringLiteral("rows"),
                    r.pulldown || r.alignText ? QStringLiteral("4") : QString::number(r.count)}},
         .fragments = {{QStringLiteral("cell"), productCell}}});
}

// How option row k starts: the first continues the product cell's row, the
// last of several carries the description, a pull-down starts a row.
QString optionRowStart(const ProductRows& r, int k) {
    // This test has to come before the one for three or more options, which would otherwise catch
    // the last row too and lose the description. With two options, row 0 adds nothing and row 1
    // opens with the description cell; with three, rows 0 and 1 open with a bare row tag and row 2
    // with the description.
    if (!r.pulldown && k == r.count - 1 && k >= 1) {
        if (r.alignText)
            return QStringLiteral("<tr> ");
        const QString shown = r.c.s.get(keys::shoppingcart::DescriptionHide)
                                  ? QStringLiteral("&nbsp;")
                                  : (r.asLink ? r.linkedDescription : r.description);
        return QStringLiteral("<tr> <td> ") + kCr + descriptionBlock(r.c.frame, shown) +
               QStringLiteral("</td>");
    }
    if (!r.pulldown && r.count >= 3)
        return QStringLiteral("<tr> ") + kCr;
    if (r.pulldown)
        return QStringLiteral("</tr> <tr> ") + kCr;
    return {};
}

// Option k's name and cost cells, then its pay service cell when a pay
// service keeps the cart.
Fragment optionCells(ProductRows& r, int k, const Fragment& stripe) {
    // lastselectedoption stays at the product's first option until all its rows are done, hence
    // the + k, while CurrentCost moves on with each row. If the products before had three options
    // in all, row 1 reads number 3 + 1 = 4 and cost 4, so the two agree as long as both cursors
    // started together.
    const int number = r.page.options.optionNumbers.value(r.page.lastselectedoption + k);
    const QString name = r.name(number);
    const QString cost = r.page.options.optionCosts.value(r.page.CurrentCost);
    // Moved on before cartCells runs, which therefore reads the shipping at CurrentCost - 1.
    ++r.page.CurrentCost;
    Fragment cells = fill(QStringLiteral("category/order-option-cells.html"),
                          {.texts = {{QStringLiteral("option"), name},
                                     {QStringLiteral("currency"), r.dollars},
                                     {QStringLiteral("cost"), cost}},
                           .fragments = {{QStringLiteral("stripe"), stripe}}});
    if (!r.payPal && !r.google)
        return cells;
    // cartLine gives URL-encoded text and payPalLink encodes for itself, so the text is decoded
    // first; otherwise it would be encoded twice.
    const QString plain = QUrl::fromPercentEncoding(r.cartLine(name).toUtf8());
    // The Google form leaves its cell to the row's end.
    return cells +
           payCell(Fragment::generated(r.google ? googleBuyNow(r.c.s, plain, cost)
                                                : payPalLink(r.c.s, r.product, name, plain, cost) +
                                                      QStringLiteral("</td>") + kCr));
}

// The pull-down of the product's options, each with its cost.
Fragment pulldownCell(ProductRows& r, const Fragment& stripe) {
    const PageOptions& o = r.page.options;
    Fragment options;
    for (int j = 0; j < r.count; ++j) {
        // Name and cost are both read at CurrentCost, since lastselectedoption is not moved on
        // while the pull-down is in use. After the loop CurrentCost stands one past the product's
        // last option.
        const QString name = r.name(o.optionNumbers.value(r.page.CurrentCost));
        const QString cost = o.optionCosts.value(r.page.CurrentCost);
        // The value carries the sign as the cart and the price book keep
        // it; the text shows it, escaped once by its slot.
        options +=
            fill(j == 0 ? QStringLiteral("category/order-option-selected.html")
                        : QStringLiteral("category/order-option.html"),
                 {.texts = {{QStringLiteral("value"), r.lines.value(j).description},
                            {QStringLiteral("option"), name},
                            {QStringLiteral("price"), QStringLiteral(" @ ") + r.dollars + cost}}});
        ++r.page.CurrentCost;
    }
    return fill(
        QStringLiteral("category/order-line-select-cell.html"),
        {.texts = {{QStringLiteral("row"), QString::number(r.i)}},
         .fragments = {{QStringLiteral("stripe"), stripe}, {QStringLiteral("options"), options}}});
}

// The arguments of the add-to-cart call of option row k: its own line, or
// for the pull-down the entry chosen, numbered from one above the row's
// item number and carrying its cost after " @ ".
QString cartArguments(ProductRows& r, int k, qint32 item, const QString& id, const QString& ship) {
    const settings::Settings& s = r.c.s;
    QString args;
    // Both branches leave the last quoted argument open; the return below closes it, with or
    // without the comment field after it.
    if (!r.pulldown) {
        const rules::PricedItem line = r.lines.value(k);
        args = QStringLiteral("'") + line.item + QStringLiteral("','") +
               callArgument(line.description) + QStringLiteral("',") + quantityExpression(s, id) +
               QStringLiteral(",'") + callArgument(line.cost) + QStringLiteral("','") +
               callArgument(line.ship);
    } else {
        const QString select = QStringLiteral("document.form.Option00") + QString::number(r.i);
        // The script adds the chosen index to the item number: with item 100 and the third entry
        // chosen, 100*1+1 + 2 gives 103, the number productCartLines gives that entry. The cost is
        // cut from the entry's value three characters after the start of '@', which passes over
        // the '@', a blank and a currency sign of one character, so "Red @ $5.00" gives "5.00".
        args = QString::number(item) + QStringLiteral("*1+1 +") + select +
               QStringLiteral(".selectedIndex,") + select + QStringLiteral(".value,") +
               quantityExpression(s, id) + QStringLiteral(",") + select +
               QStringLiteral(".value.substring(") + select +
               QStringLiteral(".value.indexOf('@')+3),'") + callArgument(ship);
    }
    return args + (r.comments ? QStringLiteral("', document.form.tComments") + id +
                                    QStringLiteral(".value")
                              : QStringLiteral("'"));
}

// The cells of the row's cart: its shipping, the quantity with the
// add-to-cart button, the comment field and the row's total. Advances the
// item number by the lines the row offers.
Fragment cartCells(ProductRows& r, int k, const Fragment& stripe, qint32& item) {
    // The id has to be built from the same number and row as the control's name in CreateQuantity,
    // since the script finds the quantity by it. For the same reason CreateQuantity is called with
    // productPage false, which keeps it from naming the control "Option0" in pull-down mode.
    const QString id = r.n + base::NumToABC(k);
    // For a pull-down this is the shipping of its last option, the same value productCartLines
    // puts in each of its lines.
    const QString ship = r.page.options.tempShip.value(r.page.CurrentCost - 1);
    Fragment cells;
    if (r.indship)
        cells += fill(
            QStringLiteral("category/order-option-shipping.html"),
            {.texts = {{QStringLiteral("currency"), r.dollars}, {QStringLiteral("shipping"), ship}},
             .fragments = {{QStringLiteral("stripe"), stripe}}});
    const QString args = cartArguments(r, k, item, id, ship);
    cells += fill(
        QStringLiteral("category/order-line-quantity-cell.html"),
        {.fragments = {{QStringLiteral("stripe"), stripe},
                       {QStringLiteral("quantity"),
                        Fragment::generated(CreateQuantity(r.c.s, r.run.numbering.CurrentOptionNum,
                                                           k, false, r.category.shortLineEnd))},
                       {QStringLiteral("button"),
                        Fragment::generated(r.furniture.take(buttons::ButtonAddToCartCreate(
                            r.c.buttons, args, 0, QString::number(item))))}}});
    // Has to advance exactly as productCartLines does, or the buttons of later products would send
    // numbers that belong to other lines. The button above still needs the number from before this
    // step.
    item += r.pulldown ? r.count : 1;
    if (r.comments)
        cells += fill(QStringLiteral("category/comment-cell.html"),
                      {.texts = {{QStringLiteral("gap"), QString()},
                                 {QStringLiteral("lineEnd"), kCr},
                                 {QStringLiteral("indent"), QStringLiteral(" ")},
                                 {QStringLiteral("id"), id}},
                       .fragments = {{QStringLiteral("stripe"), stripe},
                                     {QStringLiteral("arguments"), Fragment::generated(args)}}});
    return cells + fill(r.pulldown ? QStringLiteral("category/order-line-total-cell-wide.html")
                                   : QStringLiteral("category/order-line-total-cell.html"),
                        {.texts = {{QStringLiteral("id"), id}},
                         .fragments = {{QStringLiteral("stripe"), stripe}}});
}

// The description's own row under a single option or a pull-down.
Fragment descriptionRow(const ProductRows& r) {
    return fill(QStringLiteral("category/order-line-description-row.html"),
                {.texts = {{QStringLiteral("columns"),
                            r.indship || r.pulldown ? QStringLiteral("5") : QStringLiteral("4")}},
                 .fragments = {{QStringLiteral("description"),
                                Fragment::generated(descriptionBlock(r.c.frame, r.description))}}});
}

} // namespace

Fragment CreateFormLine(const Context& c, const CategoryState& category, PageState& page,
                        RunState& run, Furniture& furniture, int i, const Fragment& productCell) {
    const settings::Settings& s = c.s;
    const PageOptions& o = page.options;
    if (i < 0 || i >= o.tempcount.size() || i >= page.slice.size())
        return {};
    const model::Product& product = page.slice.at(i);
    ProductRows r{
        c,
        category,
        page,
        run,
        furniture,
        i,
        product,
        o.tempcount.at(i),
        s.get(keys::prefs::indship),
        c.cart.comments,
        s.get(keys::shoppingcart::SingleOptionPulldown),
        c.cart.stripes,
        s.get(keys::ShoppingcartFrontEnd::descriptionAlignText),
        s.get(keys::prefs::BevelPayPal),
        s.get(keys::shoppingcart::bevelGoogle),
        QString::number(run.numbering.CurrentOptionNum),
        escape::markup(product.sdesc),
        s.get(keys::prefs::dollars),
        fill(QStringLiteral("category/order-line-description-link.html"),
             {.texts = {{QStringLiteral("href"),
                         QStringLiteral("pages/") + escape::urlLinkName(productPageName(
                                                        c, category, product.contents, i))},
                        {QStringLiteral("description"), product.sdesc}}})
            .text(),
        s.get(keys::shoppingcart::showdescriptionaslink)};
    if (r.count == 0)
        return rowsWithoutOptions(r, productCell);

    Fragment rows = productCellRow(r, productCell);
    qint32 item = run.numbering.TempStartNumber;
    // What the rows put into the cart, as the server's price book holds it.
    qint32 nextItem = item;
    // Has to run before the loop, while CurrentCost still stands at the product's first option. It
    // counts on a copy, nextItem, which is not used afterwards; cartCells moves `item` itself row
    // by row.
    r.lines = productCartLines(s, category, product, o, page.CurrentCost, r.count, nextItem);
    // The stripe colour changes per row and stays as it is without stripes.
    QString stripeText;
    const int passes = r.pulldown ? 1 : r.count;
    for (int k = 0; k < passes; ++k) {
        if (r.striping)
            stripeText = stripe(c.cart, run.ColorCurrentRow);
        const Fragment colour = Fragment::generated(stripeText);
        rows += Fragment::generated(optionRowStart(r, k));
        // With a pay service and no pull-down the cart cells are left out and `item` does not
        // move; productCartLines likewise returns no lines then. With a pull-down the cart cells
        // stay, whatever the pay service settings say.
        const bool cartKept = !r.pulldown && (r.payPal || r.google);
        rows += r.pulldown ? pulldownCell(r, colour) : optionCells(r, k, colour);
        if (!cartKept)
            rows += cartCells(r, k, colour, item);
        rows += Fragment::generated(QStringLiteral("</tr>") + kCr);
        if (r.count == 1 || r.pulldown)
            rows += descriptionRow(r);
    }
    // The next product starts from this number. CurrentOptionNum is only read here, so the caller
    // has to move it on between products, or their form fields would share names.
    run.numbering.TempStartNumber = item;
    rows += blankRow(c.cart, (r.indship ? 5 : 4) + 1 + (r.pulldown ? 2 : 0));
    // Brought forward only now, after the last row, because optionCells adds k to it.
    if (!r.pulldown)
        page.lastselectedoption += r.count;
    return rows;
}

QList<rules::PricedItem> productCartLines(const settings::Settings& s,
                                          const CategoryState& category,
                                          const model::Product& product, const PageOptions& o,
                                          int first, int count, qint32& item) {
    QList<rules::PricedItem> lines;
    const auto description = [&](int position) {
        return cartDescription(s, product.contents,
                               optionName(s, product, o.optionNumbers.value(position)),
                               product.sdesc, category.currentRoll, !product.paths.isEmpty());
    };
    // Entries are numbered from one above `item`, to match the sum in cartArguments: with item 100
    // and three options they get 101 to 103, and item ends at 103. Without a pull-down the numbers
    // start at item itself, so three options get 100 to 102.
    if (s.get(keys::shoppingcart::SingleOptionPulldown)) {
        // Every entry carries the shipping of the product's last option.
        const QString ship = o.tempShip.value(first + count - 1);
        const QString sign = QStringLiteral(" @ ") + escape::markup(s.get(keys::prefs::dollars));
        for (int j = 0; j < count; ++j) {
            const int position = first + j;
            const QString cost = o.optionCosts.value(position);
            lines.append({QString::number(qint64(item) + 1 + j),
                          description(position) + sign + cost, cost, ship, category.folder});
        }
        item += count;
        return lines;
    }
    // A pay service's own link takes the place of the cart's button.
    if (s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle))
        return lines;
    for (int k = 0; k < count; ++k) {
        const int position = first + k;
        lines.append({QString::number(item), description(position), o.optionCosts.value(position),
                      o.tempShip.value(position), category.folder});
        ++item;
    }
    return lines;
}

// Counts item numbers through all pages of the category. To match the numbers on the pages,
// firstItem has to be the TempStartNumber with which the category's first product is formed.
QList<rules::PricedItem> categoryCartLines(const settings::Settings& s, const QString& currentRoll,
                                           const QList<model::Product>& products,
                                           qint32 firstItem) {
    // Just the two fields productCartLines reads are filled; anything more it comes to read from
    // the category has to be set here too.
    CategoryState category;
    category.currentRoll = currentRoll;
    category.folder = QStringLiteral("cat") + currentRoll;
    QList<rules::PricedItem> lines;
    qint32 item = firstItem;
    const int perPage = productsPerPage(s);
    // The test of perPage keeps a page size of 0 from looping without end. With 25 products and 10
    // a page, the slices start at 0, 10 and 20, and mid() cuts the last to 5.
    for (qsizetype start = 0; perPage > 0 && start < products.size(); start += perPage) {
        const QList<model::Product> slice = products.mid(start, perPage);
        const PageOptions o = decodeOptions(s, slice);
        // Starts over on each page, because decodeOptions lists the options of one slice, while
        // item runs on across the pages.
        int first = 0;
        for (int i = 0; i < slice.size() && i < o.tempcount.size(); ++i) {
            const int count = o.tempcount.at(i);
            if (count > 0)
                lines += productCartLines(s, category, slice.at(i), o, first, count, item);
            first += count;
        }
    }
    return lines;
}

} // namespace merxly::site::category
