#include "site/checkout/checkout_blocks.h"

#include "base/xml_element.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/checkout/fragment.h"
#include "site/escape/escape.h"

using merxly::base::kCr;
using merxly::settings::Settings;
namespace escape = merxly::site::escape;

namespace merxly::site::checkout {

namespace {

QString n(int number) {
    return QString::number(number);
}

// Per-item shipping and comments each add a column to the table.
int extraColumns(const Settings& s) {
    return (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
}

// N: the columns a field cell spans beside its caption.
int fieldSpan(const Settings& s) {
    return spacerSpan(s) + 1;
}

bool bi(const Settings& s, int k) {
    return s.get(keys::prefs::BI[k]);
}
QString biText(const Settings& s, int k) {
    return s.get(keys::shoppingcart::BIText[k]);
}
bool si(const Settings& s, int k) {
    return s.get(keys::prefs::SI[k]);
}
QString siText(const Settings& s, int k) {
    return s.get(keys::shoppingcart::SIText[k]);
}

// A heading row across the table, in the title cells' colour where the site
// gives them one.
QString headRow(const Settings& s, const QString& name, QMap<QString, QString> values) {
    if (!s.get(keys::prefs::TitleBGBox))
        return fragment(name + QStringLiteral(".html"), values);
    values.insert(QStringLiteral("colour"), s.get(keys::prefs::TitleBG));
    return fragment(name + QStringLiteral("-coloured.html"), values);
}

// A row of one field under its caption, the field filling the rest.
QString fieldRow(const QString& name, const QString& caption, int span) {
    return fragment(name,
                    {{QStringLiteral("caption"), caption}, {QStringLiteral("span"), n(span)}});
}

// The same around an input that may be the tax region's display.
QString inputRow(const QString& caption, int span, const QString& input) {
    return fieldRow(QStringLiteral("bill-row-open.html"), caption, span) + input +
           fragment(QStringLiteral("bill-row-close.html"));
}

// The payment types 10 to 17 are offered in this order; the first offered
// one is preselected. -1 when none is.
int firstPaymentType(const Settings& s) {
    for (int k = 10; k <= 17; ++k) {
        if (bi(s, k))
            return k;
    }
    return -1;
}

QString paymentTypeMenu(const Settings& s, int span) {
    QString text = fragment(QStringLiteral("pay-type-open.html"),
                            {{QStringLiteral("caption"), s.get(keys::shoppingcart::BIptText)},
                             {QStringLiteral("span"), n(span)}});
    const int first = firstPaymentType(s);
    for (int k = 10; k <= 17; ++k) {
        if (bi(s, k))
            text += fragment(k == first ? QStringLiteral("pay-type-option-selected.html")
                                        : QStringLiteral("pay-type-option.html"),
                             {{QStringLiteral("caption"), biText(s, k)}});
    }
    text += QStringLiteral("</select>");
    if (s.get(keys::shoppingcart::PayPal2))
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp; ") + payPalImageButton() + kCr;
    return text + QStringLiteral("</td></tr>") + kCr;
}

// The card number and expiry, and with the security code asked (BI 19) its
// field and the merchant's note under it.
QString cardRows(const Settings& s, int span) {
    QString text =
        fragment(QStringLiteral("card-number.html"), {{QStringLiteral("span"), n(span)}});
    if (!bi(s, 19))
        return text +
               fragment(QStringLiteral("card-expiry.html"), {{QStringLiteral("span"), n(span)}});
    text += fragment(
        QStringLiteral("card-expiry-code.html"),
        {{QStringLiteral("caption"), biText(s, 19)}, {QStringLiteral("span"), n(span - 2)}});
    // The note loses the blanks around it after encoding, so it stays here.
    return text + QStringLiteral("<tr><td colspan=\"") + n(span + 1) + QStringLiteral("\">") +
           escape::markup(s.get(keys::shoppingcart::CCPassText)).trimmed() +
           QStringLiteral("</td></tr>") + kCr;
}

bool billingOffered(const Settings& s) {
    if (!bi(s, 0))
        return false;
    for (int k = 1; k <= 19; ++k) {
        if (bi(s, k))
            return true;
    }
    return false;
}

// The city, state and country inputs. Where the site has tax regions, the
// field the regions name shows the cart's region and posts it hidden.
struct PlaceInputs {
    QString city, state, country;
};

PlaceInputs billingPlaceInputs(const Settings& s) {
    PlaceInputs inputs{fragment(QStringLiteral("bill-city-input.html")),
                       fragment(QStringLiteral("bill-state-input.html")),
                       fragment(QStringLiteral("bill-country-input.html"))};
    // The saved region picker of the cart pages tells whether the site has
    // tax regions; it survives a reload of the project.
    if (s.get(keys::shoppingcart::SalesExempt).isEmpty())
        return inputs;
    switch (s.get(keys::shoppingcart::salesExemptType)) {
    case 0:
        inputs.city = fragment(QStringLiteral("bill-city-region.html"));
        break;
    case 1:
        inputs.state = fragment(QStringLiteral("bill-state-region.html"));
        break;
    case 2:
        inputs.country = fragment(QStringLiteral("bill-country-region.html"));
        return inputs;
    default:
        break;
    }
    // A site with tax regions has always had a blank before the plain
    // country input.
    inputs.country.prepend(u' ');
    return inputs;
}

// City, state and zip on one row when the city is asked, else state and
// zip on rows of their own.
QString billingPlaceRows(const Settings& s, int span, const PlaceInputs& inputs) {
    if (!bi(s, 3)) {
        QString text;
        if (bi(s, 4))
            text += inputRow(biText(s, 4), span, inputs.state);
        if (bi(s, 5))
            text += fieldRow(QStringLiteral("bill-zip.html"), biText(s, 5), span);
        return text;
    }
    QString text = fragment(QStringLiteral("bill-city-open.html"),
                            {{QStringLiteral("caption"), biText(s, 3)}}) +
                   inputs.city + QStringLiteral("</td>") + kCr;
    if (bi(s, 4))
        text += fragment(QStringLiteral("bill-state-cell-open.html"),
                         {{QStringLiteral("caption"), biText(s, 4)}}) +
                inputs.state + QStringLiteral("</td>") + kCr;
    else
        text += fragment(QStringLiteral("empty-cell.html"));
    const int extra = extraColumns(s);
    if (bi(s, 5) && extra > 0)
        text += fragment(
            QStringLiteral("bill-zip-cell-spanning.html"),
            {{QStringLiteral("caption"), biText(s, 5)}, {QStringLiteral("span"), n(extra + 1)}});
    else if (bi(s, 5))
        text += fragment(QStringLiteral("bill-zip-cell.html"),
                         {{QStringLiteral("caption"), biText(s, 5)}});
    else
        text += fragment(QStringLiteral("empty-cell.html")) + kCr;
    return text + QStringLiteral("</tr>") + kCr;
}

// Phone and fax share a row when both are asked.
QString billingPhoneRows(const Settings& s, int span) {
    if (bi(s, 7) && bi(s, 8))
        return fragment(QStringLiteral("bill-phone-fax.html"),
                        {{QStringLiteral("caption"), biText(s, 7)},
                         {QStringLiteral("faxCaption"), biText(s, 8)},
                         {QStringLiteral("faxSpan"), n(span - 2)}});
    if (bi(s, 7))
        return fieldRow(QStringLiteral("bill-phone.html"), biText(s, 7), span);
    if (bi(s, 8))
        return fieldRow(QStringLiteral("bill-fax.html"), biText(s, 8), span);
    return {};
}

bool shippingOffered(const Settings& s) {
    if (!si(s, 0))
        return false;
    for (int k = 1; k <= 8; ++k) {
        if (si(s, k))
            return true;
    }
    return false;
}

// City, state and zip on one row when the city is asked, else state and
// zip on rows of their own.
QString shippingPlaceRows(const Settings& s, int span) {
    if (!si(s, 3)) {
        QString text;
        if (si(s, 4))
            text += fieldRow(QStringLiteral("ship-state.html"), siText(s, 4), span);
        if (si(s, 5))
            text += fieldRow(QStringLiteral("ship-zip.html"), siText(s, 5), span);
        return text;
    }
    QString text = fragment(QStringLiteral("ship-city-open.html"),
                            {{QStringLiteral("caption"), siText(s, 3)}});
    if (si(s, 4))
        text += fragment(QStringLiteral("ship-state-cell.html"),
                         {{QStringLiteral("caption"), siText(s, 4)}});
    else
        text += fragment(QStringLiteral("empty-cell.html")) + kCr;
    const int extra = extraColumns(s);
    if (si(s, 5) && extra > 0)
        text += fragment(
            QStringLiteral("ship-zip-cell-spanning.html"),
            {{QStringLiteral("caption"), siText(s, 5)}, {QStringLiteral("span"), n(extra + 1)}});
    else if (si(s, 5))
        text += fragment(QStringLiteral("ship-zip-cell.html"),
                         {{QStringLiteral("caption"), siText(s, 5)}});
    else
        text += fragment(QStringLiteral("empty-cell.html")) + kCr;
    return text + QStringLiteral("</tr>") + kCr;
}

// Phone and fax share a row when both are asked.
QString shippingPhoneRows(const Settings& s, int span) {
    if (si(s, 7) && si(s, 8))
        return fragment(QStringLiteral("ship-phone-fax.html"),
                        {{QStringLiteral("caption"), siText(s, 7)},
                         {QStringLiteral("faxCaption"), siText(s, 8)},
                         {QStringLiteral("faxSpan"), n(span - 2)}});
    if (si(s, 7))
        return fieldRow(QStringLiteral("ship-phone.html"), siText(s, 7), span);
    if (si(s, 8))
        return fieldRow(QStringLiteral("ship-fax.html"), siText(s, 8), span);
    return {};
}

QString shippingRows(const Settings& s) {
    if (!shippingOffered(s))
        return {};
    const int span = fieldSpan(s);
    QString text = headRow(s, QStringLiteral("ship-head"),
                           {{QStringLiteral("span"), n(span + 1)},
                            {QStringLiteral("head"), s.get(keys::shoppingcart::SIHeadtext)}});
    if (s.get(keys::prefs::SISameBI))
        text += fragment(QStringLiteral("ship-same-as-bill.html"),
                         {{QStringLiteral("span"), n(span + 1)},
                          {QStringLiteral("caption"), s.get(keys::shoppingcart::SISameBIText)}});
    if (si(s, 1))
        text += fieldRow(QStringLiteral("ship-name.html"), siText(s, 1), span);
    if (si(s, 2))
        text += fieldRow(QStringLiteral("ship-street.html"), siText(s, 2), span);
    text += shippingPlaceRows(s, span);
    if (si(s, 6))
        text += fieldRow(QStringLiteral("ship-country.html"), siText(s, 6), span);
    return text + shippingPhoneRows(s, span);
}

} // namespace

int spacerSpan(const Settings& s) {
    return 3 + extraColumns(s);
}

QString titleBackground(const Settings& s) {
    if (!s.get(keys::prefs::TitleBGBox))
        return {};
    return QStringLiteral("bgcolor=\"#") + escape::attribute(s.get(keys::prefs::TitleBG)) +
           QStringLiteral("\" ");
}

QString payPalImageButton() {
    return fragment(QStringLiteral("paypal-image-button.html"));
}

QString CreateBillBar(const Settings& s) {
    const int span = fieldSpan(s);
    QString text = headRow(s, QStringLiteral("pay-head"),
                           {{QStringLiteral("span"), n(span + 1)},
                            {QStringLiteral("head"), s.get(keys::shoppingcart::biPMText)}});
    text += paymentTypeMenu(s, span);
    // Only other payment types offered first: no card is asked for.
    if (firstPaymentType(s) >= 14)
        return text;
    return text + cardRows(s, span);
}

QString CreateBill(const Settings& s) {
    QString text = firstPaymentType(s) >= 0 ? CreateBillBar(s) : QString();
    if (!billingOffered(s))
        return text;
    const int span = fieldSpan(s);
    const PlaceInputs inputs = billingPlaceInputs(s);
    text += headRow(s, QStringLiteral("bill-head"),
                    {{QStringLiteral("span"), n(span + 1)},
                     {QStringLiteral("head"), s.get(keys::shoppingcart::BIHeadText)}});
    if (bi(s, 1))
        text += fieldRow(QStringLiteral("bill-name.html"), biText(s, 1), span);
    if (bi(s, 18))
        text += fieldRow(QStringLiteral("bill-company.html"), biText(s, 18), span);
    if (bi(s, 2))
        text += fieldRow(QStringLiteral("bill-street.html"), biText(s, 2), span);
    text += billingPlaceRows(s, span, inputs);
    if (bi(s, 6))
        text += inputRow(biText(s, 6), span, inputs.country);
    text += billingPhoneRows(s, span);
    if (bi(s, 9))
        text += fieldRow(QStringLiteral("bill-email.html"), biText(s, 9), span);
    return text;
}

QString CreateShip(const Settings& s) {
    return shippingRows(s) + CreateComments(s);
}

QString CreateComments(const Settings& s) {
    if (!s.get(keys::prefs::CommentsBox))
        return {};
    return fragment(QStringLiteral("comments.html"),
                    {{QStringLiteral("width"), n(spacerSpan(s) + 2)},
                     {QStringLiteral("text"), s.get(keys::prefs::TextComments)}});
}

FormTarget formTarget(const Settings& s) {
    return settings::orderMethodRow(settings::orderMethod(s)).target;
}

bool payflowLink(const Settings& s) {
    return settings::orderMethod(s) == settings::OrderMethod::PayflowLink;
}

QString CreateFormPostTag(const Settings& s) {
    using namespace keys::shoppingcart;
    const auto opening = [](const QString& action) {
        return fragment(QStringLiteral("form-open.html"), {{QStringLiteral("action"), action}});
    };
    QString tag;
    switch (formTarget(s)) {
    case FormTarget::AspEmail:
        tag = opening(QStringLiteral("process.asp"));
        break;
    case FormTarget::PhpScript:
    case FormTarget::PayPalPro:
        tag = opening(QStringLiteral("process.php"));
        break;
    case FormTarget::FormMail:
        // The field named by the ...Value setting carries the address, as a
        // form-mail script reads it ("recipient" = the merchant's address).
        tag = opening(s.get(FormMailURL)) +
              fragment(QStringLiteral("form-mail-fields.html"),
                       {{QStringLiteral("toField"), s.get(FormMailToValue)},
                        {QStringLiteral("to"), s.get(FormMailTo)},
                        {QStringLiteral("fromField"), s.get(FormMailFromValue)},
                        {QStringLiteral("from"), s.get(FormMailFrom)}});
        break;
    case FormTarget::None:
        tag = fragment(QStringLiteral("form-open-nowhere.html"));
        break;
    }
    if (payflowLink(s))
        tag += fragment(QStringLiteral("payflow-amount.html"));
    return tag;
}

} // namespace merxly::site::checkout
