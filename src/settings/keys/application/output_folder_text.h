// The output folder as shown: a part of settings/keys/application.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_APPLICATION_OUTPUT_FOLDER_TEXT_H) ||                             \
    defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_APPLICATION_OUTPUT_FOLDER_TEXT_H
#include "settings/keys/rows.h"

MERXLY_SETTING(Main2, outputfolderText, QString, "Main2.outputfolderText", Saved, ())

#include "settings/keys/rows_end.h"
#endif
