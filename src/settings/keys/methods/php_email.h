// PHP Email, and the order e-mail every PHP method mails through.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_PHP_EMAIL_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_PHP_EMAIL_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, phpshow, bool, "prefs.phpshow", Saved, ())
MERXLY_SETTING(prefs, phpto, QString, "prefs.phpto", Saved, ())
MERXLY_SETTING(prefs, phpfrom, QString, "prefs.phpfrom", Saved, ())
MERXLY_SETTING(prefs, phpsubject, QString, "prefs.phpsubject", Saved, ())
MERXLY_SETTING(prefs, phpformat, qint32, "prefs.phpformat", Saved, ())
MERXLY_SETTING(prefs, BevelPHPEmail, bool, "prefs.BevelPHPEmail", RunState, ())

MERXLY_ORDER_METHOD(PHPEmail, 3, .number = 3, .flag = keys::prefs::BevelPHPEmail, .precedence = 2,
                    .radio = "oRadioPHPemail", .caption = "PHP Email",
                    .configure = "oButtonPHPemail", .window = "PHPEmail",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .place = 5)

#include "settings/keys/rows_end.h"
#endif
