#pragma once

#include "settings/order_methods.h"
#include "settings/settings.h"
#include "site/templates/template_renderer.h"

#include <QString>

// The rows of the order form's main table that the shopper fills in, and
// where the form goes. Each returns markup whose lines end with CR.
namespace merxly::site::checkout {

// The blank first cell of the summary rows spans this many columns: 3, plus
// 1 for per-item shipping, plus 1 for comments. The table is two wider.
int spacerSpan(const settings::Settings& settings);

// The attribute text of the heading cells: a background colour and a blank,
// or nothing.
Fragment titleColour(const settings::Settings& settings);
QString titleBackground(const settings::Settings& settings);

// PayPal's image button, shown where PayPal is offered beside the order
// method.
Fragment payPalImage();

// The payment rows: heading, the payment-type menu "Bill_Type" whose values
// are the captions as stored (so a posted type compares with its caption),
// and unless only other payment types are offered the card rows.
QString CreateBillBar(const settings::Settings& settings);

// The payment rows when any payment type is offered, then the billing
// heading and field rows. Where the site has a tax-region picker the
// region's field shows the cart's region (escaped) and posts it hidden.
QString CreateBill(const settings::Settings& settings);

// The shipping address rows, then the comment rows.
QString CreateShip(const settings::Settings& settings);
QString CreateComments(const settings::Settings& settings);

// CreateBill() and CreateShip() in one, as the form shows them.
Fragment addressRows(const settings::Settings& settings);

// Where the order form goes for the site's order method.
using settings::FormTarget;
FormTarget formTarget(const settings::Settings& settings);

// VeriSign Payflow Link is the order method the form goes out by.
bool payflowLink(const settings::Settings& settings);

// How "form77" posts for the order method: its action, the blanks before
// the end of its opening tag, and the hidden fields that open it (for form
// mail its two address fields; for Payflow Link the "AMOUNT" field that the
// submit check fills from the total).
struct FormPost {
    QString action;
    QString gap;
    Fragment fields;
};
FormPost formPost(const settings::Settings& settings);

} // namespace merxly::site::checkout
