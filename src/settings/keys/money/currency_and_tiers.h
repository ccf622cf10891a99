// The currency sign, the fourth tier and the default shipping cost: a part of
// settings/keys/money.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_CURRENCY_AND_TIERS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_CURRENCY_AND_TIERS_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, dollars, QString, "prefs.dollars", NeverSaved, (Page, "$"))
MERXLY_SETTING(prefs, M14Text, QString, "prefs.M14Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M24Text, QString, "prefs.M24Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M34Text, QString, "prefs.M34Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M44Text, QString, "prefs.M44Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, DefaultShippingCost, QString, "prefs.DefaultShippingCost", NeverSaved,
               (Page, "0"))
MERXLY_SETTING(shoppingcart, salesExempt2, QString, "shoppingcart.salesExempt2", NeverSaved, ())

#include "settings/keys/rows_end.h"
#endif
