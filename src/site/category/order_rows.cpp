#include "site/category/order_rows.h"

#include "base/image_file_names.h"
#include "base/text_helpers.h"
#include "settings/keys/cart.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
#include "site/category/form_fields.h"
#include "site/category/fragment.h"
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
    if (number < 30)
        return number >= 0 ? s.get(keys::shoppingcart::fOptionField[number]) : QString();
    return individualField(product.individualText, number - 29);
}

QString descriptionBlock(const pages::PageFrame& frame, const QString& text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("&nbsp;");
    return frame.wrappers.descriptionOpen + text + frame.wrappers.descriptionClose + kCr;
}

// The thin row that closes a product's rows, in the blank rows' colour when
// the theme gives them one.
QString blankRow(const settings::Settings& s, int columns) {
    const QString span = QString::number(columns);
    if (!s.get(keys::shoppingcart::ThemeBlankBG))
        return fragment(QStringLiteral("order-blank-row.html"),
                        {{QStringLiteral("columns"), span}});
    return fragment(QStringLiteral("order-blank-row-coloured.html"),
                    {{QStringLiteral("columns"), span},
                     {QStringLiteral("colour"), s.get(keys::shoppingcart::ThemeBlankBGColor)}});
}

// The rest of a row whose first cell is the product's: one empty cell.
QString rowFiller(int columns) {
    return fragment(QStringLiteral("order-row-filler.html"),
                    {{QStringLiteral("columns"), QString::number(columns)}});
}

} // namespace

QString stripe(const settings::Settings& s, bool& phase) {
    const QString colour = s.get(phase ? keys::shoppingcart::ThemeStripeColor1
                                       : keys::shoppingcart::ThemeStripeColor2);
    phase = !phase;
    return QStringLiteral(" bgcolor=\"#") + escape::attribute(colour) + QStringLiteral("\" ");
}

QString payCellOpen() {
    return fragment(QStringLiteral("pay-cell-open.html"), {});
}

QString productPageName(const Context& c, const CategoryState& category, const QString& name,
                        int i) {
    return base::MakeIndividualPageName(name, i, c.s.get(keys::shoppingcart::UseImageasFileName),
                                        c.frame.suffix, int(category.done.size()) - 1);
}

QString thumbnailPath(const QString& name) {
    return QStringLiteral("thumbnails/") + escape::urlLinkName(base::GetFileNameNoSuffix(name));
}

QString pictureCell(const Context& c, const CategoryState& category, const PageState& page, int i,
                    QSize thumbnail) {
    const settings::Settings& s = c.s;
    if (i < 0 || i >= page.slice.size())
        return {};
    const model::Product& product = page.slice.at(i);
    // The cell's content stands in a division aligned as the thumbnails
    // are, unless they are not aligned at all ("0").
    const QString align = s.get(keys::prefs::TmbAlnPop);
    QString open, close;
    if (align != QStringLiteral("0")) {
        open = fragment(
            QStringLiteral("order-line-align-open.html"),
            {{QStringLiteral("align"), align == QStringLiteral("2")   ? QStringLiteral("Right")
                                       : align == QStringLiteral("3") ? QStringLiteral("Left")
                                                                      : QStringLiteral("Center")}});
        close = QStringLiteral("</div>");
    }
    const QString target = QStringLiteral("pages/") +
                           escape::urlLinkName(productPageName(c, category, product.contents, i));
    // The description beside the thumbnail, when it is aligned with it and
    // shows anything.
    const bool alignText = s.get(keys::ShoppingcartFrontEnd::descriptionAlignText);
    const QString description =
        alignText && !escape::markup(product.sdesc).trimmed().isEmpty() ? product.sdesc : QString();
    if (product.paths.isEmpty()) {
        // A text-only product links its name to its page, frames or not.
        return open +
               fragment(QStringLiteral("order-line-name-link.html"),
                        {{QStringLiteral("href"), target},
                         {QStringLiteral("name"), product.contents},
                         {QStringLiteral("description"), description}}) +
               close;
    }
    if (s.get(keys::shoppingcart::FrameImage))
        return CreatePictureFrame(thumbnailPath(product.contents), thumbnail.width(),
                                  thumbnail.height(), 2, target, category.frameThickness);
    return open +
           fragment(
               alignText ? QStringLiteral("order-line-thumbnail-centred.html")
                         : QStringLiteral("order-line-thumbnail.html"),
               {{QStringLiteral("href"), target},
                {QStringLiteral("src"), thumbnailPath(product.contents)},
                {QStringLiteral("border"), s.get(keys::prefs::TmbBdrPop)},
                {QStringLiteral("alt"), base::GetFileNameNoSuffixWOextension(product.contents)},
                {QStringLiteral("description"), description}}) +
           close;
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
    QString text = links.addFirst + escape::urlQueryValue(name);
    QString number;
    const QString blank = QStringLiteral(" ");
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

QString CreateFormLine(const Context& c, const CategoryState& category, PageState& page,
                       RunState& run, Furniture& furniture, int i, const QString& productCell) {
    const settings::Settings& s = c.s;
    const PageOptions& o = page.options;
    if (i < 0 || i >= o.tempcount.size() || i >= page.slice.size())
        return {};
    const model::Product& product = page.slice.at(i);
    const bool indship = s.get(keys::prefs::indship);
    const bool comments = s.get(keys::prefs::Comments);
    const bool pulldown = s.get(keys::shoppingcart::SingleOptionPulldown);
    const bool striping = s.get(keys::shoppingcart::ThemeStripe);
    const bool alignText = s.get(keys::ShoppingcartFrontEnd::descriptionAlignText);
    const bool payPal = s.get(keys::prefs::BevelPayPal);
    const bool google = s.get(keys::shoppingcart::bevelGoogle);
    const int columns = indship ? 5 : 4;
    qint32 item = run.numbering.TempStartNumber;
    const QString n = QString::number(run.numbering.CurrentOptionNum);
    const QString description = escape::markup(product.sdesc);
    const QString linkedDescription =
        fragment(QStringLiteral("order-line-description-link.html"),
                 {{QStringLiteral("href"),
                   QStringLiteral("pages/") +
                       escape::urlLinkName(productPageName(c, category, product.contents, i))},
                  {QStringLiteral("description"), product.sdesc}});
    const bool asLink = s.get(keys::shoppingcart::showdescriptionaslink);
    const QString dollars = s.get(keys::prefs::dollars);
    const int count = o.tempcount.at(i);

    QString text;
    if (count == 0) {
        const QString rowOpen = fragment(QStringLiteral("order-line-row-open.html"), {});
        text += rowOpen + productCell + rowFiller(columns) + kCr;
        text += rowOpen + descriptionBlock(c.frame, asLink ? linkedDescription : description) +
                rowFiller(columns) + kCr;
        return text + blankRow(s, columns + 1 + (comments ? 2 : 0));
    }

    // What the rows put into the cart, as the server's price book holds it.
    qint32 nextItem = item;
    const QList<rules::PricedItem> lines =
        productCartLines(s, category, product, o, page.CurrentCost, count, nextItem);

    // The product cell spans the option rows, or the four rows a pull-down
    // or an aligned description takes.
    if (!pulldown && count <= 2)
        text += fragment(QStringLiteral("order-line-product-open.html"), {});
    else
        text += fragment(QStringLiteral("order-line-product-open-rows.html"),
                         {{QStringLiteral("rows"),
                           pulldown || alignText ? QStringLiteral("4") : QString::number(count)}});
    text += productCell + QStringLiteral("</td>") + kCr;

    QString stripeText;
    int k = 0;
    const int rows = pulldown ? 1 : count;
    for (k = 0; k < rows; ++k) {
        if (striping)
            stripeText = stripe(s, run.ColorCurrentRow);
        const QString id = n + base::NumToABC(k);
        if (!pulldown && k == count - 1 && k >= 1) {
            text += QStringLiteral("<tr> ");
            if (!alignText) {
                const QString shown = s.get(keys::shoppingcart::DescriptionHide)
                                          ? QStringLiteral("&nbsp;")
                                          : (asLink ? linkedDescription : description);
                text += QStringLiteral("<td> ") + kCr + descriptionBlock(c.frame, shown) +
                        QStringLiteral("</td>");
            }
        } else if (!pulldown && count >= 3) {
            text += QStringLiteral("<tr> ") + kCr;
        } else if (pulldown) {
            text += QStringLiteral("</tr> <tr> ") + kCr;
        }

        bool cartCells = true;
        if (!pulldown) {
            const int number = o.optionNumbers.value(page.lastselectedoption + k);
            const QString name = optionName(s, product, number);
            text += QStringLiteral("<td align=\"center\"") + stripeText +
                    fragment(QStringLiteral("order-option-name.html"),
                             {{QStringLiteral("option"), name}});
            const QString cost = o.optionCosts.value(page.CurrentCost);
            text +=
                QStringLiteral("<td align=\"center\"") + stripeText +
                fragment(QStringLiteral("order-option-cost.html"),
                         {{QStringLiteral("currency"), dollars}, {QStringLiteral("cost"), cost}});
            ++page.CurrentCost;
            if (payPal || google) {
                cartCells = false;
                const QString plain = QUrl::fromPercentEncoding(
                    cartDescription(s, product.contents, name, product.sdesc, category.currentRoll,
                                    !product.paths.isEmpty())
                        .toUtf8());
                text += payCellOpen();
                if (google)
                    text += googleBuyNow(s, plain, cost);
                else
                    text +=
                        payPalLink(s, product, name, plain, cost) + QStringLiteral("</td>") + kCr;
            }
        } else {
            text += QStringLiteral("<td ") + stripeText +
                    fragment(QStringLiteral("order-line-select-open.html"),
                             {{QStringLiteral("row"), QString::number(i)}});
            for (int j = 0; j < count; ++j) {
                const int number = o.optionNumbers.value(page.CurrentCost);
                const QString name = optionName(s, product, number);
                const QString cost = o.optionCosts.value(page.CurrentCost);
                // The value carries the sign as the cart and the price book
                // keep it; the text shows it, escaped once by its slot.
                text +=
                    fragment(j == 0 ? QStringLiteral("order-option-selected.html")
                                    : QStringLiteral("order-option.html"),
                             {{QStringLiteral("value"), lines.value(j).description},
                              {QStringLiteral("option"), name},
                              {QStringLiteral("price"), QStringLiteral(" @ ") + dollars + cost}});
                ++page.CurrentCost;
            }
            text += fragment(QStringLiteral("order-line-select-close.html"), {});
        }

        if (cartCells) {
            const QString ship = o.tempShip.value(page.CurrentCost - 1);
            if (indship)
                text += QStringLiteral("<td align=\"center\"") + stripeText +
                        fragment(QStringLiteral("order-option-shipping.html"),
                                 {{QStringLiteral("currency"), dollars},
                                  {QStringLiteral("shipping"), ship}});
            QString args;
            if (!pulldown) {
                const rules::PricedItem line = lines.value(k);
                args = QStringLiteral("'") + line.item + QStringLiteral("','") +
                       callArgument(line.description) + QStringLiteral("',") +
                       quantityExpression(s, id) + QStringLiteral(",'") + callArgument(line.cost) +
                       QStringLiteral("','") + callArgument(line.ship);
            } else {
                // The entries are numbered from one above the row's item
                // number, and each carries its cost after " @ ".
                const QString select =
                    QStringLiteral("document.form.Option00") + QString::number(i);
                args = QString::number(item) + QStringLiteral("*1+1 +") + select +
                       QStringLiteral(".selectedIndex,") + select + QStringLiteral(".value,") +
                       quantityExpression(s, id) + QStringLiteral(",") + select +
                       QStringLiteral(".value.substring(") + select +
                       QStringLiteral(".value.indexOf('@')+3),'") + callArgument(ship);
            }
            args += comments ? QStringLiteral("', document.form.tComments") + id +
                                   QStringLiteral(".value")
                             : QStringLiteral("'");
            text +=
                QStringLiteral("<td valign=\"middle\" align=\"center\" ") + stripeText +
                QStringLiteral(" nowrap> ") + kCr +
                CreateQuantity(s, run.numbering.CurrentOptionNum, k, false, category.shortLineEnd) +
                furniture.take(
                    buttons::ButtonAddToCartCreate(c.buttons, args, 0, QString::number(item))) +
                QStringLiteral("</td>") + kCr;
            item += pulldown ? count : 1;
            if (comments)
                text += QStringLiteral("<td align=\"center\" ") + stripeText +
                        fragment(QStringLiteral("order-line-comment-open.html"),
                                 {{QStringLiteral("id"), id}}) +
                        args + fragment(QStringLiteral("order-line-comment-close.html"), {});
            text +=
                QStringLiteral("<td align=\"center\" ") + stripeText +
                (pulldown ? QStringLiteral(" colspan=\"3\"> ") : QStringLiteral("> ")) +
                fragment(QStringLiteral("order-quantity-field.html"), {{QStringLiteral("id"), id}});
        }
        text += QStringLiteral("</tr>") + kCr;
        if (count == 1 || pulldown)
            text += fragment(QStringLiteral("order-line-description-row-open.html"), {}) +
                    descriptionBlock(c.frame, description) + rowFiller(indship || pulldown ? 5 : 4);
    }
    run.numbering.TempStartNumber = item;
    text += blankRow(s, columns + 1 + (pulldown ? 2 : 0));
    if (!pulldown)
        page.lastselectedoption += count;
    return text;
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

QList<rules::PricedItem> categoryCartLines(const settings::Settings& s, const QString& currentRoll,
                                           const QList<model::Product>& products,
                                           qint32 firstItem) {
    CategoryState category;
    category.currentRoll = currentRoll;
    category.folder = QStringLiteral("cat") + currentRoll;
    QList<rules::PricedItem> lines;
    qint32 item = firstItem;
    const int perPage = productsPerPage(s);
    for (qsizetype start = 0; perPage > 0 && start < products.size(); start += perPage) {
        const QList<model::Product> slice = products.mid(start, perPage);
        const PageOptions o = decodeOptions(s, slice);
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
