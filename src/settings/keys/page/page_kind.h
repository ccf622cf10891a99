// The kind of page and the album index name: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_PAGE_KIND_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_PAGE_KIND_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, TypePop, qint32, "prefs.TypePop", Saved, ())
MERXLY_SETTING(prefs, PopupMenu1, qint32, "prefs.PopupMenu1", Saved, (OpenEvent, 0))
MERXLY_SETTING(prefs, AfileIndexName, QString, "prefs.AfileIndexName", Saved, (Page, "albums"))

#include "settings/keys/rows_end.h"
#endif
