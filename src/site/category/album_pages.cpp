#include "site/category/album_pages.h"

#include "base/image_file_names.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
#include "site/category/order_rows.h"
#include "site/category/picture_frame.h"
#include "site/escape/escape.h"
#include "site/pages/include_files.h"
#include "site/pages/search_page.h"
#include "site/scripts/paypal_links.h"

#include <cmath>

namespace merxly::site::category {
namespace {

QString albumName(const settings::Settings& s, const QString& suffix, int k) {
    return s.get(keys::prefs::AfileIndexName) + (k == 0 ? QString() : QString::number(k)) + suffix;
}

QString albumLink(const settings::Settings& s, const QString& suffix, int k) {
    return escape::attribute(escape::urlLinkName(albumName(s, suffix, k)));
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
    const QString previous = escape::html(s.get(keys::prefs::TextPrevious));
    const QString next = escape::html(s.get(keys::prefs::TextNext));
    const QString caption = escape::html(s.get(keys::prefs::ProductSpanningText));
    QString text;
    if (p == 0)
        text = caption + QStringLiteral(" 1 ");
    else
        text = QStringLiteral("<a href=\"") + albumLink(s, suffix, p - 1) + QStringLiteral("\">") +
               previous + QStringLiteral("</a> ") + kCr + QStringLiteral(" ") + caption +
               QStringLiteral(" <a href=\"") + albumLink(s, suffix, 0) +
               QStringLiteral("\">1</a> ") + kCr;
    for (int k = 1; k <= b - 2; ++k) {
        if (k == p)
            text += QStringLiteral(" ") + QString::number(k + 1) + QStringLiteral(" ");
        else
            text += QStringLiteral(" <a href=\"") + albumLink(s, suffix, k) +
                    QStringLiteral("\" >") + QString::number(k + 1) + QStringLiteral("</a> ") + kCr;
    }
    if (p + 1 <= b - 2)
        text += QStringLiteral("<a href=\"") + albumLink(s, suffix, p + 1) +
                QStringLiteral("\" >") + next + QStringLiteral("</a> ") + kCr;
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

    QList<AlbumPage> result;
    QStringList captions;
    int position = 0, captionPosition = 0;
    const auto captionCell = [&]() -> QString {
        QString cell;
        if (captionPosition < captions.size())
            cell = QStringLiteral("<td>") + rbody + captions.at(captionPosition) + rbodyend +
                   QStringLiteral("</td>") + kCr;
        else
            cell = QStringLiteral("<td>&nbsp;</td>") + kCr;
        ++captionPosition;
        return cell;
    };
    for (int p = 0; p < pageCount && position < n; ++p) {
        QString nav;
        if (r == 1)
            nav = QStringLiteral("<tr><td>");
        else
            nav = QStringLiteral("<tr><td colspan=\"") + QString::number(r > 3 ? r - 2 : r - 1) +
                  QStringLiteral("\" nowrap>");
        nav += furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 0)) +
               QStringLiteral("&nbsp;&nbsp;");
        if (category.typePop == 0 || category.typePop == 1)
            nav += furniture.take(buttons::ButtonViewIndexCreate(c.buttons, 0, false, {})) +
                   QStringLiteral("&nbsp;&nbsp;");
        else
            nav += QStringLiteral("&nbsp;");
        if (r > 3)
            nav += QStringLiteral("</td><td align=\"right\" colspan=\"2\" nowrap>") + kCr;
        else if (r > 1)
            nav += QStringLiteral("</td><td align=\"right\" nowrap>") + kCr;
        const QString back = QStringLiteral("album=") + QString::number(p);
        if (payPal)
            nav += scripts::pastedPayPalFragments(s).viewCart;
        else if (!google)
            nav += furniture.take(buttons::ButtonViewCartCreate(c.buttons, 0, back)) +
                   QStringLiteral("&nbsp;&nbsp;") + kCr +
                   furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 0, back)) +
                   QStringLiteral("&nbsp;&nbsp;");
        nav += QStringLiteral("</td></tr>") + kCr;

        const QString links =
            pageCount >= 2 ? CreateIndexLinks(s, suffix, pageCount, p) : QString();
        pages::PageParts parts;
        parts.title = title;
        parts.ownHead =
            QStringLiteral("<script language=\"JavaScript\"  type=\"text/javascript\">") + kCr +
            QStringLiteral("<!-- ") + kCr + cart::JSOpenIn() + QStringLiteral("//-->") + kCr +
            QStringLiteral("</script>") + kCr;
        parts.bodyTag = c.frame.noJsBodyTag(0);
        if (pageCount >= 2)
            parts.headerAdditions = QStringLiteral("<br>") + links;
        parts.belowArea = c.frame.wrappers.belowOpen + kCr +
                          (pageCount >= 2 ? QStringLiteral("<br>") + links : QString()) +
                          pages::includeScriptTag(QStringLiteral("below.js"), 0) + kCr +
                          c.frame.wrappers.belowClose + kCr;

        QString content;
        const bool form = searchbox || !google;
        if (searchbox)
            content +=
                QStringLiteral("<form name=\"form\" id=\"form\" method=\"get\"  action=\"search") +
                escape::attribute(suffix) + QStringLiteral("\">") + kCr;
        else if (form)
            content += QStringLiteral("<form name=\"form\" id=\"form\" method=\"get\"  >") + kCr;
        content += QStringLiteral("<table align=\"center\" border=\"") +
                   escape::attribute(s.get(keys::prefs::TbBdrPop)) + QStringLiteral("\"") +
                   tableAttributes + QStringLiteral(">") + kCr;
        if (searchbox)
            content += QStringLiteral("<tr><td align=\"right\" colspan=\"") + QString::number(r) +
                       QStringLiteral("\">") + kCr + pages::CreateSearch(s) +
                       QStringLiteral("</td></tr>") + kCr;
        content += c.frame.wrappers.aboveOpen + nav + c.frame.wrappers.aboveClose;

        bool partial = false;
        const int rows = (m + r - 1) / r;
        for (int row = 0; row < rows && position < n && !partial; ++row) {
            content += QStringLiteral("<tr >") + kCr;
            for (int col = 0; col < r; ++col) {
                if (position >= n) {
                    for (int rest = col; rest < r; ++rest)
                        content +=
                            QStringLiteral("<td") + cellAttributes + QStringLiteral(">&nbsp;</td>");
                    content += QStringLiteral("</tr>") + kCr + QStringLiteral("<tr>") + kCr;
                    for (int k = 0; k < r; ++k)
                        content += alignText ? QString() : captionCell();
                    content += QStringLiteral("</tr>") + kCr;
                    partial = true;
                    break;
                }
                const model::Product& product = products.at(position);
                const QString thumb = base::GetFileNameNoSuffix(product.contents);
                const QString page =
                    QStringLiteral("pages/") + escape::urlLinkName(productPageName(
                                                   c, category, product.contents, position - n));
                QString caption = escape::markup(product.sdesc);
                caption.replace(u'\r', QStringLiteral("<br>"));
                caption.replace(u'\n', QStringLiteral("<br>"));
                captions.append(caption);
                const QString entry = category.images.ThumbString.value(position);
                content += QStringLiteral("<td") + cellAttributes + QStringLiteral(">");
                if (product.paths.isEmpty())
                    content += escape::html(thumb) + kCr;
                else if (framed)
                    content += CreatePictureFrame(
                        QStringLiteral("thumbnails/") + escape::urlLinkName(thumb),
                        sizeField(entry, 3), sizeField(entry, 1), 0, page, category.frameThickness);
                else
                    content += QStringLiteral("<a href=\"") + escape::attribute(page) +
                               QStringLiteral("\"> <img src=\"./thumbnails/") +
                               escape::attribute(escape::urlLinkName(thumb)) +
                               QStringLiteral("\" border=\"") +
                               escape::attribute(s.get(keys::prefs::TmbBdrPop)) +
                               QStringLiteral("\"") +
                               (alignText ? QStringLiteral(" align=\"center\" ") : QString()) +
                               entry + QStringLiteral(" alt=\"") + escape::attribute(thumb) +
                               QStringLiteral("\" >") + QStringLiteral(" </a>") + kCr;
                if (alignText) {
                    // The caption stands beside its picture, so the row
                    // has no caption row under it.
                    content += rbody + caption + rbodyend + QStringLiteral(" </td>") + kCr;
                    ++captionPosition;
                } else {
                    content += QStringLiteral(" </td>") + kCr;
                }
                ++position;
            }
            if (!partial) {
                if (alignText) {
                    content += QStringLiteral("</tr>") + kCr;
                } else {
                    content += QStringLiteral("</tr>") + kCr + QStringLiteral("<tr>") + kCr;
                    for (int k = 0; k < r && captionPosition < captions.size(); ++k)
                        content += captionCell();
                    content += QStringLiteral("</tr>") + kCr;
                }
            }
        }
        if (!partial)
            content += nav;
        content += QStringLiteral("</table>") + (form ? QStringLiteral("</form>") : QString());
        parts.content = content;
        result.append({albumName(s, suffix, p), pages::joinPage(c.frame, parts)});
    }
    return result;
}

} // namespace merxly::site::category
