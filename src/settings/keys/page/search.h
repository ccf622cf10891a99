// The search box: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_SEARCH_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_SEARCH_H
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, searchbox, bool, "shoppingcart.searchbox", Saved, ())
MERXLY_SETTING(shoppingcart, searchbuttontext, QString, "shoppingcart.searchbuttontext", Saved,
               (Page, "Search"))
MERXLY_SETTING(shoppingcart, searchtext, QString, "shoppingcart.searchtext", Saved,
               (Page, "Search for products"))

#include "settings/keys/rows_end.h"
#endif
