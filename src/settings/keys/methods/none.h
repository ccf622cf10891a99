// None: the cart alone, no order form.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_NONE_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_NONE_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, BevelNone, bool, "prefs.BevelNone", RunState, (OpenEvent, true))

MERXLY_ORDER_METHOD(None, 0, .number = 0, .flag = keys::prefs::BevelNone, .precedence = 0,
                    .radio = "oRadioNone", .caption = "None", .place = 0)

#include "settings/keys/rows_end.h"
#endif
