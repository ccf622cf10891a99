// The shopper's copy, the order method, the refresh and encryption: a part of
// settings/keys/ordering.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_ORDERING_ORDER_MAIL_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_ORDERING_ORDER_MAIL_H
#include "settings/keys/rows.h"

// Lists the saved settings for the shopper's e-mail, the chosen order method and the encryption of
// orders. SelectedProcessType is a plain integer and names no default here. PHPSecure and PGP are
// separate flags with opposite defaults, false and true, so PGP being true does not show that
// PHPSecure is on. PGPPath defaults to a file, while PGPphpPath and PGPTempPath default to
// directories ending in a slash.
MERXLY_SETTING(prefs, ClientEmail, bool, "prefs.ClientEmail", Saved, ())
MERXLY_SETTING(prefs, ClientEmailHeader, QString, "prefs.ClientEmailHeader", Saved, ())
MERXLY_SETTING(prefs, ClientEmailFooter, QString, "prefs.ClientEmailFooter", Saved, ())
MERXLY_SETTING(prefs, SelectedProcessType, qint32, "prefs.SelectedProcessType", Saved, ())
MERXLY_SETTING(prefs, PHPrefresh, QString, "prefs.PHPrefresh", Saved, ())
MERXLY_SETTING(shoppingcart, PHPSecure, bool, "shoppingcart.PHPSecure", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, PGP, bool, "shoppingcart.PGP", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, PGPPath, QString, "shoppingcart.PGPPath", Saved,
               (Cart, "/usr/local/bin/pgpe"))
MERXLY_SETTING(shoppingcart, PGPphpPath, QString, "shoppingcart.PGPphpPath", Saved,
               (Cart, "/home/www/"))
MERXLY_SETTING(shoppingcart, PGPUser, QString, "shoppingcart.PGPUser", Saved, (Cart, "UserName"))
MERXLY_SETTING(shoppingcart, PGPTempPath, QString, "shoppingcart.PGPTempPath", Saved,
               (Cart, "/tmp/"))

#include "settings/keys/rows_end.h"
#endif
