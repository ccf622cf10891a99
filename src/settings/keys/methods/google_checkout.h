// Google Checkout: the cart sent to Google's checkout pages.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_GOOGLE_CHECKOUT_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_GOOGLE_CHECKOUT_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, bevelGoogle, bool, "shoppingcart.bevelGoogle", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, BevelGoogle2, bool, "shoppingcart.BevelGoogle2", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, googlesandbox, bool, "shoppingcart.googlesandbox", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, GoogleID, QString, "shoppingcart.GoogleID", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, GoogleKey, QString, "shoppingcart.GoogleKey", Saved, (Cart, ""))

MERXLY_ORDER_METHOD(Google, 11, .number = 10, .flag = keys::shoppingcart::bevelGoogle,
                    .precedence = 11, .radio = "oRadioGoogle", .caption = "Google Checkout",
                    .configure = "PushButton10", .window = "GoogleWin", .place = 10)

#include "settings/keys/rows_end.h"
#endif
