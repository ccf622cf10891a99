// Values the run derives, and the custom logo picture: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_RUN_VALUES_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_RUN_VALUES_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, tbBdr, QString, "prefs.tbBdr", NeverSaved, (Page, " border=1 "))
MERXLY_SETTING(prefs, ImgAln, QString, "prefs.ImgAln", NeverSaved,
               (Page, "<div align=\"center\"> "))
MERXLY_SETTING(prefs, ImgAlnEnd, QString, "prefs.ImgAlnEnd", NeverSaved, (Page, "</div>"))
// Pictures loaded from paths that settings name; never written.
MERXLY_PICTURE(prefs, CustomLogoCanvas, "prefs.CustomLogoCanvas")

#include "settings/keys/rows_end.h"
#endif
