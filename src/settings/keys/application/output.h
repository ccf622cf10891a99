// The output folder, the body tag, the version and the index page: a part of
// settings/keys/application.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_APPLICATION_OUTPUT_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_APPLICATION_OUTPUT_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, outfield, QString, "prefs.outfield", Saved, ())
MERXLY_SETTING(prefs, bodyField, QString, "prefs.bodyField", Saved, ())
MERXLY_SETTING(prefs, Basic_Html, QString, "prefs.Basic_Html", Saved, ())
MERXLY_SETTING(App, WGVersion, QString, "App.WGVersion", Saved, ())
MERXLY_SETTING(prefs, TextName, QString, "prefs.TextName", Saved, (Page, "Name"))
MERXLY_SETTING(prefs, indextype1, QString, "prefs.indextype1", Saved, (Page, "HTML"))
MERXLY_SETTING(prefs, indexcreator, QString, "prefs.indexcreator", Saved, (Page, "????"))

#include "settings/keys/rows_end.h"
#endif
