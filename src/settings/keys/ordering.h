// What the order methods share: the method chosen, the shopper's copy of
// the order e-mail, the order script's texts, encryption, login and
// database, the currency, and the ad-hoc signing key. Each method's own
// settings and its row of the order-method table stand in its header under
// settings/keys/methods/.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_ORDERING_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_ORDERING_H
#endif
#include "settings/keys/rows.h"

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
MERXLY_SETTING(shoppingcart, PayCurrency, QString, "shoppingcart.PayCurrency", Saved, (Cart, "USD"))
MERXLY_SETTING(shoppingcart, PayPal2, bool, "shoppingcart.PayPal2", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, PHPProcess1Text, QString, "shoppingcart.PHPProcess1Text", Saved,
               (Cart, "The Order is as follows (the number shown is the quantity ordered)"))
MERXLY_SETTING(shoppingcart, PHPProcess2Text, QString, "shoppingcart.PHPProcess2Text", Saved,
               (Cart, "Ordered on "))
MERXLY_SETTING(shoppingcart, PHPProcess3Text, QString, "shoppingcart.PHPProcess3Text", Saved,
               (Cart, "Product "))
MERXLY_SETTING(shoppingcart, PHPProcess4Text, QString, "shoppingcart.PHPProcess4Text", Saved,
               (Cart, " @ cost "))
MERXLY_SETTING(shoppingcart, PHPProcess5Text, QString, "shoppingcart.PHPProcess5Text", Saved,
               (Cart, " with "))
MERXLY_SETTING(shoppingcart, PHPProcess6Text, QString, "shoppingcart.PHPProcess6Text", Saved,
               (Cart, " ordered"))
MERXLY_SETTING(shoppingcart, PHPProcess7Text, QString, "shoppingcart.PHPProcess7Text", Saved,
               (Cart, "Users Comments= "))
MERXLY_SETTING(shoppingcart, PHPProcessBodyText, QString, "shoppingcart.PHPProcessBodyText", Saved,
               (Cart,
                linesWithCr({" Thank you for your order!<br>",
                             "We will be contacting you to confirm.<br>",
                             "In five seconds you will be redirected to the main page.<br>"}) +
                    "If not then "))
MERXLY_SETTING(shoppingcart, PHPProcessBody1Text, QString, "shoppingcart.PHPProcessBody1Text",
               Saved, (Cart, "Click Here"))
MERXLY_SETTING(shoppingcart, FromClient, bool, "shoppingcart.FromClient", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, PHPProcessBodyfailText, QString, "shoppingcart.PHPProcessBodyfailText",
               Saved,
               (Cart, linesWithCr({"Your transaction was declined <br>",
                                   "Please click the back button and check your information."})))
MERXLY_SETTING(shoppingcart, BuiltInEncrypt, bool, "shoppingcart.BuiltInEncrypt", Saved, ())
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
