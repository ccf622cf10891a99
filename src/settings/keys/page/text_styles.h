// The bold, italic and underline boxes and the fonts of row, header and footer text: a part of
// settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_TEXT_STYLES_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_TEXT_STYLES_H
#include "settings/keys/rows.h"

// Declares the text style keys in two groups: switches of type bool, then choices held as text.
// Among the switches only BasicBox starts true, through the OpenEvent step; the others, CustomBox
// included, name no step and start false. The choices are QString keys that the Page step sets to
// "0", so a fresh value is a one-character string, neither a number nor empty, and code that reads
// one has to treat it as text. The spelling mixes cases, as in rb beside RI and rft beside Hft,
// and C++ tells them apart, so a key must be written exactly as its row has it.
MERXLY_SETTING(prefs, rb, bool, "prefs.rb", Saved, ())
MERXLY_SETTING(prefs, RI, bool, "prefs.RI", Saved, ())
MERXLY_SETTING(prefs, RU, bool, "prefs.RU", Saved, ())
MERXLY_SETTING(prefs, HB, bool, "prefs.HB", Saved, ())
MERXLY_SETTING(prefs, HI, bool, "prefs.HI", Saved, ())
MERXLY_SETTING(prefs, HU, bool, "prefs.HU", Saved, ())
MERXLY_SETTING(prefs, FB, bool, "prefs.FB", Saved, ())
MERXLY_SETTING(prefs, FI, bool, "prefs.FI", Saved, ())
MERXLY_SETTING(prefs, FU, bool, "prefs.FU", Saved, ())
MERXLY_SETTING(prefs, BasicBox, bool, "prefs.BasicBox", Saved, (OpenEvent, true))
MERXLY_SETTING(prefs, CustomBox, bool, "prefs.CustomBox", Saved, ())
MERXLY_SETTING(prefs, Rfr, QString, "prefs.Rfr", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Ra, QString, "prefs.Ra", Saved, (Page, "0"))
MERXLY_SETTING(prefs, rft, QString, "prefs.rft", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Rs, QString, "prefs.Rs", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Hfr, QString, "prefs.Hfr", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Ha, QString, "prefs.Ha", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Hft, QString, "prefs.Hft", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Hs, QString, "prefs.Hs", Saved, (Page, "0"))
MERXLY_SETTING(prefs, FFr, QString, "prefs.FFr", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Fa, QString, "prefs.Fa", Saved, (Page, "0"))
MERXLY_SETTING(prefs, FFt, QString, "prefs.FFt", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Fs, QString, "prefs.Fs", Saved, (Page, "0"))

#include "settings/keys/rows_end.h"
#endif
