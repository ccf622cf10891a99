// Coupons: a part of settings/keys/money.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_COUPONS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_COUPONS_H
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, CouponsEnabled, bool, "shoppingcart.CouponsEnabled", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, couponsPath, QString, "shoppingcart.couponsPath", Saved,
               (Cart, "coupon.txt"))

#include "settings/keys/rows_end.h"
#endif
