// The category being edited and the default folders: a part of settings/keys/application.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_APPLICATION_CATEGORY_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_APPLICATION_CATEGORY_H
#include "settings/keys/rows.h"

// The quoted names and types of StartNUmber, spanpop and defaultInFolder have to stay in line with
// editor_settings.h and editorProperties(), which declare the same strings as Integer, Text and
// Text. StartNUmber is the one row here with a factory value: the open event step writes it as the
// text "1". Rows ending in () are named by no step, so they keep what the store already holds,
// which is the empty value in a fresh one. Each category table has 10 entries, so the three counts
// have to change together for a category to keep its name, description and options.
MERXLY_SETTING(prefs, StartNUmber, qint32, "prefs.StartNUmber", Saved, (OpenEvent, 1))
MERXLY_SETTING(prefs, spanpop, QString, "prefs.spanpop", Saved, ())
MERXLY_TABLE(shoppingcart, CategoryName, QString, "shoppingcart.CategoryName", 10, Saved, ())
MERXLY_TABLE(shoppingcart, CategoryDesc, QString, "shoppingcart.CategoryDesc", 10, Saved, ())
MERXLY_TABLE(shoppingcart, CategoryOptions, QString, "shoppingcart.CategoryOptions", 10, Saved, ())
MERXLY_SETTING(Main2, htmlBox, bool, "Main2.htmlBox", Saved, ())
MERXLY_SETTING(Main2, Canvas1Visible, bool, "Main2.Canvas1.Visible", RunState, ())
MERXLY_SETTING(Main2, fTypePopListIndex, qint32, "Main2.fTypePop.ListIndex", RunState, ())
MERXLY_SETTING(prefs, defaultOutFolder, QString, "prefs.defaultOutFolder", RunState, ())
MERXLY_SETTING(prefs, defaultInFolder, QString, "prefs.defaultInFolder", RunState, ())

#include "settings/keys/rows_end.h"
#endif
