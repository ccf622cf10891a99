// PayPal Pro: the card charged through PayPal's interface, the shopper staying
// on the shop's pages.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_PAYPAL_PRO_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_PAYPAL_PRO_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, bevelPaypalPro, bool, "shoppingcart.bevelPaypalPro", Saved, ())
MERXLY_SETTING(shoppingcart, PaypalPro_apiuser, QString, "shoppingcart.PaypalPro_apiuser", Saved,
               ())
MERXLY_SETTING(shoppingcart, PaypalPro_password, QString, "shoppingcart.PaypalPro_password", Saved,
               ())
MERXLY_SETTING(shoppingcart, PaypalPro_signature, QString, "shoppingcart.PaypalPro_signature",
               Saved, ())

MERXLY_ORDER_METHOD(PayPalPro, 12, .number = 11, .flag = keys::shoppingcart::bevelPaypalPro,
                    .precedence = 9, .radio = "oRadioPaypalPro", .caption = "Paypal Pro",
                    .configure = "PushButton11", .window = "PayPalProWin",
                    .target = FormTarget::PayPalPro, .chargesCard = true, .place = 11)

#include "settings/keys/rows_end.h"
#endif
