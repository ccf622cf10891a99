// The custom template, the logo, the link and text colours, keywords and description: a part of
// settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_TEMPLATE_COLOURS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_TEMPLATE_COLOURS_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, CustomPathField, QString, "prefs.CustomPathField", Saved, ())
MERXLY_SETTING(prefs, LogoPop, QString, "prefs.LogoPop", Saved, (Page, "0"))
MERXLY_SETTING(prefs, LinkColor, QString, "prefs.LinkColor", Saved, (Page | Cart, "005478"))
MERXLY_SETTING(prefs, ALinkColor, QString, "prefs.ALinkColor", Saved, (Page | Cart, "CFDFE6"))
MERXLY_SETTING(prefs, KeywordsField, QString, "prefs.KeywordsField", Saved, ())
MERXLY_SETTING(prefs, DescriptionField, QString, "prefs.DescriptionField", Saved, ())
MERXLY_SETTING(prefs, TextPrefColor, QString, "prefs.TextPrefColor", Saved, (Page, "000000"))
MERXLY_SETTING(prefs, VLinkColor, QString, "prefs.VLinkColor", Saved, (Page | Cart, "CFDFE6"))

#include "settings/keys/rows_end.h"
#endif
