// The new category dialog, the file boxes and the desktop state and addresses: a part of
// settings/keys/application.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_APPLICATION_DESKTOP_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_APPLICATION_DESKTOP_H
#include "settings/keys/rows.h"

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
