// 2Checkout, a card gateway.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_TWO_CHECKOUT_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_TWO_CHECKOUT_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, check2Login, QString, "shoppingcart.check2Login", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2CustID, QString, "shoppingcart.check2CustID", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2Desc, QString, "shoppingcart.check2Desc", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2InVoice, QString, "shoppingcart.check2InVoice", Saved,
               (Cart, ""))
MERXLY_SETTING(shoppingcart, check2debug, bool, "shoppingcart.check2debug", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, check2CheckBox, bool, "shoppingcart.check2CheckBox", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, check2Curl, bool, "shoppingcart.check2Curl", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, check2Password, QString, "shoppingcart.check2Password",
               SavedInCart("check2Password", 1, Secret), ())
MERXLY_SETTING(shoppingcart, Bevel2Checkout, bool, "shoppingcart.Bevel2Checkout", RunState, ())

MERXLY_ORDER_METHOD(TwoCheckout, 10, .number = 9, .flag = keys::shoppingcart::Bevel2Checkout,
                    .precedence = 6, .radio = "oRadio2Checkout", .caption = "2Checkout.com",
                    .configure = "PushButton3", .window = "TwoCheckoutWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 9)

#include "settings/keys/rows_end.h"
#endif
