// The page suffix, picture heights and the short description: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_FILE_NAMES_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_FILE_NAMES_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, filesuffix, QString, "prefs.filesuffix", Saved, (Page, ".html"))
MERXLY_SETTING(prefs, ImgHeight, bool, "prefs.ImgHeight", Saved, ())
MERXLY_SETTING(prefs, ImgHeightSize, QString, "prefs.ImgHeightSize", Saved, ())
MERXLY_SETTING(prefs, scdesc, qint32, "prefs.scdesc", Saved, (OpenEvent, 0))
MERXLY_SETTING(prefs, scdescCustom, QString, "prefs.scdescCustom", Saved, ())

#include "settings/keys/rows_end.h"
#endif
