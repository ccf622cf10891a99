#include "site/checkout/checkout_blocks.h"

#include "base/xml_element.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout.h"
#include "settings/keys/methods/formmail.h"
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

// The billing or the shipping address. Their fields share their numbers
// (1 name, 2 street, 3 city, 4 state, 5 zip, 6 country, 7 phone, 8 fax),
// and each side's fragments are named after it.
struct Address {
    const Settings& s;
    bool billing;

    QString fragmentName(const char* field) const {
        return (billing ? QStringLiteral("bill-") : QStringLiteral("ship-")) +
               QLatin1String(field) + QStringLiteral(".html");
    }
    bool asked(int k) const { return s.get(billing ? keys::prefs::BI[k] : keys::prefs::SI[k]); }
    QString caption(int k) const {
        return s.get(billing ? keys::shoppingcart::BIText[k] : keys::shoppingcart::SIText[k]);
    }
    // Field 0 switches the side on; it shows when one of the fields up to
    // `last` is asked as well.
    bool shown(int last) const {
        if (!asked(0))
            return false;
        for (int k = 1; k <= last; ++k) {
            if (asked(k))
                return true;
        }
        return false;
    }
};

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

// The row of field k of the address where it is asked.
QString askedRow(const Address& a, int k, const char* field, int span) {
    return a.asked(k) ? fieldRow(a.fragmentName(field), a.caption(k), span) : QString();
}

// The same around an input that may be the tax region's display.
QString inputRow(const QString& caption, int span, const QString& input) {
    return fieldRow(QStringLiteral("bill-row-open.html"), caption, span) + input +
           fragment(QStringLiteral("bill-row-close.html"));
}

// The payment types 10 to 17 are offered in this order; the first offered
// one is preselected. -1 when none is.
int firstPaymentType(const Address& bill) {
    for (int k = 10; k <= 17; ++k) {
        if (bill.asked(k))
            return k;
    }
    return -1;
}

QString paymentTypeMenu(const Address& bill, int span) {
    const Settings& s = bill.s;
    QString text = fragment(QStringLiteral("pay-type-open.html"),
                            {{QStringLiteral("caption"), s.get(keys::shoppingcart::BIptText)},
                             {QStringLiteral("span"), n(span)}});
    const int first = firstPaymentType(bill);
    for (int k = 10; k <= 17; ++k) {
        if (bill.asked(k))
            text += fragment(k == first ? QStringLiteral("pay-type-option-selected.html")
                                        : QStringLiteral("pay-type-option.html"),
                             {{QStringLiteral("caption"), bill.caption(k)}});
    }
    text += QStringLiteral("</select>");
    if (s.get(keys::shoppingcart::PayPal2))
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp; ") + payPalImageButton() + kCr;
    return text + QStringLiteral("</td></tr>") + kCr;
}

// The card number and expiry, and with the security code asked (field 19)
// its field and the merchant's note under it.
QString cardRows(const Address& bill, int span) {
    QString text =
        fragment(QStringLiteral("card-number.html"), {{QStringLiteral("span"), n(span)}});
    if (!bill.asked(19))
        return text +
               fragment(QStringLiteral("card-expiry.html"), {{QStringLiteral("span"), n(span)}});
    text += fragment(
        QStringLiteral("card-expiry-code.html"),
        {{QStringLiteral("caption"), bill.caption(19)}, {QStringLiteral("span"), n(span - 2)}});
    // The note loses the blanks around it after encoding, so it stays here.
    return text + QStringLiteral("<tr><td colspan=\"") + n(span + 1) + QStringLiteral("\">") +
           escape::markup(bill.s.get(keys::shoppingcart::CCPassText)).trimmed() +
           QStringLiteral("</td></tr>") + kCr;
}

// The city, state and country inputs of the billing address. Where the site
// has tax regions, the field the regions name shows the cart's region and
// posts it hidden.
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

// The last cell of the city row, widened by the columns that per-item
// shipping and comments add.
QString zipCell(const Address& a) {
    if (!a.asked(5))
        return fragment(QStringLiteral("empty-cell.html")) + kCr;
    const int extra = extraColumns(a.s);
    if (extra == 0)
        return fragment(a.fragmentName("zip-cell"), {{QStringLiteral("caption"), a.caption(5)}});
    return fragment(a.fragmentName("zip-cell-spanning"), {{QStringLiteral("caption"), a.caption(5)},
                                                          {QStringLiteral("span"), n(extra + 1)}});
}

// City, state and zip on one row when the city is asked, else state and
// zip on rows of their own.
QString billingPlaceRows(const Address& bill, int span, const PlaceInputs& inputs) {
    if (!bill.asked(3)) {
        QString text;
        if (bill.asked(4))
            text += inputRow(bill.caption(4), span, inputs.state);
        return text + askedRow(bill, 5, "zip", span);
    }
    QString text = fragment(QStringLiteral("bill-city-open.html"),
                            {{QStringLiteral("caption"), bill.caption(3)}}) +
                   inputs.city + QStringLiteral("</td>") + kCr;
    if (bill.asked(4))
        text += fragment(QStringLiteral("bill-state-cell-open.html"),
                         {{QStringLiteral("caption"), bill.caption(4)}}) +
                inputs.state + QStringLiteral("</td>") + kCr;
    else
        text += fragment(QStringLiteral("empty-cell.html"));
    return text + zipCell(bill) + QStringLiteral("</tr>") + kCr;
}

QString shippingPlaceRows(const Address& ship, int span) {
    if (!ship.asked(3)) {
        return askedRow(ship, 4, "state", span) + askedRow(ship, 5, "zip", span);
    }
    QString text = fragment(QStringLiteral("ship-city-open.html"),
                            {{QStringLiteral("caption"), ship.caption(3)}});
    if (ship.asked(4))
        text += fragment(QStringLiteral("ship-state-cell.html"),
                         {{QStringLiteral("caption"), ship.caption(4)}});
    else
        text += fragment(QStringLiteral("empty-cell.html")) + kCr;
    return text + zipCell(ship) + QStringLiteral("</tr>") + kCr;
}

// Phone and fax share a row when both are asked.
QString phoneRows(const Address& a, int span) {
    if (a.asked(7) && a.asked(8))
        return fragment(a.fragmentName("phone-fax"), {{QStringLiteral("caption"), a.caption(7)},
                                                      {QStringLiteral("faxCaption"), a.caption(8)},
                                                      {QStringLiteral("faxSpan"), n(span - 2)}});
    return askedRow(a, 7, "phone", span) + askedRow(a, 8, "fax", span);
}

QString shippingRows(const Settings& s) {
    const Address ship{s, false};
    if (!ship.shown(8))
        return {};
    const int span = fieldSpan(s);
    QString text = headRow(s, QStringLiteral("ship-head"),
                           {{QStringLiteral("span"), n(span + 1)},
                            {QStringLiteral("head"), s.get(keys::shoppingcart::SIHeadtext)}});
    if (s.get(keys::prefs::SISameBI))
        text += fragment(QStringLiteral("ship-same-as-bill.html"),
                         {{QStringLiteral("span"), n(span + 1)},
                          {QStringLiteral("caption"), s.get(keys::shoppingcart::SISameBIText)}});
    text += askedRow(ship, 1, "name", span) + askedRow(ship, 2, "street", span);
    text += shippingPlaceRows(ship, span);
    return text + askedRow(ship, 6, "country", span) + phoneRows(ship, span);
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
    const Address bill{s, true};
    const int span = fieldSpan(s);
    QString text = headRow(s, QStringLiteral("pay-head"),
                           {{QStringLiteral("span"), n(span + 1)},
                            {QStringLiteral("head"), s.get(keys::shoppingcart::biPMText)}});
    text += paymentTypeMenu(bill, span);
    // Only other payment types offered first: no card is asked for.
    if (firstPaymentType(bill) >= 14)
        return text;
    return text + cardRows(bill, span);
}

QString CreateBill(const Settings& s) {
    const Address bill{s, true};
    QString text = firstPaymentType(bill) >= 0 ? CreateBillBar(s) : QString();
    if (!bill.shown(19))
        return text;
    const int span = fieldSpan(s);
    const PlaceInputs inputs = billingPlaceInputs(s);
    text += headRow(s, QStringLiteral("bill-head"),
                    {{QStringLiteral("span"), n(span + 1)},
                     {QStringLiteral("head"), s.get(keys::shoppingcart::BIHeadText)}});
    text += askedRow(bill, 1, "name", span) + askedRow(bill, 18, "company", span) +
            askedRow(bill, 2, "street", span);
    text += billingPlaceRows(bill, span, inputs);
    if (bill.asked(6))
        text += inputRow(bill.caption(6), span, inputs.country);
    text += phoneRows(bill, span);
    return text + askedRow(bill, 9, "email", span);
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
