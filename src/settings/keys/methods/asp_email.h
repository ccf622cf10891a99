// ASP Email, and the order e-mail of the ASP order script.
//
// Catalogue rows and their keys, and the method's row of the order-method
// table: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_METHODS_ASP_EMAIL_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_METHODS_ASP_EMAIL_H
#endif
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, aspShow, bool, "prefs.aspShow", Saved, ())
MERXLY_SETTING(prefs, aspTo, QString, "prefs.aspTo", Saved, ())
MERXLY_SETTING(prefs, aspFrom, QString, "prefs.aspFrom", Saved, ())
MERXLY_SETTING(prefs, aspSubject, QString, "prefs.aspSubject", Saved, ())
MERXLY_SETTING(prefs, aspFormat, qint32, "prefs.aspFormat", Saved, ())
MERXLY_SETTING(prefs, ASPRefresh, QString, "prefs.ASPRefresh", NeverSaved, ())
MERXLY_SETTING(prefs, BevelASPEmail, bool, "prefs.BevelASPEmail", RunState, ())

MERXLY_ORDER_METHOD(ASPEmail, 2, .number = 2, .flag = keys::prefs::BevelASPEmail, .precedence = 1,
                    .radio = "oRadioASPemail", .caption = "ASP Email",
                    .configure = "oButtonASPemail", .window = "ASPEmail",
                    .target = FormTarget::AspEmail, .mail = OrderMail::Asp, .place = 3)

#include "settings/keys/rows_end.h"
#endif
