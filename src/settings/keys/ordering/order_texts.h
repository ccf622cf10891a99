// The currency, PayPal beside another method, the order script's texts and the built-in encryption:
// a part of settings/keys/ordering.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_ORDERING_ORDER_TEXTS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_ORDERING_ORDER_TEXTS_H
#include "settings/keys/rows.h"

// Expands each row into a compile-time key holding only a name and a value type, for the currency,
// the order script's wording and three switches. In that expansion the kept and factory arguments
// are dropped, so Cart and linesWithCr matter only when the catalogue takes the rows again; the
// guard lets that second pass through. The Cart step assigns every value here except
// BuiltInEncrypt, which names no step and starts false. Fragments such as " @ cost " and " with "
// carry their own spaces, so trimming one changes how it joins its neighbours. PHPProcessBodyText
// likewise ends in "If not then ", added after the linesWithCr lines.
MERXLY_SETTING(shoppingcart, PayCurrency, QString, "shoppingcart.PayCurrency", Saved, (Cart, "USD"))
MERXLY_SETTING(shoppingcart, PayPal2, bool, "shoppingcart.PayPal2", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, PHPProcess1Text, QString, "shoppingcart.PHPProcess1Text", Saved,
               (Cart, "The Order is as follows (the number shown is the quantity ordered)"))
MERXLY_SETTING(shoppingcart, PHPProcess2Text, QString, "shoppingcart.PHPProcess2Text", Saved,
               (Cart, "Ordered on "))
MERXLY_SETTING(shoppingcart, PHPProcess3Text, QString, "shoppingcart.PHPProcess3Text", Saved,
               (Cart, "Product "))
MERXLY_SETTING(shoppingcart, PHPProcess4Text, QString, "shoppingcart.PHPProcess4Text", Saved,
               (Cart, " @ cost "))
MERXLY_SETTING(shoppingcart, PHPProcess5Text, QString, "shoppingcart.PHPProcess5Text", Saved,
               (Cart, " with "))
MERXLY_SETTING(shoppingcart, PHPProcess6Text, QString, "shoppingcart.PHPProcess6Text", Saved,
               (Cart, " ordered"))
MERXLY_SETTING(shoppingcart, PHPProcess7Text, QString, "shoppingcart.PHPProcess7Text", Saved,
               (Cart, "Users Comments= "))
MERXLY_SETTING(shoppingcart, PHPProcessBodyText, QString, "shoppingcart.PHPProcessBodyText", Saved,
               (Cart,
                linesWithCr({" Thank you for your order!<br>",
                             "We will be contacting you to confirm.<br>",
                             "In five seconds you will be redirected to the main page.<br>"}) +
                    "If not then "))
MERXLY_SETTING(shoppingcart, PHPProcessBody1Text, QString, "shoppingcart.PHPProcessBody1Text",
               Saved, (Cart, "Click Here"))
MERXLY_SETTING(shoppingcart, FromClient, bool, "shoppingcart.FromClient", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, PHPProcessBodyfailText, QString, "shoppingcart.PHPProcessBodyfailText",
               Saved,
               (Cart, linesWithCr({"Your transaction was declined <br>",
                                   "Please click the back button and check your information."})))
MERXLY_SETTING(shoppingcart, BuiltInEncrypt, bool, "shoppingcart.BuiltInEncrypt", Saved, ())

#include "settings/keys/rows_end.h"
#endif
