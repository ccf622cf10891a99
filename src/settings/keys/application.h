// The application and the project window: output and category folders,
// the project's name and path, run state of the windows and the maker's
// addresses.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_APPLICATION_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_APPLICATION_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, outfield, QString, "prefs.outfield", Saved, ())
MERXLY_SETTING(prefs, bodyField, QString, "prefs.bodyField", Saved, ())
MERXLY_SETTING(prefs, Basic_Html, QString, "prefs.Basic_Html", Saved, ())
MERXLY_SETTING(App, WGVersion, QString, "App.WGVersion", Saved, ())
MERXLY_SETTING(prefs, TextName, QString, "prefs.TextName", Saved, (Page, "Name"))
MERXLY_SETTING(prefs, indextype1, QString, "prefs.indextype1", Saved, (Page, "HTML"))
MERXLY_SETTING(prefs, indexcreator, QString, "prefs.indexcreator", Saved, (Page, "????"))
MERXLY_SETTING(prefs, albumname, QString, "prefs.albumname", Saved, ())
MERXLY_SETTING(prefs, albumFilePath, QString, "prefs.albumFilePath", Saved, ())
MERXLY_SETTING(Main2, EventNameField, QString, "Main2.EventNameField", Saved, ())
MERXLY_SETTING(Main2, outputfolderText, QString, "Main2.outputfolderText", Saved, ())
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
MERXLY_SETTING(prefs, NewRollName, QString, "prefs.NewRollName", RunState, ())
MERXLY_SETTING(prefs, NewRollDesc, QString, "prefs.NewRollDesc", RunState, ())
MERXLY_SETTING(prefs, NewRollPath, QString, "prefs.NewRollPath", RunState, ())
MERXLY_SETTING(prefs, fileBox, bool, "prefs.fileBox", RunState, ())
MERXLY_SETTING(prefs, filebox1, bool, "prefs.filebox1", RunState, ())
MERXLY_SETTING(prefs, LastFolderHolder, QString, "prefs.LastFolderHolder", RunState, ())
MERXLY_SETTING(prefs, ShowedMacWarning, bool, "prefs.ShowedMacWarning", RunState, ())
// The maker's addresses: the server of the update check and the feedback
// form, the support mail address, the pages of the about box, and the
// marker every feedback post carries. Reserved example names by default.
MERXLY_SETTING(Maker, ServerAddress, QString, "Maker.ServerAddress", NeverSaved,
               (OpenEvent, "https://updates.example.com"))
MERXLY_SETTING(Maker, SupportEmail, QString, "Maker.SupportEmail", NeverSaved,
               (OpenEvent, "support@merxly.example.com"))
MERXLY_SETTING(Maker, WatermarkPage, QString, "Maker.WatermarkPage", NeverSaved,
               (OpenEvent, "https://fleckwatermark.example.com/"))
MERXLY_SETTING(Maker, WebAlbumsPage, QString, "Maker.WebAlbumsPage", NeverSaved,
               (OpenEvent, "https://merxly.example.com/webalbums.html"))
MERXLY_SETTING(Maker, FeedbackMarker, QString, "Maker.FeedbackMarker", NeverSaved,
               (OpenEvent, "MerxlyProFeedback"))

#include "settings/keys/rows_end.h"
#endif
