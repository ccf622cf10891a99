// The pass phrase, preprocessing, the login, MySQL, the ad-hoc secret and order numbers: a part of
// settings/keys/ordering.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_ORDERING_ORDER_RECORDS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_ORDERING_ORDER_RECORDS_H
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, BuiltInEncryptPassPhrase, QString,
               "shoppingcart.BuiltInEncryptPassPhrase", Saved, ())
MERXLY_SETTING(shoppingcart, PreprocessingText, QString, "shoppingcart.PreprocessingText", Saved,
               ())
MERXLY_SETTING(shoppingcart, PHPlogin, bool, "shoppingcart.PHPlogin", Saved, ())
MERXLY_SETTING(shoppingcart, PHPloginPass, QString, "shoppingcart.PHPloginPass", Saved,
               (Cart, "qjz"))
MERXLY_SETTING(shoppingcart, MYSQLhost, QString, "shoppingcart.MYSQLhost", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQLdb, QString, "shoppingcart.MYSQLdb", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQLuser, QString, "shoppingcart.MYSQLuser", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQLpass, QString, "shoppingcart.MYSQLpass", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQL_sql1, QString, "shoppingcart.MYSQL_sql1", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQL_sql2, QString, "shoppingcart.MYSQL_sql2", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQL, bool, "shoppingcart.MYSQL", Saved, (Cart, false))
// The key the server checks the signature of an ad-hoc cart line with;
// made once per project, when it is first needed.
MERXLY_SETTING(shoppingcart, adhocSecret, QString, "shoppingcart.adhocSecret",
               SavedInCart("adhocSecret", 2, Secret), ())
MERXLY_SETTING(shoppingcart, emailasattachment, bool, "shoppingcart.emailasattachment", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, ordernum, bool, "shoppingcart.ordernum", Saved, ())
MERXLY_SETTING(shoppingcart, MYSQL_sql3, QString, "shoppingcart.MYSQL_sql3", NeverSaved, (Cart, ""))

#include "settings/keys/rows_end.h"
#endif
