// Thumbnail size, border and alignment: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_THUMBNAILS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_THUMBNAILS_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, TbBdrPop, QString, "prefs.TbBdrPop", Saved, (Page, "1"))
MERXLY_SETTING(prefs, TmbAlnPop, QString, "prefs.TmbAlnPop", Saved, (Page, "0"))
MERXLY_SETTING(prefs, ThumbField, QString, "prefs.ThumbField", Saved, (Page, "100"))

#include "settings/keys/rows_end.h"
#endif
