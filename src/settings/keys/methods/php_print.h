// PHP Print: the order printed on the merchant's printer.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_PHP_PRINT_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_PHP_PRINT_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, BevelPHPprint, bool, "prefs.BevelPHPprint", Saved, ())
MERXLY_SETTING(prefs, phpPrint_Unix, bool, "prefs.phpPrint_Unix", Saved, ())

MERXLY_ORDER_METHOD(PHPPrint, 4, .number = 4, .flag = keys::prefs::BevelPHPprint, .precedence = 3,
                    .radio = "oRadioPHPPrint", .caption = "PHP Print",
                    .configure = "oButtonPHPprint", .window = "PHPprint",
                    .target = FormTarget::PhpScript, .place = 4)

#include "settings/keys/rows_end.h"
#endif
