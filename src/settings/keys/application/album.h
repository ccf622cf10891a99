// The album name and path, and the event name: a part of settings/keys/application.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_APPLICATION_ALBUM_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_APPLICATION_ALBUM_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, albumname, QString, "prefs.albumname", Saved, ())
MERXLY_SETTING(prefs, albumFilePath, QString, "prefs.albumFilePath", Saved, ())
MERXLY_SETTING(Main2, EventNameField, QString, "Main2.EventNameField", Saved, ())

#include "settings/keys/rows_end.h"
#endif
