#include "site/category/product_page.h"

#include "base/image_file_names.h"
#include "base/text_helpers.h"
#include "settings/keys/cart.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
#include "site/cart/image_protection.h"
#include "site/category/form_fields.h"
#include "site/category/fragment.h"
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

OptionTexts optionTexts(const settings::Settings& s, const model::Product& product, int number) {
    if (number >= 0 && number < 30)
        return {s.get(keys::shoppingcart::fOptionField[number]),
                s.get(keys::shoppingcart::fCostField[number]),
                s.get(keys::shoppingcart::fshipField[number])};
    return {individualField(product.individualText, number - 29),
            individualField(product.individualCostText, number - 29),
            individualField(product.individualShipText, number - 29)};
}

// Ends a row of the order table and its line.
QString rowClose() {
    return fragment(QStringLiteral("row-close.html"), {});
}

} // namespace

QString productTable(const Context& c, const CategoryState& category, const PageState& page,
                     const RunState& run, Furniture& furniture, int i) {
    const settings::Settings& s = c.s;
    const PageOptions& o = page.options;
    const model::Product product =
        i >= 0 && i < page.slice.size() ? page.slice.at(i) : model::Product();
    const bool indship = s.get(keys::prefs::indship);
    const bool comments = s.get(keys::prefs::Comments);
    const bool pulldown = s.get(keys::shoppingcart::SingleOptionPulldown);
    const bool pay = s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle);
    const bool google = s.get(keys::shoppingcart::bevelGoogle);
    const int columns = 4 + (indship ? 1 : 0) + (comments ? 1 : 0);
    const QString cols = QString::number(columns);
    const QString shortLineEnd = category.shortLineEnd;
    const QString dollars = escape::markup(s.get(keys::prefs::dollars));
    bool phase = false;
    QString stripeText;
    qint32 item = run.numbering.TempStartNumber;
    const QString n = QString::number(run.numbering.CurrentOptionNum);

    const QString border = s.get(keys::prefs::TbBdrPop);
    QString text = s.get(keys::prefs::TBBGBox) && !s.get(keys::prefs::TableBG).trimmed().isEmpty()
                       ? fragment(QStringLiteral("product-table-open-coloured.html"),
                                  {{QStringLiteral("border"), border},
                                   {QStringLiteral("colour"), s.get(keys::prefs::TableBG)}})
                       : fragment(QStringLiteral("product-table-open.html"),
                                  {{QStringLiteral("border"), border}});
    if (s.get(keys::shoppingcart::searchbox))
        text += fragment(QStringLiteral("product-search-row-open.html"),
                         {{QStringLiteral("columns"), cols}}) +
                searchBox(s, c.frame.suffix, 1) + rowClose();

    // Navigation: the neighbours with a picture, home, index, album, friend.
    text += fragment(QStringLiteral("product-navigation-open.html"),
                     {{QStringLiteral("columns"), cols}});
    const QString spaces = QStringLiteral("&nbsp;&nbsp;");
    if (i >= 1) {
        const model::Product& previous = page.slice.at(i - 1);
        if (!previous.paths.isEmpty())
            text += furniture.take(buttons::ButtonPreviousPageCreate(
                        c.buttons, productPageName(c, category, previous.contents, i - 1), 1)) +
                    spaces;
    } else if (category.done.size() >= 2) {
        const model::Product& previous = category.done.last();
        if (!previous.paths.isEmpty())
            text += furniture.take(buttons::ButtonPreviousPageCreate(
                        c.buttons, productPageName(c, category, previous.contents, -1), 1)) +
                    spaces;
    } else {
        text += QStringLiteral("&nbsp;");
    }
    text += furniture.take(buttons::ButtonEventHomeCreate(c.buttons, 1)) + spaces;
    if (category.typePop == 0 || category.typePop == 1)
        text += furniture.take(buttons::ButtonViewIndexCreate(c.buttons, 1, false, {})) + spaces;
    if (category.typePop == 0 || category.typePop == 2)
        text += furniture.take(buttons::ButtonViewAlbumCreate(c.buttons, 1, false)) + spaces;
    if (s.get(keys::shoppingcart::EAF))
        text += pages::EmailAFriendHTML(s, product.contents, product.sdesc);
    const int lastIndex = int(category.whole.size()) - 1;
    if (i < lastIndex) {
        if (i < page.slice.size() - 1) {
            const model::Product& next = page.slice.at(i + 1);
            if (!next.paths.isEmpty())
                text += furniture.take(buttons::ButtonNextPageCreate(
                    c.buttons, productPageName(c, category, next.contents, i + 1), 1));
        } else {
            const qint64 g = qint64(category.RollNumber) * category.productsPerPage + i + 1;
            if (g <= lastIndex && !category.whole.at(int(g)).paths.isEmpty())
                text += furniture.take(buttons::ButtonNextPageCreate(
                    c.buttons,
                    productPageName(c, category, category.whole.at(int(g)).contents, i + 1), 1));
        }
        text += QStringLiteral("</td></tr>");
    } else {
        text += rowClose();
    }

    const int count = o.tempcount.value(i);
    const int f = o.firstPosition(i);
    if (count > 0) {
        const QMap<QString, QString> titles{
            {QStringLiteral("option"), s.get(keys::prefs::title2field)},
            {QStringLiteral("cost"), s.get(keys::prefs::title3field)}};
        text += fragment(pulldown ? QStringLiteral("product-heads-pulldown.html")
                                  : QStringLiteral("product-heads.html"),
                         titles);
        const auto head = [&](const QString& caption, const char* name = "product-head.html") {
            return fragment(QLatin1String(name), {{QStringLiteral("caption"), caption}});
        };
        if (pay) {
            text += head(s.get(keys::prefs::title5field), "product-head-pay.html");
        } else {
            if (indship)
                text += head(s.get(keys::prefs::title6field));
            text += head(s.get(keys::prefs::title4field));
            if (comments)
                text += head(s.get(keys::shoppingcart::CommentsText));
            text += head(s.get(keys::prefs::title5field));
        }

        const int passes = pulldown ? 1 : count;
        for (int k = 0; k < passes; ++k) {
            const int p = f + k;
            if (s.get(keys::shoppingcart::ThemeStripe))
                stripeText = stripe(s, phase);
            int number = o.optionNumbers.value(p);
            QString id = n + base::NumToABC(k);
            int rowCounter = k;
            int position = p;
            if (!pulldown) {
                const OptionTexts option = optionTexts(s, product, number);
                text += QStringLiteral("<tr><td") + stripeText +
                        fragment(QStringLiteral("product-page-option-name.html"),
                                 {{QStringLiteral("option"), option.name}}) +
                        (number >= 30 ? kCr : QString()) + QStringLiteral("</td><td") + stripeText +
                        fragment(QStringLiteral("product-page-option-cost.html"),
                                 {{QStringLiteral("currency"), s.get(keys::prefs::dollars)},
                                  {QStringLiteral("cost"), option.cost}}) +
                        shortLineEnd;
                if (pay) {
                    const QString plain = QUrl::fromPercentEncoding(
                        cartDescription(s, product.contents, option.name, product.sdesc,
                                        category.currentRoll, !product.paths.isEmpty())
                            .toUtf8());
                    text += payCellOpen();
                    if (google)
                        text += googleBuyNow(s, plain, option.cost);
                    else
                        text +=
                            payPalLink(s, product, option.name, plain, option.cost) + rowClose();
                    continue;
                }
            } else {
                text += QStringLiteral("<tr><td") + stripeText +
                        fragment(QStringLiteral("product-page-select-open.html"), {});
                for (int j = 0; j < count; ++j) {
                    const OptionTexts option =
                        optionTexts(s, product, o.optionNumbers.value(f + j));
                    // The value carries the sign as the cart and the price
                    // book keep it; the text shows it, escaped once by its
                    // slot.
                    const QString tail = QStringLiteral(" @ ") + dollars + option.cost;
                    text += fragment(
                        j == 0 ? QStringLiteral("product-option-selected.html")
                               : QStringLiteral("product-option.html"),
                        {{QStringLiteral("value"),
                          cartDescription(s, product.contents, option.name, product.sdesc,
                                          category.currentRoll, !product.paths.isEmpty()) +
                              tail},
                         {QStringLiteral("text"), option.name + QStringLiteral(" @ ") +
                                                      s.get(keys::prefs::dollars) + option.cost}});
                }
                text += QStringLiteral("</select>") + kCr;
                id = QStringLiteral("0");
                rowCounter = count;
                position = f;
                number = o.optionNumbers.value(f);
            }
            const OptionTexts option = optionTexts(s, product, number);
            if (indship)
                text += QStringLiteral("<td class=\"ShipLine\"") + stripeText +
                        fragment(QStringLiteral("product-option-shipping.html"),
                                 {{QStringLiteral("currency"), s.get(keys::prefs::dollars)},
                                  {QStringLiteral("shipping"), option.ship}}) +
                        shortLineEnd;
            QString args;
            if (!pulldown) {
                args =
                    QStringLiteral("'") + QString::number(item) + QStringLiteral("','") +
                    callArgument(cartDescription(s, product.contents, option.name, product.sdesc,
                                                 category.currentRoll, !product.paths.isEmpty())) +
                    QStringLiteral("',") + quantityExpression(s, id) + QStringLiteral(",'") +
                    callArgument(o.optionCosts.value(position)) + QStringLiteral("','") +
                    callArgument(o.tempShip.value(position));
            } else {
                args =
                    QString::number(item) +
                    QStringLiteral(
                        "*1+1 "
                        "+document.form.Option000.selectedIndex,document.form.Option000.value,") +
                    quantityExpression(s, QStringLiteral("0")) +
                    QStringLiteral(
                        ",document.form.Option000.value.substring(document.form.Option000."
                        "value.indexOf('@')+3),'") +
                    callArgument(o.tempShip.value(f));
            }
            args += comments ? QStringLiteral("', document.form.tComments") + id +
                                   QStringLiteral(".value")
                             : QStringLiteral("'");
            text +=
                QStringLiteral("<td  align=\"center\" ") + stripeText +
                fragment(QStringLiteral("product-page-quantity-open.html"), {}) +
                CreateQuantity(s, run.numbering.CurrentOptionNum, rowCounter, true, shortLineEnd) +
                kCr +
                furniture.take(
                    buttons::ButtonAddToCartCreate(c.buttons, args, 1, QString::number(item))) +
                kCr;
            if (comments)
                text += QStringLiteral("</td><td  align=\"center\" ") + stripeText +
                        fragment(QStringLiteral("product-page-comment-open.html"),
                                 {{QStringLiteral("id"), id}}) +
                        args + QStringLiteral(");return false;\">") + kCr;
            text += QStringLiteral("</td><td  align=\"center\" ") + stripeText +
                    fragment(QStringLiteral("product-quantity-field.html"),
                             {{QStringLiteral("id"), pulldown ? QStringLiteral("00") : id}});
            ++item;
        }
    }

    if (!pay) {
        if (count > 0)
            text += fragment(QStringLiteral("product-page-total-open.html"),
                             {{QStringLiteral("columns"), QString::number(columns - 1)}}) +
                    category.totalBGText +
                    fragment(QStringLiteral("product-total-row.html"),
                             {{QStringLiteral("caption"), s.get(keys::prefs::title5field)}});
        text += fragment(QStringLiteral("product-page-cart-row-open.html"),
                         {{QStringLiteral("columns"), QString::number(columns - 2)}});
        if (s.get(keys::ShoppingcartBackend::ShowNumberOfItemsInCart))
            text += fragment(QStringLiteral("product-item-count.html"),
                             {{QStringLiteral("text"),
                               s.get(keys::ShoppingcartBackend::ShowNumberOfItemsInCarttext)}});
        text += furniture.take(buttons::ButtonViewCartCreate(c.buttons, 1, {})) +
                fragment(QStringLiteral("product-page-cart-row-middle.html"), {}) +
                furniture.take(buttons::ButtonCheckoutCreate(c.buttons, 1, {})) + rowClose();
    }
    text += fragment(QStringLiteral("product-table-close.html"),
                     {{QStringLiteral("shipping"), s.get(keys::prefs::DefaultShippingCost)}});
    // A page without options still gives the cart script its total field.
    if (count <= 0)
        text += fragment(QStringLiteral("product-page-hidden-total.html"), {});
    return text + fragment(QStringLiteral("product-page-hidden-subtotal.html"), {});
}

QString imgCreateHTMLpage(const Context& c, const CategoryState& category, const PageState& page,
                          const RunState& run, Furniture& furniture, int i, QSize full) {
    const settings::Settings& s = c.s;
    if (i < 0 || i >= page.slice.size())
        return {};
    const model::Product& product = page.slice.at(i);
    QString description = escape::markup(product.desc);
    description.replace(u'\n', QStringLiteral("<br>"));
    description.replace(u'\r', QStringLiteral("<br>"));
    const QString imageName = base::GetFileNameNoSuffix(product.contents);

    const qint64 number = qint64(category.RollNumber) * category.productsPerPage + i + 1;
    pages::PageParts parts;
    parts.depth = 1;
    parts.title = escape::html(s.get(keys::prefs::titlefield) + QStringLiteral(" Picture ") +
                               QString::number(number) + QStringLiteral(" of ") +
                               QString::number(category.whole.size()));
    cart::CartScriptSettings cartSettings = cart::readCartScriptSettings(s);
    cartSettings.dollars = pages::CheckDollar(cartSettings.dollars);
    parts.ownHead =
        cart::JSProtectImages(cart::readImageProtectionSettings(s)) +
        cart::CreateJSCookieInd(cartSettings, cartProducts(page.options), i, run.numbering);
    parts.bodyTag = c.frame.productBodyTag();

    const bool coloured =
        s.get(keys::prefs::TBBGBox) && !s.get(keys::prefs::TableBG).trimmed().isEmpty();
    QMap<QString, QString> opening{{QStringLiteral("border"), s.get(keys::prefs::TbBdrPop)},
                                   {QStringLiteral("alignOpen"), s.get(keys::prefs::ImgAln)}};
    if (coloured)
        opening.insert(QStringLiteral("colour"), s.get(keys::prefs::TableBG));
    QString content = fragment(coloured ? QStringLiteral("product-picture-open-coloured.html")
                                        : QStringLiteral("product-picture-open.html"),
                               opening);
    const bool alignText = s.get(keys::ShoppingcartFrontEnd::descriptionAlignText);
    if (product.paths.trimmed().isEmpty()) {
        content += escape::html(product.contents);
    } else if (s.get(keys::shoppingcart::FrameImage)) {
        content += CreatePictureFrame(QStringLiteral("images/") + escape::urlLinkName(imageName),
                                      full.width(), full.height(), 1, {}, category.frameThickness);
    } else {
        content += fragment(alignText ? QStringLiteral("product-picture-centred.html")
                                      : QStringLiteral("product-picture.html"),
                            {{QStringLiteral("src"), escape::urlLinkName(imageName)},
                             {QStringLiteral("border"), s.get(keys::prefs::TmbBdrPop)},
                             {QStringLiteral("alt"), imageName}});
    }
    const bool shown = !description.isEmpty() &&
                       description.compare(QStringLiteral("&nbsp;"), Qt::CaseInsensitive) != 0;
    const QString pictureClose =
        fragment(QStringLiteral("product-picture-close.html"),
                 {{QStringLiteral("alignClose"), s.get(keys::prefs::ImgAlnEnd)}});
    if (alignText && shown)
        content += description + pictureClose;
    else if (shown)
        content +=
            pictureClose + fragment(QStringLiteral("product-page-description-open.html"), {}) +
            c.frame.wrappers.descriptionOpen + description + c.frame.wrappers.descriptionClose +
            fragment(QStringLiteral("product-page-description-close.html"), {});
    else
        content += pictureClose;
    content += QStringLiteral("</table>");

    const QString table = productTable(c, category, page, run, furniture, i);
    const bool searchbox = s.get(keys::shoppingcart::searchbox);
    const bool google = s.get(keys::shoppingcart::bevelGoogle);
    if (searchbox && !google)
        content += fragment(QStringLiteral("product-form-search.html"),
                            {{QStringLiteral("suffix"), c.frame.suffix}});
    else if (!google)
        content += fragment(QStringLiteral("product-form.html"), {});
    content += table;
    if (!google)
        content += QStringLiteral("</form>") + kCr;
    parts.content = content;
    return pages::joinPage(c.frame, parts);
}

} // namespace merxly::site::category
