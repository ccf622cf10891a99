// Formmail: the order posted to the merchant's own mail script.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_FORMMAIL_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_FORMMAIL_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, FormMailURL, QString, "shoppingcart.FormMailURL", Saved,
               (Page, "http://www.example.com/formmail.cgi"))
MERXLY_SETTING(shoppingcart, FormMailTo, QString, "shoppingcart.FormMailTo", Saved,
               (Page, "orders@example.com"))
MERXLY_SETTING(shoppingcart, FormMailToValue, QString, "shoppingcart.FormMailToValue", Saved,
               (Page, "recipient"))
MERXLY_SETTING(shoppingcart, FormMailFrom, QString, "shoppingcart.FormMailFrom", Saved,
               (Page, "shop@example.com"))
MERXLY_SETTING(shoppingcart, FormMailFromValue, QString, "shoppingcart.FormMailFromValue", Saved,
               (Page, "email"))
MERXLY_SETTING(shoppingcart, BevelFormmail, bool, "shoppingcart.BevelFormmail", RunState, ())

MERXLY_ORDER_METHOD(Formmail, 7, .number = 7, .flag = keys::shoppingcart::BevelFormmail,
                    .precedence = 8, .radio = "oRadioFormmail", .caption = "Formmail",
                    .configure = "oButtonFormmail", .window = "formMailWin",
                    .target = FormTarget::FormMail, .place = 2)

#include "settings/keys/rows_end.h"
#endif
