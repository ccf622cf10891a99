// ECHO, a card gateway: the card charged through ECHO's PHP class.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_ECHO_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_ECHO_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, ECHOid, QString, "shoppingcart.ECHOid", Saved, ())
MERXLY_SETTING(shoppingcart, EchOpin, QString, "shoppingcart.EchOpin", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOdebug, bool, "shoppingcart.ECHOdebug", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOauthCheckBox, bool, "shoppingcart.ECHOauthCheckBox", Saved, ())
MERXLY_SETTING(shoppingcart, BevelECHO, bool, "shoppingcart.BevelECHO", Saved, ())

MERXLY_ORDER_METHOD(Echo, 5, .number = 5, .flag = keys::shoppingcart::BevelECHO, .precedence = 4,
                    .radio = "oRadioECHO", .caption = "ECHO", .configure = "oButtonECHO",
                    .window = "echoWin", .target = FormTarget::PhpScript, .mail = OrderMail::Php,
                    .chargesCard = true, .place = 8)

#include "settings/keys/rows_end.h"
#endif
