#include "site/checkout/checkout_blocks.h"

#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/logo_and_cells.h"
#include "site/escape/escape.h"
#include "site/pages/cart_table.h"
#include "site/templates/template_renderer.h"

#include <span>

using merxly::settings::Settings;
namespace escape = merxly::site::escape;

namespace merxly::site::checkout {

namespace {

QString n(int number) {
    return QString::number(number);
}

// Per-item shipping and comments each add a column to the table.
int extraColumns(const Settings& s) {
    return (s.get(keys::prefs::indship) ? 1 : 0) + (pages::readCartTable(s).comments ? 1 : 0);
}

// N: the columns a field cell spans beside its caption.
int fieldSpan(const Settings& s) {
    return spacerSpan(s) + 1;
}

// A text input of the form. The blanks inside the tag have always differed
// from field to field, and the order scripts and the tests read the fields
// by name only, so they stay as they were.
struct InputLook {
    const char* name;
    const char* size;
    const char* sizeGap = "";
    const char* endGap = "";
    const char* nameGap = "";
};

Fragment textInput(const InputLook& look) {
    return fill(QStringLiteral("checkout/text-input.html"),
                {.texts = {{QStringLiteral("name"), QLatin1String(look.name)},
                           {QStringLiteral("size"), QLatin1String(look.size)},
                           {QStringLiteral("sizeGap"), QLatin1String(look.sizeGap)},
                           {QStringLiteral("endGap"), QLatin1String(look.endGap)},
                           {QStringLiteral("nameGap"), QLatin1String(look.nameGap)}}});
}

// A row of one field under its caption, the field filling the rest, and the
// line ends and blanks around the field of that row.
struct RowLook {
    const char* lineEnd;
    const char* open;
    const char* close;
};

struct FieldRow {
    int field;
    InputLook input;
    RowLook row;
};

constexpr RowLook kBillRow{"\r", "\r ", "\r"};

// The fields of the two addresses that take a row of their own. Both share
// their numbers (1 name, 2 street, 3 city, 4 state, 5 zip, 6 country, 7
// phone, 8 fax); the billing side adds 9 e-mail and 18 company.
const FieldRow kBillRows[] = {
    {1, {"BName", "55"}, kBillRow},           {18, {"BCompany", "55"}, kBillRow},
    {2, {"BStreet", "55"}, kBillRow},         {5, {"BZip", "15"}, kBillRow},
    {7, {"BPhone", "20", "", " "}, kBillRow}, {8, {"BFax", "20"}, kBillRow},
    {9, {"BEmail", "35", "", " "}, kBillRow},
};

const FieldRow kShipRows[] = {
    {1, {"Name", "55"}, {"\r", "", ""}},          {2, {"Street", "55"}, {"", "", ""}},
    {4, {"State", "15"}, {"\r", " ", ""}},        {5, {"Zip", "15"}, {"\r", " ", ""}},
    {6, {"Country", "30", " "}, {"\r", " ", ""}}, {7, {"Phone", "20"}, {"\r", " ", "\r"}},
    {8, {"Fax", "20"}, {"\r", " ", ""}},
};

Fragment fieldRow(const QString& caption, int span, const RowLook& row, const Fragment& input) {
    return fill(QStringLiteral("checkout/field-row.html"),
                {.texts = {{QStringLiteral("caption"), caption},
                           {QStringLiteral("span"), n(span)},
                           {QStringLiteral("lineEnd"), QLatin1String(row.lineEnd)},
                           {QStringLiteral("open"), QLatin1String(row.open)},
                           {QStringLiteral("close"), QLatin1String(row.close)}},
                 .fragments = {{QStringLiteral("input"), input}}});
}

// The billing or the shipping address.
struct Address {
    const Settings& s;
    bool billing;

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
    // The side's zip and phone-and-fax cells: the shipping side keeps its
    // zip on one line and spaces its fax otherwise.
    const char* zipWrap() const { return billing ? "" : "nowrap"; }
    InputLook zipInput() const {
        return billing ? InputLook{"BZip", "15"} : InputLook{"Zip", "15", "", " "};
    }
    InputLook phoneInput() const {
        return billing ? InputLook{"BPhone", "20", " ", " "} : InputLook{"Phone", "20", "", " "};
    }
    InputLook faxInput() const {
        return billing ? InputLook{"BFax", "20", "", " "} : InputLook{"Fax", "20", "", "", " "};
    }
    RowLook faxLook() const { return billing ? RowLook{"\r", "\r ", ""} : RowLook{"", " ", ""}; }
};

// The row of field k of the address where it is asked.
Fragment askedRow(const Address& a, int k, int span) {
    if (!a.asked(k))
        return {};
    for (const FieldRow& row :
         a.billing ? std::span<const FieldRow>(kBillRows) : std::span<const FieldRow>(kShipRows)) {
        if (row.field == k)
            return fieldRow(a.caption(k), span, row.row, textInput(row.input));
    }
    return {};
}

// A heading row across the table, in the title cells' colour where the site
// gives them one.
Fragment headRow(const Settings& s, const QString& name, int span, const QString& head) {
    return fill(name, {.texts = {{QStringLiteral("span"), n(span)}, {QStringLiteral("head"), head}},
                       .fragments = {{QStringLiteral("colour"), titleColour(s)}}});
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

Fragment paymentTypeMenu(const Address& bill, int span) {
    const Settings& s = bill.s;
    Fragment options;
    const int first = firstPaymentType(bill);
    for (int k = 10; k <= 17; ++k) {
        if (!bill.asked(k))
            continue;
        const Fill caption{.texts = {{QStringLiteral("caption"), bill.caption(k)}}};
        options += k == first
                       ? fill(QStringLiteral("checkout/pay-type-option-selected.html"), caption)
                       : fill(QStringLiteral("checkout/pay-type-option.html"), caption);
    }
    Fragment payPal;
    if (s.get(keys::shoppingcart::PayPal2))
        payPal = fill(QStringLiteral("checkout/pay-type-paypal.html"),
                      {.fragments = {{QStringLiteral("button"), payPalImage()}}});
    return fill(
        QStringLiteral("checkout/pay-type-row.html"),
        {.texts = {{QStringLiteral("caption"), s.get(keys::shoppingcart::BIptText)},
                   {QStringLiteral("span"), n(span)}},
         .fragments = {{QStringLiteral("options"), options}, {QStringLiteral("payPal"), payPal}}});
}

// The card number and expiry, and with the security code asked (field 19)
// its field and the merchant's note under it.
Fragment cardRows(const Address& bill, int span) {
    const Fragment number = fill(QStringLiteral("checkout/card-number.html"),
                                 {.texts = {{QStringLiteral("span"), n(span)}}});
    if (!bill.asked(19))
        return number + fill(QStringLiteral("checkout/card-expiry.html"),
                             {.texts = {{QStringLiteral("span"), n(span)}}});
    // The note loses the blanks around it after encoding: its markup, cut.
    const Fragment note =
        Fragment::generated(escape::markup(bill.s.get(keys::shoppingcart::CCPassText)).trimmed());
    return number +
           fill(QStringLiteral("checkout/card-expiry-code.html"),
                {.texts = {{QStringLiteral("caption"), bill.caption(19)},
                           {QStringLiteral("span"), n(span - 2)}}}) +
           fill(QStringLiteral("checkout/card-code-note.html"),
                {.texts = {{QStringLiteral("span"), n(span + 1)}},
                 .fragments = {{QStringLiteral("note"), note}}});
}

// The city, state and country inputs of the billing address. Where the site
// has tax regions, the field the regions name shows the cart's region and
// posts it hidden.
struct PlaceInputs {
    Fragment city, state, country;
    // A site with tax regions has always had a blank before the plain
    // country input.
    bool countryBlank = false;
};

Fragment regionInput(const char* name, const char* size, const char* endGap = "") {
    return fill(QStringLiteral("checkout/region-input.html"),
                {.texts = {{QStringLiteral("name"), QLatin1String(name)},
                           {QStringLiteral("size"), QLatin1String(size)},
                           {QStringLiteral("endGap"), QLatin1String(endGap)}}});
}

PlaceInputs billingPlaceInputs(const Settings& s) {
    PlaceInputs inputs{textInput({"BCity", "35"}), textInput({"BState", "15", "", " "}),
                       textInput({"BCountry", "30"})};
    // The saved region picker of the cart pages tells whether the site has
    // tax regions; it survives a reload of the project.
    if (s.get(keys::shoppingcart::SalesExempt).isEmpty())
        return inputs;
    switch (s.get(keys::shoppingcart::salesExemptType)) {
    case 0:
        inputs.city = regionInput("BCity", "35");
        break;
    case 1:
        inputs.state = regionInput("BState", "15", " ");
        break;
    case 2:
        inputs.country = regionInput("BCountry", "35");
        return inputs;
    default:
        break;
    }
    inputs.countryBlank = true;
    return inputs;
}

// A billing row around an input that may be the tax region's display.
Fragment inputRow(const QString& caption, int span, const Fragment& input, bool blank = false) {
    return fieldRow(caption, span, {"\r", blank ? "\r " : "\r", "\r"}, input);
}

// The last cell of the city row, widened by the columns that per-item
// shipping and comments add.
Fragment zipCell(const Address& a) {
    if (!a.asked(5))
        return fill(QStringLiteral("pages/blank-cell.html"));
    const int extra = extraColumns(a.s);
    Fill cell{.texts = {{QStringLiteral("caption"), a.caption(5)},
                        {QStringLiteral("nowrap"), QLatin1String(a.zipWrap())}},
              .fragments = {{QStringLiteral("input"), textInput(a.zipInput())}}};
    if (extra == 0)
        return fill(QStringLiteral("checkout/zip-cell.html"), cell);
    cell.texts.insert(QStringLiteral("span"), n(extra + 1));
    return fill(QStringLiteral("checkout/zip-cell-spanning.html"), cell);
}

Fragment stateCell(const Address& a, const Fragment& input) {
    return fill(QStringLiteral("checkout/state-cell.html"),
                {.texts = {{QStringLiteral("caption"), a.caption(4)}},
                 .fragments = {{QStringLiteral("input"), input}}});
}

// City, state and zip on one row when the city is asked, else state and
// zip on rows of their own.
Fragment billingPlaceRows(const Address& bill, int span, const PlaceInputs& inputs) {
    if (!bill.asked(3)) {
        Fragment rows;
        if (bill.asked(4))
            rows += inputRow(bill.caption(4), span, inputs.state);
        return rows + askedRow(bill, 5, span);
    }
    Fill row{.texts = {{QStringLiteral("caption"), bill.caption(3)}},
             .fragments = {{QStringLiteral("city"), inputs.city},
                           {QStringLiteral("zip"), zipCell(bill)}}};
    if (!bill.asked(4))
        return fill(QStringLiteral("checkout/city-row-stateless.html"), row);
    row.fragments.insert(QStringLiteral("state"), stateCell(bill, inputs.state));
    return fill(QStringLiteral("checkout/city-row.html"), row);
}

Fragment shippingPlaceRows(const Address& ship, int span) {
    if (!ship.asked(3))
        return askedRow(ship, 4, span) + askedRow(ship, 5, span);
    const Fragment state = ship.asked(4) ? stateCell(ship, textInput({"State", "15"}))
                                         : fill(QStringLiteral("pages/blank-cell.html"));
    return fill(QStringLiteral("checkout/city-row.html"),
                {.texts = {{QStringLiteral("caption"), ship.caption(3)}},
                 .fragments = {{QStringLiteral("city"), textInput({"City", "35"})},
                               {QStringLiteral("state"), state},
                               {QStringLiteral("zip"), zipCell(ship)}}});
}

// Phone and fax share a row when both are asked.
Fragment phoneRows(const Address& a, int span) {
    if (!a.asked(7) || !a.asked(8))
        return askedRow(a, 7, span) + askedRow(a, 8, span);
    const RowLook fax = a.faxLook();
    return fill(QStringLiteral("checkout/phone-fax-row.html"),
                {.texts = {{QStringLiteral("caption"), a.caption(7)},
                           {QStringLiteral("faxCaption"), a.caption(8)},
                           {QStringLiteral("faxSpan"), n(span - 2)},
                           {QStringLiteral("lineEnd"), QLatin1String(fax.lineEnd)},
                           {QStringLiteral("open"), QLatin1String(fax.open)}},
                 .fragments = {{QStringLiteral("phone"), textInput(a.phoneInput())},
                               {QStringLiteral("fax"), textInput(a.faxInput())}}});
}

Fragment shippingRows(const Settings& s) {
    const Address ship{s, false};
    if (!ship.shown(8))
        return {};
    const int span = fieldSpan(s);
    Fragment rows = headRow(s, QStringLiteral("checkout/ship-head.html"), span + 1,
                            s.get(keys::shoppingcart::SIHeadtext));
    if (s.get(keys::prefs::SISameBI))
        rows +=
            fill(QStringLiteral("checkout/ship-same-as-bill.html"),
                 {.texts = {{QStringLiteral("span"), n(span + 1)},
                            {QStringLiteral("caption"), s.get(keys::shoppingcart::SISameBIText)}}});
    rows += askedRow(ship, 1, span) + askedRow(ship, 2, span) + shippingPlaceRows(ship, span);
    return rows + askedRow(ship, 6, span) + phoneRows(ship, span);
}

Fragment payment(const Settings& s) {
    const Address bill{s, true};
    const int span = fieldSpan(s);
    Fragment rows = headRow(s, QStringLiteral("checkout/pay-head.html"), span + 1,
                            s.get(keys::shoppingcart::biPMText)) +
                    paymentTypeMenu(bill, span);
    // Only other payment types offered first: no card is asked for.
    if (firstPaymentType(bill) >= 14)
        return rows;
    return rows + cardRows(bill, span);
}

Fragment billing(const Settings& s) {
    const Address bill{s, true};
    Fragment rows = firstPaymentType(bill) >= 0 ? payment(s) : Fragment();
    if (!bill.shown(19))
        return rows;
    const int span = fieldSpan(s);
    const PlaceInputs inputs = billingPlaceInputs(s);
    rows += headRow(s, QStringLiteral("checkout/bill-head.html"), span + 1,
                    s.get(keys::shoppingcart::BIHeadText));
    rows += askedRow(bill, 1, span) + askedRow(bill, 18, span) + askedRow(bill, 2, span);
    rows += billingPlaceRows(bill, span, inputs);
    if (bill.asked(6))
        rows += inputRow(bill.caption(6), span, inputs.country, inputs.countryBlank);
    return rows + phoneRows(bill, span) + askedRow(bill, 9, span);
}

Fragment comments(const Settings& s) {
    if (!s.get(keys::prefs::CommentsBox))
        return {};
    return fill(QStringLiteral("checkout/comments.html"),
                {.texts = {{QStringLiteral("width"), n(spacerSpan(s) + 2)},
                           {QStringLiteral("text"), s.get(keys::prefs::TextComments)}}});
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

Fragment titleColour(const Settings& s) {
    return Fragment::generated(titleBackground(s));
}

Fragment payPalImage() {
    return fill(QStringLiteral("checkout/paypal-image-button.html"));
}

QString CreateBillBar(const Settings& s) {
    return payment(s).text();
}

QString CreateBill(const Settings& s) {
    return billing(s).text();
}

QString CreateShip(const Settings& s) {
    return (shippingRows(s) + comments(s)).text();
}

QString CreateComments(const Settings& s) {
    return comments(s).text();
}

Fragment addressRows(const Settings& s) {
    return billing(s) + shippingRows(s) + comments(s);
}

FormTarget formTarget(const Settings& s) {
    return settings::orderMethodRow(settings::orderMethod(s)).target;
}

bool payflowLink(const Settings& s) {
    return settings::orderMethod(s) == settings::methods::PayflowLink;
}

FormPost formPost(const Settings& s) {
    using namespace keys::shoppingcart;
    FormPost post;
    switch (formTarget(s)) {
    case FormTarget::AspEmail:
        post.action = QStringLiteral("process.asp");
        break;
    case FormTarget::PhpScript:
    case FormTarget::PayPalPro:
        post.action = QStringLiteral("process.php");
        break;
    case FormTarget::FormMail:
        // The field named by the ...Value setting carries the address, as a
        // form-mail script reads it ("recipient" = the merchant's address).
        post.action = s.get(FormMailURL);
        post.fields = fill(QStringLiteral("checkout/form-mail-fields.html"),
                           {.texts = {{QStringLiteral("toField"), s.get(FormMailToValue)},
                                      {QStringLiteral("to"), s.get(FormMailTo)},
                                      {QStringLiteral("fromField"), s.get(FormMailFromValue)},
                                      {QStringLiteral("from"), s.get(FormMailFrom)}}});
        break;
    case FormTarget::None:
        // A form that goes nowhere has always had blanks before its end.
        post.gap = QStringLiteral("  ");
        break;
    }
    if (payflowLink(s))
        post.fields += fill(QStringLiteral("checkout/payflow-amount.html"));
    return post;
}

} // namespace merxly::site::checkout
