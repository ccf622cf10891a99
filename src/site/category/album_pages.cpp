#include "site/category/album_pages.h"

#include "base/image_file_names.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
#include "site/category/fragment.h"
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

QString albumName(const settings::Settings& s, const QString& suffix, int k) {
    return s.get(keys::prefs::AfileIndexName) + (k == 0 ? QString() : QString::number(k)) + suffix;
}

QString albumLink(const settings::Settings& s, const QString& suffix, int k) {
    return escape::urlLinkName(albumName(s, suffix, k));
}

int rowWidth(const settings::Settings& s) {
    return std::max(1, s.get(keys::prefs::RowPop).trimmed().toInt());
}

// The value between the (2n)th and (2n+1)th double quotes of a size entry.
int sizeField(const QString& entry, int field) {
    return entry.split(u'"').value(field).toInt();
}

} // namespace

int picturesPerAlbumPage(const settings::Settings& s) {
    const int r = rowWidth(s);
    return std::max(r, s.get(keys::prefs::NumberAlbumImg) / r * r);
}

QString CreateIndexLinks(const settings::Settings& s, const QString& suffix, int pages, int p) {
    const int b = pages + 1;
    const auto link = [&](int k, const QString& text) {
        return fragment(
            QStringLiteral("album-link.html"),
            {{QStringLiteral("href"), albumLink(s, suffix, k)}, {QStringLiteral("text"), text}});
    };
    const QString caption = escape::html(s.get(keys::prefs::ProductSpanningText));
    QString text;
    if (p == 0)
        text = caption + QStringLiteral(" 1 ");
    else
        text = fragment(QStringLiteral("album-link-previous.html"),
                        {{QStringLiteral("href"), albumLink(s, suffix, p - 1)},
                         {QStringLiteral("text"), s.get(keys::prefs::TextPrevious)}}) +
               caption +
               fragment(QStringLiteral("album-link-first.html"),
                        {{QStringLiteral("href"), albumLink(s, suffix, 0)}});
    for (int k = 1; k <= b - 2; ++k) {
        if (k == p)
            text += QStringLiteral(" ") + QString::number(k + 1) + QStringLiteral(" ");
        else
            text += QStringLiteral(" ") + link(k, QString::number(k + 1));
    }
    if (p + 1 <= b - 2)
        text += link(p + 1, s.get(keys::prefs::TextNext));
    return text;
}

QList<AlbumPage> albumPages(const Context& c, const CategoryState& category,
                            const QString& widestThumbnail, Furniture& furniture) {
    const settings::Settings& s = c.s;
    const QString& suffix = c.frame.suffix;
    const QList<model::Product>& products = category.done;
    const int n = int(products.size());
    const int r = rowWidth(s);
    const int m = picturesPerAlbumPage(s);
    const int pageCount = (n + m - 1) / m;
    const bool payPal = s.get(keys::prefs::BevelPayPal);
    const bool google = s.get(keys::shoppingcart::bevelGoogle);
    const bool searchbox = s.get(keys::shoppingcart::searchbox);
    const bool framed = s.get(keys::shoppingcart::FrameImage);
    const bool alignText = s.get(keys::ShoppingcartFrontEnd::descriptionAlignText);
    const QString rbody = c.frame.wrappers.descriptionOpen,
                  rbodyend = c.frame.wrappers.descriptionClose;

    QString tableAttributes;
    if (s.get(keys::prefs::CellPad).toDouble() > 0)
        tableAttributes += QStringLiteral(" cellpadding=\"") +
                           escape::attribute(s.get(keys::prefs::CellPad)) + QStringLiteral("\"");
    if (s.get(keys::prefs::CellSpace).toDouble() > 0)
        tableAttributes += QStringLiteral(" cellspacing=\"") +
                           escape::attribute(s.get(keys::prefs::CellSpace)) + QStringLiteral("\"");
    QString cellAttributes;
    if (s.get(keys::prefs::CellAlign).compare(QStringLiteral("Default"), Qt::CaseInsensitive) != 0)
        cellAttributes += QStringLiteral(" align=\"") +
                          escape::attribute(s.get(keys::prefs::CellAlign)) + QStringLiteral("\"");
    if (!s.get(keys::prefs::cellbG).trimmed().isEmpty())
        cellAttributes += QStringLiteral(" bgcolor=\"#") +
                          escape::attribute(s.get(keys::prefs::cellbG)) + QStringLiteral("\"");
    if (s.get(keys::prefs::cellhw))
        cellAttributes +=
            QStringLiteral(" width=\"") + QString::number(widestThumbnail.toInt() + 10) +
            QStringLiteral("\" height=\"") +
            QString::number(s.get(keys::prefs::ThumbField).toInt() + 10) + QStringLiteral("\"");

    const QString title = escape::html(s.get(keys::prefs::titlefield));
    const QString cellOpen = fragment(QStringLiteral("album-cell-open.html"), {});
    const QString cellClose = fragment(QStringLiteral("album-cell-close.html"), {});
    const QString rowNext = fragment(QStringLiteral("album-row-next.html"), {});
    const QString rowEnd = fragment(QStringLiteral("album-row-end.html"), {});

    QList<AlbumPage> result;
    QStringList captions;
    int position = 0, captionPosition = 0;
    const auto captionCell = [&]() -> QString {
        QString cell;
        if (captionPosition < captions.size())
            cell = fragment(QStringLiteral("album-caption-open.html"), {}) + rbody +
                   captions.at(captionPosition) + rbodyend +
                   fragment(QStringLiteral("album-caption-close.html"), {});
        else
            cell = site::fragment(QStringLiteral("pages/blank-cell.html"));
        ++captionPosition;
        return cell;
    };
    for (int p = 0; p < pageCount && position < n; ++p) {
        QString nav;
        if (r == 1)
            nav = fragment(QStringLiteral("album-nav-open.html"), {});
        else
            nav = fragment(QStringLiteral("album-nav-open-wide.html"),
                           {{QStringLiteral("columns"), QString::number(r > 3 ? r - 2 : r - 1)}});
        nav += furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 0)) +
               QStringLiteral("&nbsp;&nbsp;");
        if (category.typePop == 0 || category.typePop == 1)
            nav += furniture.take(buttons::ButtonViewIndexCreate(c.buttons, 0, false, {})) +
                   QStringLiteral("&nbsp;&nbsp;");
        else
            nav += QStringLiteral("&nbsp;");
        if (r > 3)
            nav += fragment(QStringLiteral("album-nav-right-wide.html"), {});
        else if (r > 1)
            nav += fragment(QStringLiteral("album-nav-right.html"), {});
        const QString back = QStringLiteral("album=") + QString::number(p);
        if (payPal)
            nav += scripts::pastedPayPalFragments(s).viewCart;
        else if (!google)
            nav += furniture.take(buttons::ButtonViewCartCreate(c.buttons, 0, back)) +
                   QStringLiteral("&nbsp;&nbsp;") + kCr +
                   furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 0, back)) +
                   QStringLiteral("&nbsp;&nbsp;");
        nav += fragment(QStringLiteral("row-close.html"), {});

        // The links to the other pages of the album, on a line of their own.
        const QString links = pageCount >= 2
                                  ? fragment(QStringLiteral("album-links-break.html"), {}) +
                                        CreateIndexLinks(s, suffix, pageCount, p)
                                  : QString();
        pages::PageParts parts;
        parts.title = title;
        parts.ownHead = fragment(QStringLiteral("album-script-open.html"), {}) + cart::JSOpenIn() +
                        fragment(QStringLiteral("album-script-close.html"), {});
        parts.bodyTag = c.frame.noJsBodyTag(0);
        parts.headerAdditions = links;
        parts.belowArea = c.frame.wrappers.belowOpen + kCr + links +
                          pages::includeScriptTag(QStringLiteral("below.js"), 0) + kCr +
                          c.frame.wrappers.belowClose + kCr;

        QString content;
        const bool form = searchbox || !google;
        if (searchbox)
            content += fragment(QStringLiteral("album-form-search.html"),
                                {{QStringLiteral("suffix"), suffix}});
        else if (form)
            content += fragment(QStringLiteral("product-form.html"), {});
        content += fragment(QStringLiteral("album-table-open.html"),
                            {{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)}}) +
                   tableAttributes + QStringLiteral(">") + kCr;
        if (searchbox)
            content += fragment(QStringLiteral("album-search-row-open.html"),
                                {{QStringLiteral("columns"), QString::number(r)}}) +
                       pages::CreateSearch(s) + fragment(QStringLiteral("row-close.html"), {});
        content += c.frame.wrappers.aboveOpen + nav + c.frame.wrappers.aboveClose;

        bool partial = false;
        const int rows = (m + r - 1) / r;
        for (int row = 0; row < rows && position < n && !partial; ++row) {
            content += fragment(QStringLiteral("album-row-open.html"), {});
            for (int col = 0; col < r; ++col) {
                if (position >= n) {
                    for (int rest = col; rest < r; ++rest)
                        content += cellOpen + cellAttributes +
                                   fragment(QStringLiteral("album-cell-blank.html"), {});
                    content += rowNext;
                    for (int k = 0; k < r; ++k)
                        content += alignText ? QString() : captionCell();
                    content += rowEnd;
                    partial = true;
                    break;
                }
                const model::Product& product = products.at(position);
                const QString thumb = base::GetFileNameNoSuffix(product.contents);
                const QString page =
                    QStringLiteral("pages/") + escape::urlLinkName(productPageName(
                                                   c, category, product.contents, position - n));
                // The markup encoder already turns line ends into breaks.
                const QString caption = escape::markup(product.sdesc);
                captions.append(caption);
                const QString entry = category.images.ThumbString.value(position);
                content += cellOpen + cellAttributes + QStringLiteral(">");
                if (product.paths.isEmpty())
                    content += escape::html(thumb) + kCr;
                else if (framed)
                    content += CreatePictureFrame(
                        QStringLiteral("thumbnails/") + escape::urlLinkName(thumb),
                        sizeField(entry, 3), sizeField(entry, 1), 0, page, category.frameThickness);
                else
                    // The size attributes the thumbnail was made with stand
                    // between the border and the text.
                    content +=
                        fragment(alignText ? QStringLiteral("album-thumbnail-open-centred.html")
                                           : QStringLiteral("album-thumbnail-open.html"),
                                 {{QStringLiteral("href"), page},
                                  {QStringLiteral("src"), escape::urlLinkName(thumb)},
                                  {QStringLiteral("border"), s.get(keys::prefs::TmbBdrPop)}}) +
                        entry +
                        fragment(QStringLiteral("album-thumbnail-close.html"),
                                 {{QStringLiteral("alt"), thumb}});
                if (alignText) {
                    // The caption stands beside its picture, so the row
                    // has no caption row under it.
                    content += rbody + caption + rbodyend + cellClose;
                    ++captionPosition;
                } else {
                    content += cellClose;
                }
                ++position;
            }
            if (!partial) {
                if (alignText) {
                    content += rowEnd;
                } else {
                    content += rowNext;
                    for (int k = 0; k < r && captionPosition < captions.size(); ++k)
                        content += captionCell();
                    content += rowEnd;
                }
            }
        }
        if (!partial)
            content += nav;
        content += fragment(form ? QStringLiteral("album-table-form-close.html")
                                 : QStringLiteral("album-table-close.html"),
                            {});
        parts.content = content;
        result.append({albumName(s, suffix, p), pages::joinPage(c.frame, parts)});
    }
    return result;
}

} // namespace merxly::site::category
