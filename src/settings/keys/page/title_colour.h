// The page title and background colour: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_TITLE_COLOUR_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_TITLE_COLOUR_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, titlefield, QString, "prefs.titlefield", Saved, (Page, "Insert title"))
MERXLY_SETTING(prefs, BGColor, QString, "prefs.BGColor", Saved, (Page | Cart, "4D839A"))

#include "settings/keys/rows_end.h"
#endif
