// The event link, the custom logo, the title bar, picture protection and the table cells: a part of
// settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_LOGO_AND_CELLS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_LOGO_AND_CELLS_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, TextEventLink, QString, "prefs.TextEventLink", Saved, (Page, "View Event"))
MERXLY_SETTING(prefs, CustomLogoPath, QString, "prefs.CustomLogoPath", Saved, ())
MERXLY_SETTING(prefs, CustomLogoLink, QString, "prefs.CustomLogoLink", Saved,
               (Page, platform::makerWebSite()))
MERXLY_SETTING(prefs, TitleBGBox, bool, "prefs.TitleBGBox", Saved, (OpenEvent | Cart, true))
MERXLY_SETTING(prefs, TitleBG, QString, "prefs.TitleBG", Saved, (Page, "c7c7c7"))
MERXLY_SETTING(prefs, JSRightClickMsg, QString, "prefs.JSRightClickMsg", Saved, ())
MERXLY_SETTING(prefs, JSProtect, bool, "prefs.JSProtect", Saved, ())
MERXLY_SETTING(prefs, CellAlign, QString, "prefs.CellAlign", Saved, (Page, "Default"))
MERXLY_SETTING(prefs, CellPad, QString, "prefs.CellPad", Saved, (Page | Cart, "5"))
MERXLY_SETTING(prefs, CellSpace, QString, "prefs.CellSpace", Saved, (Page | Cart, "5"))
MERXLY_SETTING(prefs, cellbG, QString, "prefs.cellbG", Saved, ())
MERXLY_SETTING(prefs, cellhw, bool, "prefs.cellhw", Saved, ())

#include "settings/keys/rows_end.h"
#endif
