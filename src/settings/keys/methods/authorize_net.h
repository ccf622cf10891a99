// Authorize.net; 2Checkout runs the same curl program.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_AUTHORIZE_NET_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_AUTHORIZE_NET_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, authLogin, QString, "shoppingcart.authLogin", Saved, ())
MERXLY_SETTING(shoppingcart, authCustID, QString, "shoppingcart.authCustID", Saved, ())
MERXLY_SETTING(shoppingcart, authDesc, QString, "shoppingcart.authDesc", Saved, ())
MERXLY_SETTING(shoppingcart, authInVoice, QString, "shoppingcart.authInVoice", Saved, ())
MERXLY_SETTING(shoppingcart, Authdebug, bool, "shoppingcart.Authdebug", Saved, ())
MERXLY_SETTING(shoppingcart, AuthCheckBox, bool, "shoppingcart.AuthCheckBox", Saved, ())
MERXLY_SETTING(shoppingcart, authPassword, QString, "shoppingcart.authPassword", Saved, ())
MERXLY_SETTING(shoppingcart, AuthorizeNetCurl, bool, "shoppingcart.AuthorizeNetCurl", Saved, ())
MERXLY_SETTING(shoppingcart, CURLPath, QString, "shoppingcart.CURLPath", Saved,
               (Cart, "/usr/local/bin/curl"))
MERXLY_SETTING(shoppingcart, BevelAuthorizenet, bool, "shoppingcart.BevelAuthorizenet", RunState,
               ())

MERXLY_ORDER_METHOD(AuthorizeNet, 6, .number = 6, .flag = keys::shoppingcart::BevelAuthorizenet,
                    .precedence = 5, .radio = "oRadioAuthorizenet", .caption = "Authorize.net",
                    .configure = "oButtonAuthorizenet", .window = "authWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 7)

#include "settings/keys/rows_end.h"
#endif
