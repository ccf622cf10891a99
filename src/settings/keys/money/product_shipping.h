// The product cost and shipping fields, and free shipping: a part of settings/keys/money.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_PRODUCT_SHIPPING_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_PRODUCT_SHIPPING_H
#include "settings/keys/rows.h"

MERXLY_TABLE(shoppingcart, fCostField, QString, "shoppingcart.fCostField", 30, Saved,
             (OpenEvent, "0"))
MERXLY_TABLE(shoppingcart, fshipField, QString, "shoppingcart.fshipField", 30, Saved,
             (OpenEvent, "0"))
MERXLY_SETTING(prefs, zeroshipbox, bool, "prefs.zeroshipbox", Saved, ())
MERXLY_SETTING(prefs, zeroshiptext, QString, "prefs.zeroshiptext", Saved,
               (Page, "No shipping, I will pick it up"))

#include "settings/keys/rows_end.h"
#endif
