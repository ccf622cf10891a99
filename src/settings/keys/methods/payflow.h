// Verisign Payflow: one choice for the user, two gateways for the site (the
// Pro and the Link write different scripts).
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_PAYFLOW_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_PAYFLOW_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, VeriAddress, QString, "shoppingcart.VeriAddress", Saved, ())
MERXLY_SETTING(shoppingcart, VeriLogin, QString, "shoppingcart.VeriLogin", Saved, ())
MERXLY_SETTING(shoppingcart, veriPartner, QString, "shoppingcart.veriPartner", Saved, ())
MERXLY_SETTING(shoppingcart, VeriPass, QString, "shoppingcart.VeriPass", Saved, ())
MERXLY_SETTING(shoppingcart, VeriPort, QString, "shoppingcart.VeriPort", Saved, ())
MERXLY_SETTING(shoppingcart, VerPro, bool, "shoppingcart.VerPro", Saved, (OpenEvent, true))
MERXLY_SETTING(shoppingcart, BevelVeriSign, bool, "shoppingcart.BevelVeriSign", RunState, ())

MERXLY_ORDER_METHOD(PayflowPro, 8, .number = 8, .flag = keys::shoppingcart::BevelVeriSign,
                    .payflowPro = 1, .precedence = 7, .radio = "oRadioVerisign",
                    .caption = "Verisign", .configure = "oButtonVerisign", .window = "VeriWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 6)
MERXLY_ORDER_METHOD(PayflowLink, 9, .number = 8, .flag = keys::shoppingcart::BevelVeriSign,
                    .payflowPro = 0, .precedence = 7, .caption = "Verisign",
                    .configure = "oButtonVerisign", .window = "VeriWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true)

#include "settings/keys/rows_end.h"
#endif
