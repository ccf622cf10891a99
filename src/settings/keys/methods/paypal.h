// PayPal web-accept: the cart is paid on PayPal's pages.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_PAYPAL_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_PAYPAL_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, PayEmail, QString, "prefs.PayEmail", Saved, ())
MERXLY_SETTING(prefs, PayName, QString, "prefs.PayName", Saved, ())
MERXLY_SETTING(prefs, PayNamePop, qint32, "prefs.PayNamePop", Saved, ())
MERXLY_SETTING(prefs, PayNumber, QString, "prefs.PayNumber", Saved, ())
MERXLY_SETTING(prefs, PayNumberPop, qint32, "prefs.PayNumberPop", Saved, ())
MERXLY_SETTING(prefs, PayimageURL, QString, "prefs.PayimageURL", Saved, ())
MERXLY_SETTING(prefs, PayReturnURL, QString, "prefs.PayReturnURL", Saved, ())
MERXLY_SETTING(prefs, PayCancelURL, QString, "prefs.PayCancelURL", Saved, ())
MERXLY_SETTING(prefs, PayWASelect, qint32, "prefs.PayWASelect", Saved, ())
MERXLY_SETTING(prefs, PayWAField, QString, "prefs.PayWAField", Saved, ())
MERXLY_SETTING(prefs, PayVCSelect, qint32, "prefs.PayVCSelect", Saved, ())
MERXLY_SETTING(prefs, PayVCField, QString, "prefs.PayVCField", Saved, ())
MERXLY_SETTING(prefs, PayVC, QString, "prefs.PayVC", Saved, ())
MERXLY_SETTING(prefs, PayWA1, QString, "prefs.PayWA1", Saved, ())
MERXLY_SETTING(prefs, PayWA2, QString, "prefs.PayWA2", Saved, ())
MERXLY_SETTING(shoppingcart, PayPalAlt2, bool, "shoppingcart.PayPalAlt2", Saved, ())
MERXLY_SETTING(prefs, BevelPayPal, bool, "prefs.BevelPayPal", RunState, ())

MERXLY_ORDER_METHOD(PayPal, 1, .number = 1, .flag = keys::prefs::BevelPayPal, .precedence = 10,
                    .radio = "oRadioPaypal", .caption = "PayPal", .configure = "oButtonPayPal",
                    .window = "PayPal", .place = 1)

#include "settings/keys/rows_end.h"
#endif
