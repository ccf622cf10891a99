// The index file name and the navigation captions: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_NAVIGATION_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_NAVIGATION_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, FileIndexName, QString, "prefs.FileIndexName", Saved, (Page, "index"))
MERXLY_SETTING(prefs, TextindexClick, QString, "prefs.TextindexClick", Saved,
               (Page, "Click on the thumbnails to view the full Size images"))
MERXLY_SETTING(prefs, TextNext, QString, "prefs.TextNext", Saved, (Page, "Next"))
MERXLY_SETTING(prefs, TextPrevious, QString, "prefs.TextPrevious", Saved, (Page, "Previous"))
MERXLY_SETTING(prefs, TextViewCart, QString, "prefs.TextViewCart", Saved, (Page, "View Cart"))
MERXLY_SETTING(prefs, TextViewIndex, QString, "prefs.TextViewIndex", Saved, (Page, "View Index"))
MERXLY_SETTING(prefs, TextAlbumLink, QString, "prefs.TextAlbumLink", Saved, (Page, "View Album"))

#include "settings/keys/rows_end.h"
#endif
