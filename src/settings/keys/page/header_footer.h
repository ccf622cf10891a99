// The header and footer texts, the row count, thumbnail borders and the background picture: a part
// of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_HEADER_FOOTER_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_HEADER_FOOTER_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, RowPop, QString, "prefs.RowPop", Saved, (Page, "4"))
MERXLY_SETTING(prefs, TmbBdrPop, QString, "prefs.TmbBdrPop", Saved, (Page, "0"))
MERXLY_SETTING(prefs, HeaderField, QString, "prefs.HeaderField", Saved, ())
MERXLY_SETTING(prefs, FooterField, QString, "prefs.FooterField", Saved, ())
MERXLY_SETTING(prefs, BGIMagePath, QString, "prefs.BGIMagePath", Saved, ())

#include "settings/keys/rows_end.h"
#endif
