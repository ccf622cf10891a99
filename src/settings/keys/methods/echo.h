// ECHO, a card gateway: the card charged through ECHO's PHP class.
//
// Catalogue rows and their keys: see settings/keys/rows.h; the method's row
// of the order-method table stands in settings/order_method_list.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_ECHO_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_ECHO_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, ECHOid, QString, "shoppingcart.ECHOid", Saved, ())
MERXLY_SETTING(shoppingcart, EchOpin, QString, "shoppingcart.EchOpin", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOdebug, bool, "shoppingcart.ECHOdebug", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOauthCheckBox, bool, "shoppingcart.ECHOauthCheckBox", Saved, ())
MERXLY_SETTING(shoppingcart, BevelECHO, bool, "shoppingcart.BevelECHO", Saved, ())

#include "settings/keys/rows_end.h"
#endif
