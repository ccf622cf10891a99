/*
 * Builds a category's album pages: grids of linked thumbnails with captions, a button row, page
 * links and an optional search row. albumPages works out how many pages the products in
 * category.done need, then assembles them in order, taking picture rows from one AlbumRows object
 * whose position carries over from page to page. The products and thumbnail sizes must therefore
 * be in the category state before the call. Rows a page, links and file names all rest on the same
 * few helpers, so a change to one of them shifts the pages and the links to them together.
 */
#include "site/category/album_pages.h"

#include "base/image_file_names.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
#include "settings/keys/watermark.h"
#include "site/category/order_page.h"
#include "site/category/order_rows.h"
#include "site/category/picture_frame.h"
#include "site/escape/escape.h"
#include "site/pages/include_files.h"
#include "site/pages/search_page.h"
#include "site/scripts/paypal_links.h"
#include "site/templates/template_renderer.h"

#include <cmath>

namespace merxly::site::category {
namespace {

// Page indexes count from 0 and the first page carries no number, so with the name "albums" and
// the suffix ".html" index 0 gives albums.html and index 1 gives albums1.html. The links show k +
// 1, which means albums1.html is labelled 2.
QString albumName(const settings::Settings& s, const QString& suffix, int k) {
    return s.get(keys::prefs::AfileIndexName) + (k == 0 ? QString() : QString::number(k)) + suffix;
}

// Encodes the same name albumPages stores as the file name, so a link and its file can't drift
// apart.
QString albumLink(const settings::Settings& s, const QString& suffix, int k) {
    return escape::urlLinkName(albumName(s, suffix, k));
}

// Text that is empty or not a number converts to 0 and is raised to 1, so callers can divide by
// the result and a row holds at least one picture.
int rowWidth(const settings::Settings& s) {
    return std::max(1, s.get(keys::prefs::RowPop).trimmed().toInt());
}

// The value between the (2n)th and (2n+1)th double quotes of a size entry.
int sizeField(const QString& entry, int field) {
    // Odd positions of the split lie inside quotes: a="120" b="90" gives 120 for field 1 and 90
    // for field 3. A missing field or one that isn't a number gives 0.
    return entry.split(u'"').value(field).toInt();
}

} // namespace

int picturesPerAlbumPage(const settings::Settings& s) {
    const int r = rowWidth(s);
    // Dividing before multiplying drops the incomplete row: 10 pictures at 4 a row give 8. A
    // setting of 3 at 4 a row gives 0, which the maximum raises to one full row of 4.
    return std::max(r, s.get(keys::prefs::NumberAlbumImg) / r * r);
}

QString CreateIndexLinks(const settings::Settings& s, const QString& suffix, int pages, int p) {
    // One more than the page count, so the bound b - 2 below is the index of the last page. With 3
    // pages b is 4 and the last index is 2.
    const int b = pages + 1;
    const auto link = [&](int k, const QString& text) {
        return fill(QStringLiteral("category/album-link.html"),
                    {.texts = {{QStringLiteral("href"), albumLink(s, suffix, k)},
                               {QStringLiteral("gap"), QStringLiteral(" ")},
                               {QStringLiteral("text"), text},
                               {QStringLiteral("after"), QString()}}})
            .text();
    };
    // The caption is joined straight into the finished line rather than passed through a template,
    // so it has to be escaped here.
    const QString caption = escape::html(s.get(keys::prefs::ProductSpanningText));
    QString text;
    // The first page has nothing before it, so it shows a plain 1 and no Previous link. Later
    // pages put Previous ahead of the caption and a link to the first page after it.
    if (p == 0)
        text = caption + QStringLiteral(" 1 ");
    else
        text = fill(QStringLiteral("category/album-link.html"),
                    {.texts = {{QStringLiteral("href"), albumLink(s, suffix, p - 1)},
                               {QStringLiteral("gap"), QString()},
                               {QStringLiteral("text"), s.get(keys::prefs::TextPrevious)},
                               {QStringLiteral("after"), QStringLiteral(" ")}}})
                   .text() +
               caption +
               fill(QStringLiteral("category/album-link-first.html"),
                    {.texts = {{QStringLiteral("href"), albumLink(s, suffix, 0)}}})
                   .text();
    // Index 0 was dealt with above, so the loop starts at the second page. For 3 pages and p = 1
    // it adds a plain 2 and a link reading 3.
    for (int k = 1; k <= b - 2; ++k) {
        if (k == p)
            text += QStringLiteral(" ") + QString::number(k + 1) + QStringLiteral(" ");
        else
            text += QStringLiteral(" ") + link(k, QString::number(k + 1));
    }
    // Next appears while a later page exists: with 3 pages, p = 1 links to index 2, and p = 2 gets
    // no link because 3 is past the last index.
    if (p + 1 <= b - 2)
        text += link(p + 1, s.get(keys::prefs::TextNext));
    return text;
}

namespace {

// The album's own attributes of its table and of its cells, as the
// options give them.
struct AlbumLook {
    // Ready-made attribute text, each attribute with its own leading space, so an empty fragment
    // leaves the tag without extra attributes.
    Fragment tableAttributes, cellAttributes;
};
AlbumLook albumLook(const settings::Settings& s, const QString& widestThumbnail) {
    QString table;
    // Text that isn't a number converts to 0, so an empty, zero or unreadable padding leaves the
    // attribute out. The spacing below follows the same rule.
    if (s.get(keys::prefs::CellPad).toDouble() > 0)
        table += QStringLiteral(" cellpadding=\"") +
                 escape::attribute(s.get(keys::prefs::CellPad)) + QStringLiteral("\"");
    if (s.get(keys::prefs::CellSpace).toDouble() > 0)
        table += QStringLiteral(" cellspacing=\"") +
                 escape::attribute(s.get(keys::prefs::CellSpace)) + QStringLiteral("\"");
    QString cell;
    if (s.get(keys::prefs::CellAlign).compare(QStringLiteral("Default"), Qt::CaseInsensitive) != 0)
        cell += QStringLiteral(" align=\"") + escape::attribute(s.get(keys::prefs::CellAlign)) +
                QStringLiteral("\"");
    // The # is added here, so the setting has to hold the colour without it.
    if (!s.get(keys::prefs::cellbG).trimmed().isEmpty())
        cell += QStringLiteral(" bgcolor=\"#") + escape::attribute(s.get(keys::prefs::cellbG)) +
                QStringLiteral("\"");
    // Gives the cells one fixed size, 10 pixels beyond the thumbnail in both directions: a widest
    // thumbnail of 120 gives a width of 130. Text that doesn't convert counts as 0 and gives 10.
    if (s.get(keys::prefs::cellhw))
        cell += QStringLiteral(" width=\"") + QString::number(widestThumbnail.toInt() + 10) +
                QStringLiteral("\" height=\"") +
                QString::number(s.get(keys::prefs::ThumbField).toInt() + 10) + QStringLiteral("\"");
    return {Fragment::generated(table), Fragment::generated(cell)};
}

// The row of buttons above and below an album page's pictures: home and the
// order pages on the left, the cart's on the right when the row is wide
// enough to have a right.
Fragment albumNavigation(const Context& c, const CategoryState& category, Furniture& furniture,
                         int p) {
    const settings::Settings& s = c.s;
    const int r = rowWidth(s);
    // Taking a button also records its image and messages in furniture for the writer. This runs
    // once per album page, so the same image can be listed several times.
    QString home = furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 0)) +
                   QStringLiteral("&nbsp;&nbsp;");
    // Kinds 0 and 1 have order pages to link to. An album-only category gets a space in place of
    // that button.
    if (category.typePop == 0 || category.typePop == 1)
        home += furniture.take(buttons::ButtonViewIndexCreate(c.buttons, 0, false, {})) +
                QStringLiteral("&nbsp;&nbsp;");
    else
        home += QStringLiteral("&nbsp;");
    // Tells the cart buttons which album page they were placed on, by its index from 0: the third
    // page passes album=2.
    const QString back = QStringLiteral("album=") + QString::number(p);
    QString cart;
    // PayPal's own cart link takes precedence. Otherwise the site's cart and checkout buttons are
    // used, unless bevelGoogle is on, which leaves the cart part empty.
    if (s.get(keys::prefs::BevelPayPal))
        cart = scripts::pastedPayPalFragments(s).viewCart;
    else if (!s.get(keys::shoppingcart::bevelGoogle))
        cart = furniture.take(buttons::ButtonViewCartCreate(c.buttons, 0, back)) +
               QStringLiteral("&nbsp;&nbsp;") + kCr +
               furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 0, back)) +
               QStringLiteral("&nbsp;&nbsp;");
    const QMap<QString, Fragment> parts{{QStringLiteral("home"), Fragment::generated(home)},
                                        {QStringLiteral("cart"), Fragment::generated(cart)}};
    if (r == 1)
        return fill(QStringLiteral("category/album-navigation-narrow.html"), {.fragments = parts});
    // The column count handed to the template depends on the row width: 5 pictures a row give 3,
    // while 3 a row give 2 and 2 a row give 1. A width of 1 has returned above, so the count is
    // never below 1.
    return fill(r > 3 ? QStringLiteral("category/album-navigation-wide.html")
                      : QStringLiteral("category/album-navigation.html"),
                {.texts = {{QStringLiteral("columns"), QString::number(r > 3 ? r - 2 : r - 1)}},
                 .fragments = parts});
}

// The picture rows of the album, page after page: the products in order,
// each row's captions on a row under it unless they stand beside the
// pictures. The captions run on from page to page.
class AlbumRows {
public:
    // Keeps references to the context, the category and the look, so all three must outlive this
    // object. The row width and caption placement are read once and stay the same for the whole
    // album.
    AlbumRows(const Context& c, const CategoryState& category, const AlbumLook& look)
        : c_(c), category_(category), look_(look), r_(rowWidth(c.s)),
          alignText_(c.s.get(keys::ShoppingcartFrontEnd::descriptionAlignText)) {}

    bool done() const { return position_ >= category_.done.size(); }

    // The rows of the next page; `partial` tells whether the products ran
    // out inside its last row.
    Fragment page(int rowsPerPage, bool& partial) {
        Fragment rows;
        partial = false;
        // Testing done() before a row starts means a row always begins with a picture. When the
        // products exactly fill the last row, the loop ends with partial still false.
        for (int row = 0; row < rowsPerPage && !done() && !partial; ++row)
            rows += pictureRow(partial);
        return rows;
    }

private:
    Fragment pictureRow(bool& partial) {
        const int n = int(category_.done.size());
        Fragment cells;
        for (int col = 0; col < r_; ++col) {
            // The products ran out inside the row. With 5 products at 3 a row, the second row has
            // two pictures, so one blank cell is added here and the caption row becomes two
            // captions and a blank.
            if (position_ >= n) {
                for (int rest = col; rest < r_; ++rest)
                    cells +=
                        fill(QStringLiteral("category/album-cell-blank.html"),
                             {.fragments = {{QStringLiteral("attributes"), look_.cellAttributes}}});
                Fragment captions;
                // Asks for a full row of caption cells even though fewer captions remain;
                // captionCell supplies blanks for the rest, which keeps the columns under their
                // pictures.
                for (int k = 0; k < r_; ++k)
                    captions += alignText_ ? Fragment() : captionCell();
                partial = true;
                return captioned(cells, captions);
            }
            cells += pictureCell();
        }
        if (alignText_)
            return fill(QStringLiteral("pages/row.html"),
                        {.texts = {{QStringLiteral("gap"), QStringLiteral(" ")},
                                   {QStringLiteral("lineEnd"), kCr}},
                         .fragments = {{QStringLiteral("cells"), cells}}});
        Fragment captions;
        // The pictures just placed have appended their captions, so this takes exactly the ones
        // belonging to this row and leaves the caption position level with the picture position.
        for (int k = 0; k < r_ && captionPosition_ < captions_.size(); ++k)
            captions += captionCell();
        return captioned(cells, captions);
    }

    static Fragment captioned(const Fragment& cells, const Fragment& captions) {
        return fill(QStringLiteral("category/album-row-captioned.html"),
                    {.fragments = {{QStringLiteral("cells"), cells},
                                   {QStringLiteral("captions"), captions}}});
    }

    Fragment captionCell() {
        Fragment cell;
        if (captionPosition_ < captions_.size())
            cell = fill(QStringLiteral("category/album-caption.html"),
                        {.fragments = {{QStringLiteral("caption"),
                                        Fragment::generated(c_.frame.wrappers.descriptionOpen +
                                                            captions_.at(captionPosition_) +
                                                            c_.frame.wrappers.descriptionClose)}}});
        else
            cell = fill(QStringLiteral("pages/blank-cell.html"));
        // Advances for blank cells too, which does no harm because they occur only in the album's
        // last row.
        ++captionPosition_;
        return cell;
    }

    // Writes the product at position_ and moves on by one, so calls must follow product order and
    // must not be made once done() holds. It also queues the caption that pictureRow may place in
    // the row underneath.
    Fragment pictureCell() {
        const settings::Settings& s = c_.s;
        const int n = int(category_.done.size());
        const model::Product& product = category_.done.at(position_);
        const QString thumb = base::GetFileNameNoSuffix(product.contents);
        // The page name is asked for with an index counted back from the end of the list: among 5
        // products the first passes -5 and the last -1.
        const QString page =
            QStringLiteral("pages/") +
            escape::urlLinkName(productPageName(c_, category_, product.contents, position_ - n));
        // The markup encoder already turns line ends into breaks.
        const QString caption = escape::markup(product.sdesc);
        captions_.append(caption);
        // Sizes are matched to products by position alone, so ThumbString must keep the order of
        // category.done. A position beyond its end yields an empty entry, and the frame then gets
        // sizes of 0.
        const QString entry = category_.images.ThumbString.value(position_);
        QString content;
        // A product without picture paths shows its file name as plain text, with no link to its
        // page.
        if (product.paths.isEmpty())
            content = escape::html(thumb) + kCr;
        else if (s.get(keys::shoppingcart::FrameImage))
            content = CreatePictureFrame(QStringLiteral("thumbnails/") + escape::urlLinkName(thumb),
                                         sizeField(entry, 3), sizeField(entry, 1), 0, page,
                                         category_.frameThickness);
        else
            // The size attributes the thumbnail was made with stand between
            // the border and the text.
            content = fill(alignText_ ? QStringLiteral("category/album-thumbnail-centred.html")
                                      : QStringLiteral("category/album-thumbnail.html"),
                           {.texts = {{QStringLiteral("href"), page},
                                      {QStringLiteral("src"), escape::urlLinkName(thumb)},
                                      {QStringLiteral("border"), s.get(keys::prefs::TmbBdrPop)},
                                      {QStringLiteral("alt"), thumb}},
                            .fragments = {{QStringLiteral("size"), Fragment::generated(entry)}}})
                          .text();
        if (alignText_) {
            // The caption stands beside its picture, so the row has no
            // caption row under it.
            content +=
                c_.frame.wrappers.descriptionOpen + caption + c_.frame.wrappers.descriptionClose;
            ++captionPosition_;
        }
        // Must come after the product, its page name and its size entry have been read, since they
        // all depend on the current position.
        ++position_;
        return fill(QStringLiteral("category/album-cell.html"),
                    {.fragments = {{QStringLiteral("attributes"), look_.cellAttributes},
                                   {QStringLiteral("content"), Fragment::generated(content)}}});
    }

    const Context& c_;
    const CategoryState& category_;
    const AlbumLook& look_;
    const int r_;
    const bool alignText_;
    // Index in category.done of the next picture, never reset between pages.
    int position_ = 0;
    // Captions of the pictures written so far, in product order; captionPosition_ is the index of
    // the next one to place.
    QStringList captions_;
    int captionPosition_ = 0;
};

} // namespace

// Returns an empty list when the category has no finished products. Besides the pages it fills
// furniture with the images and messages of the buttons used, which the caller has to pass on.
QList<AlbumPage> albumPages(const Context& c, const CategoryState& category,
                            const QString& widestThumbnail, Furniture& furniture) {
    const settings::Settings& s = c.s;
    const QString& suffix = c.frame.suffix;
    const int n = int(category.done.size());
    const int r = rowWidth(s);
    const int m = picturesPerAlbumPage(s);
    // Rounds up so that leftover products get a page of their own: 9 products at 4 a page give (9
    // + 3) / 4 = 3 pages.
    const int pageCount = (n + m - 1) / m;
    const bool searchbox = s.get(keys::shoppingcart::searchbox);
    const AlbumLook look = albumLook(s, widestThumbnail);
    const QString title = escape::html(s.get(keys::prefs::titlefield));
    // Created once outside the loop, because it remembers where the previous page stopped. It
    // refers to look, which therefore has to be declared before it and live as long.
    AlbumRows rows(c, category, look);

    QList<AlbumPage> result;
    for (int p = 0; p < pageCount && !rows.done(); ++p) {
        // Built once per page and used both above and below the pictures, so the buttons are
        // recorded once for the two places.
        const Fragment navigation = albumNavigation(c, category, furniture, p);
        // The links to the other pages of the album, on a line of their own.
        const QString links =
            pageCount >= 2 ? fill(QStringLiteral("category/album-links.html"),
                                  {.fragments = {{QStringLiteral("links"),
                                                  Fragment::generated(
                                                      CreateIndexLinks(s, suffix, pageCount, p))}}})
                                 .text()
                           : QString();
        pages::PageParts parts;
        parts.title = title;
        parts.ownHead =
            fill(QStringLiteral("category/album-script.html"),
                 {.fragments = {{QStringLiteral("openIn"), Fragment::generated(cart::JSOpenIn())}}})
                .text();
        parts.bodyTag = c.frame.noJsBodyTag(0);
        parts.headerAdditions = links;
        // The page links are repeated below the table; an album of a single page has an empty
        // string in both places.
        parts.belowArea = c.frame.wrappers.belowOpen + kCr + links +
                          pages::includeScriptTag(QStringLiteral("below.js"), 0) + kCr +
                          c.frame.wrappers.belowClose + kCr;

        const Fragment search =
            searchbox ? fill(QStringLiteral("category/album-search-row.html"),
                             {.texts = {{QStringLiteral("columns"), QString::number(r)}},
                              .fragments = {{QStringLiteral("search"),
                                             Fragment::generated(pages::CreateSearch(s))}}})
                      : Fragment();
        bool partial = false;
        // This has to run before the table is filled, as it sets partial, which decides whether
        // the lower button row appears. An album that ends in an incomplete row has no buttons
        // below its last page's pictures.
        const Fragment pictureRows = rows.page((m + r - 1) / r, partial);
        const Fragment table = fill(
            QStringLiteral("category/album-page.html"),
            {.texts = {{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)}},
             .fragments = {
                 {QStringLiteral("attributes"), look.tableAttributes},
                 {QStringLiteral("search"), search},
                 {QStringLiteral("aboveOpen"), Fragment::generated(c.frame.wrappers.aboveOpen)},
                 {QStringLiteral("navigation"), navigation},
                 {QStringLiteral("aboveClose"), Fragment::generated(c.frame.wrappers.aboveClose)},
                 {QStringLiteral("rows"), pictureRows},
                 {QStringLiteral("navigationBelow"), partial ? Fragment() : navigation}}});
        // The form is wrapped around the table when the page has a search box or bevelGoogle is
        // off; otherwise the table stands alone.
        const bool form = searchbox || !s.get(keys::shoppingcart::bevelGoogle);
        parts.content = form ? pageForm(s, suffix, 0, table).text() : table.text();
        result.append({albumName(s, suffix, p), pages::joinPage(c.frame, parts)});
    }
    return result;
}

} // namespace merxly::site::category
