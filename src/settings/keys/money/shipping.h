// Shipping methods, rates and tiers: a part of settings/keys/money.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_SHIPPING_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_SHIPPING_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, indship, bool, "prefs.indship", Saved, ())
MERXLY_SETTING(prefs, NoShip, bool, "prefs.NoShip", Saved, (OpenEvent, true))
MERXLY_SETTING(prefs, oneship, bool, "prefs.oneship", Saved, ())
MERXLY_SETTING(prefs, SomeShip, bool, "prefs.SomeShip", Saved, ())
MERXLY_SETTING(prefs, GroundBox, bool, "prefs.GroundBox", Saved, ())
MERXLY_SETTING(prefs, Ground, QString, "prefs.Ground", Saved, (Page, "Ground"))
MERXLY_SETTING(prefs, twoday, QString, "prefs.twoday", Saved, (Page, "Two Day Air"))
MERXLY_SETTING(prefs, twodaybox, bool, "prefs.twodaybox", Saved, ())
MERXLY_SETTING(prefs, overnight, QString, "prefs.overnight", Saved, (Page, "Overnight Air"))
MERXLY_SETTING(prefs, overnightBox, bool, "prefs.overnightBox", Saved, ())
MERXLY_SETTING(prefs, S1Text, QString, "prefs.S1Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, S2Text, QString, "prefs.S2Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, S3Text, QString, "prefs.S3Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M1Text, QString, "prefs.M1Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M2Text, QString, "prefs.M2Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M3Text, QString, "prefs.M3Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M4Text, QString, "prefs.M4Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M11Text, QString, "prefs.M11Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M21Text, QString, "prefs.M21Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M31Text, QString, "prefs.M31Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M41Text, QString, "prefs.M41Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M12Text, QString, "prefs.M12Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M22Text, QString, "prefs.M22Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M32Text, QString, "prefs.M32Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M42Text, QString, "prefs.M42Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M13Text, QString, "prefs.M13Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M23Text, QString, "prefs.M23Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M33Text, QString, "prefs.M33Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M43Text, QString, "prefs.M43Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, dollarfieldText, QString, "prefs.dollarfieldText", Saved, (Page, "$"))
MERXLY_SETTING(prefs, dollarfieldenabled, bool, "prefs.dollarfieldenabled", Saved,
               (OpenEvent, true))

#include "settings/keys/rows_end.h"
#endif
