// The sales tax box, title and value, and the option field: a part of settings/keys/money.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_SALES_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_SALES_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, SalesBox, bool, "prefs.SalesBox", Saved, ())
MERXLY_SETTING(prefs, SalesTitle, QString, "prefs.SalesTitle", Saved, (Page, "Sales Tax"))
MERXLY_SETTING(prefs, SalesValue, QString, "prefs.SalesValue", Saved, (Page, "0"))
MERXLY_TABLE(shoppingcart, fOptionField, QString, "shoppingcart.fOptionField", 30, Saved,
             (OpenEvent, "", Page, 0,
              {"4 x 6", "4 x 6 Black and White", "4 x 6 Hand Tinted", "5 x 7",
               "5 x 7 Black and White", "5 x 7 Hand Tinted", "8 x 10", "8 x 10 Black and White",
               "8 x 10 Hand Tinted", "11 x 14"}))

#include "settings/keys/rows_end.h"
#endif
