// The billing and shipping blocks and the comments: a part of settings/keys/checkout.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_CHECKOUT_ADDRESS_BLOCKS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_CHECKOUT_ADDRESS_BLOCKS_H
#include "settings/keys/rows.h"

MERXLY_TABLE(prefs, BI, bool, "prefs.BI", 20, Saved, (OpenEvent, true))
MERXLY_TABLE(prefs, SI, bool, "prefs.SI", 9, Saved, (OpenEvent, true))
MERXLY_SETTING(prefs, TextCheckOutDesc, QString, "prefs.TextCheckOutDesc", Saved,
               (Page, "Please enter your personal details and submit the order for processing."))
MERXLY_SETTING(prefs, TextComments, QString, "prefs.TextComments", Saved,
               (Page, "Please enter any comments about this site below"))

#include "settings/keys/rows_end.h"
#endif
