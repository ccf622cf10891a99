// The order methods, one block each: the method's own settings, then its
// row of the order-method table (settings/order_methods.h), which the table
// and the OrderMethod enumeration are made from. After the blocks, what the
// methods share: the order e-mail and its texts, the order scripts'
// encryption, database and login, and the ad-hoc signing key. A new method's
// block goes at the end of the file, so that the elements its settings name
// follow those that saved projects already hold.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_ORDERING_H) || defined(MERXLY_CATALOGUE_ROWS)
// Taking the rows declares no key: the guard is left for an include that does.
#ifndef MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTINGS_KEYS_ORDERING_H
#endif
#include "settings/keys/rows.h"

// None: the cart alone, no order form.
MERXLY_SETTING(prefs, BevelNone, bool, "prefs.BevelNone", RunState, (OpenEvent, true))
MERXLY_ORDER_METHOD(None, .number = 0, .flag = keys::prefs::BevelNone, .precedence = 0,
                    .radio = "oRadioNone", .caption = "None", .place = 0)

// PayPal web-accept: the cart is paid on PayPal's pages.
MERXLY_SETTING(prefs, PayEmail, QString, "prefs.PayEmail", Saved, ())
MERXLY_SETTING(prefs, PayName, QString, "prefs.PayName", Saved, ())
MERXLY_SETTING(prefs, PayNamePop, qint32, "prefs.PayNamePop", Saved, ())
MERXLY_SETTING(prefs, PayNumber, QString, "prefs.PayNumber", Saved, ())
MERXLY_SETTING(prefs, PayNumberPop, qint32, "prefs.PayNumberPop", Saved, ())
MERXLY_SETTING(prefs, PayimageURL, QString, "prefs.PayimageURL", Saved, ())
MERXLY_SETTING(prefs, PayReturnURL, QString, "prefs.PayReturnURL", Saved, ())
MERXLY_SETTING(prefs, PayCancelURL, QString, "prefs.PayCancelURL", Saved, ())
MERXLY_SETTING(prefs, PayWASelect, qint32, "prefs.PayWASelect", Saved, ())
MERXLY_SETTING(prefs, PayWAField, QString, "prefs.PayWAField", Saved, ())
MERXLY_SETTING(prefs, PayVCSelect, qint32, "prefs.PayVCSelect", Saved, ())
MERXLY_SETTING(prefs, PayVCField, QString, "prefs.PayVCField", Saved, ())
MERXLY_SETTING(prefs, PayVC, QString, "prefs.PayVC", Saved, ())
MERXLY_SETTING(prefs, PayWA1, QString, "prefs.PayWA1", Saved, ())
MERXLY_SETTING(prefs, PayWA2, QString, "prefs.PayWA2", Saved, ())
MERXLY_SETTING(shoppingcart, PayPalAlt2, bool, "shoppingcart.PayPalAlt2", Saved, ())
MERXLY_SETTING(prefs, BevelPayPal, bool, "prefs.BevelPayPal", RunState, ())
MERXLY_ORDER_METHOD(PayPal, .number = 1, .flag = keys::prefs::BevelPayPal, .precedence = 10,
                    .radio = "oRadioPaypal", .caption = "PayPal", .configure = "oButtonPayPal",
                    .window = "PayPal", .place = 1)

// ASP Email, and the order e-mail of the ASP order script.
MERXLY_SETTING(prefs, aspShow, bool, "prefs.aspShow", Saved, ())
MERXLY_SETTING(prefs, aspTo, QString, "prefs.aspTo", Saved, ())
MERXLY_SETTING(prefs, aspFrom, QString, "prefs.aspFrom", Saved, ())
MERXLY_SETTING(prefs, aspSubject, QString, "prefs.aspSubject", Saved, ())
MERXLY_SETTING(prefs, aspFormat, qint32, "prefs.aspFormat", Saved, ())
MERXLY_SETTING(prefs, ASPRefresh, QString, "prefs.ASPRefresh", NeverSaved, ())
MERXLY_SETTING(prefs, BevelASPEmail, bool, "prefs.BevelASPEmail", RunState, ())
MERXLY_ORDER_METHOD(ASPEmail, .number = 2, .flag = keys::prefs::BevelASPEmail, .precedence = 1,
                    .radio = "oRadioASPemail", .caption = "ASP Email",
                    .configure = "oButtonASPemail", .window = "ASPEmail",
                    .target = FormTarget::AspEmail, .mail = OrderMail::Asp, .place = 3)

// PHP Email, and the order e-mail every PHP method mails through.
MERXLY_SETTING(prefs, phpshow, bool, "prefs.phpshow", Saved, ())
MERXLY_SETTING(prefs, phpto, QString, "prefs.phpto", Saved, ())
MERXLY_SETTING(prefs, phpfrom, QString, "prefs.phpfrom", Saved, ())
MERXLY_SETTING(prefs, phpsubject, QString, "prefs.phpsubject", Saved, ())
MERXLY_SETTING(prefs, phpformat, qint32, "prefs.phpformat", Saved, ())
MERXLY_SETTING(prefs, BevelPHPEmail, bool, "prefs.BevelPHPEmail", RunState, ())
MERXLY_ORDER_METHOD(PHPEmail, .number = 3, .flag = keys::prefs::BevelPHPEmail, .precedence = 2,
                    .radio = "oRadioPHPemail", .caption = "PHP Email",
                    .configure = "oButtonPHPemail", .window = "PHPEmail",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .place = 5)

// PHP Print: the order printed on the merchant's printer.
MERXLY_SETTING(prefs, BevelPHPprint, bool, "prefs.BevelPHPprint", Saved, ())
MERXLY_SETTING(prefs, phpPrint_Unix, bool, "prefs.phpPrint_Unix", Saved, ())
MERXLY_ORDER_METHOD(PHPPrint, .number = 4, .flag = keys::prefs::BevelPHPprint, .precedence = 3,
                    .radio = "oRadioPHPPrint", .caption = "PHP Print",
                    .configure = "oButtonPHPprint", .window = "PHPprint",
                    .target = FormTarget::PhpScript, .place = 4)

// ECHO.
MERXLY_SETTING(shoppingcart, ECHOid, QString, "shoppingcart.ECHOid", Saved, ())
MERXLY_SETTING(shoppingcart, EchOpin, QString, "shoppingcart.EchOpin", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOdebug, bool, "shoppingcart.ECHOdebug", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOauthCheckBox, bool, "shoppingcart.ECHOauthCheckBox", Saved, ())
MERXLY_SETTING(shoppingcart, BevelECHO, bool, "shoppingcart.BevelECHO", Saved, ())
MERXLY_ORDER_METHOD(Echo, .number = 5, .flag = keys::shoppingcart::BevelECHO, .precedence = 4,
                    .radio = "oRadioECHO", .caption = "ECHO", .configure = "oButtonECHO",
                    .window = "echoWin", .target = FormTarget::PhpScript, .mail = OrderMail::Php,
                    .chargesCard = true, .place = 8)

// Authorize.net; 2Checkout runs the same curl program.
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
MERXLY_ORDER_METHOD(AuthorizeNet, .number = 6, .flag = keys::shoppingcart::BevelAuthorizenet,
                    .precedence = 5, .radio = "oRadioAuthorizenet", .caption = "Authorize.net",
                    .configure = "oButtonAuthorizenet", .window = "authWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 7)

// Formmail: the order posted to the merchant's own mail script.
MERXLY_SETTING(shoppingcart, FormMailURL, QString, "shoppingcart.FormMailURL", Saved,
               (Page, "http://www.example.com/formmail.cgi"))
MERXLY_SETTING(shoppingcart, FormMailTo, QString, "shoppingcart.FormMailTo", Saved,
               (Page, "orders@example.com"))
MERXLY_SETTING(shoppingcart, FormMailToValue, QString, "shoppingcart.FormMailToValue", Saved,
               (Page, "recipient"))
MERXLY_SETTING(shoppingcart, FormMailFrom, QString, "shoppingcart.FormMailFrom", Saved,
               (Page, "shop@example.com"))
MERXLY_SETTING(shoppingcart, FormMailFromValue, QString, "shoppingcart.FormMailFromValue", Saved,
               (Page, "email"))
MERXLY_SETTING(shoppingcart, BevelFormmail, bool, "shoppingcart.BevelFormmail", RunState, ())
MERXLY_ORDER_METHOD(Formmail, .number = 7, .flag = keys::shoppingcart::BevelFormmail,
                    .precedence = 8, .radio = "oRadioFormmail", .caption = "Formmail",
                    .configure = "oButtonFormmail", .window = "formMailWin",
                    .target = FormTarget::FormMail, .place = 2)

// Verisign Payflow: one choice for the user, two gateways for the site (the
// Pro and the Link write different scripts).
MERXLY_SETTING(shoppingcart, VeriAddress, QString, "shoppingcart.VeriAddress", Saved, ())
MERXLY_SETTING(shoppingcart, VeriLogin, QString, "shoppingcart.VeriLogin", Saved, ())
MERXLY_SETTING(shoppingcart, veriPartner, QString, "shoppingcart.veriPartner", Saved, ())
MERXLY_SETTING(shoppingcart, VeriPass, QString, "shoppingcart.VeriPass", Saved, ())
MERXLY_SETTING(shoppingcart, VeriPort, QString, "shoppingcart.VeriPort", Saved, ())
MERXLY_SETTING(shoppingcart, VerPro, bool, "shoppingcart.VerPro", Saved, (OpenEvent, true))
MERXLY_SETTING(shoppingcart, BevelVeriSign, bool, "shoppingcart.BevelVeriSign", RunState, ())
MERXLY_ORDER_METHOD(PayflowPro, .number = 8, .flag = keys::shoppingcart::BevelVeriSign,
                    .payflowPro = 1, .precedence = 7, .radio = "oRadioVerisign",
                    .caption = "Verisign", .configure = "oButtonVerisign", .window = "VeriWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 6)
MERXLY_ORDER_METHOD(PayflowLink, .number = 8, .flag = keys::shoppingcart::BevelVeriSign,
                    .payflowPro = 0, .precedence = 7, .caption = "Verisign",
                    .configure = "oButtonVerisign", .window = "VeriWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true)

// 2Checkout.
MERXLY_SETTING(shoppingcart, check2Login, QString, "shoppingcart.check2Login", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2CustID, QString, "shoppingcart.check2CustID", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2Desc, QString, "shoppingcart.check2Desc", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2InVoice, QString, "shoppingcart.check2InVoice", Saved,
               (Cart, ""))
MERXLY_SETTING(shoppingcart, check2debug, bool, "shoppingcart.check2debug", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, check2CheckBox, bool, "shoppingcart.check2CheckBox", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, check2Curl, bool, "shoppingcart.check2Curl", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, check2Password, QString, "shoppingcart.check2Password",
               SavedInCart("check2Password", Secret), ())
MERXLY_SETTING(shoppingcart, Bevel2Checkout, bool, "shoppingcart.Bevel2Checkout", RunState, ())
MERXLY_ORDER_METHOD(TwoCheckout, .number = 9, .flag = keys::shoppingcart::Bevel2Checkout,
                    .precedence = 6, .radio = "oRadio2Checkout", .caption = "2Checkout.com",
                    .configure = "PushButton3", .window = "TwoCheckoutWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 9)

// Google Checkout.
MERXLY_SETTING(shoppingcart, bevelGoogle, bool, "shoppingcart.bevelGoogle", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, BevelGoogle2, bool, "shoppingcart.BevelGoogle2", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, googlesandbox, bool, "shoppingcart.googlesandbox", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, GoogleID, QString, "shoppingcart.GoogleID", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, GoogleKey, QString, "shoppingcart.GoogleKey", Saved, (Cart, ""))
MERXLY_ORDER_METHOD(Google, .number = 10, .flag = keys::shoppingcart::bevelGoogle, .precedence = 11,
                    .radio = "oRadioGoogle", .caption = "Google Checkout",
                    .configure = "PushButton10", .window = "GoogleWin", .place = 10)

// PayPal Pro.
MERXLY_SETTING(shoppingcart, bevelPaypalPro, bool, "shoppingcart.bevelPaypalPro", Saved, ())
MERXLY_SETTING(shoppingcart, PaypalPro_apiuser, QString, "shoppingcart.PaypalPro_apiuser", Saved,
               ())
MERXLY_SETTING(shoppingcart, PaypalPro_password, QString, "shoppingcart.PaypalPro_password", Saved,
               ())
MERXLY_SETTING(shoppingcart, PaypalPro_signature, QString, "shoppingcart.PaypalPro_signature",
               Saved, ())
MERXLY_ORDER_METHOD(PayPalPro, .number = 11, .flag = keys::shoppingcart::bevelPaypalPro,
                    .precedence = 9, .radio = "oRadioPaypalPro", .caption = "Paypal Pro",
                    .configure = "PushButton11", .window = "PayPalProWin",
                    .target = FormTarget::PayPalPro, .chargesCard = true, .place = 11)

// What the methods share: the method chosen, the shopper's copy of the order
// e-mail, the order script's texts, encryption, login and database, the
// currency, and the ad-hoc signing key.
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
               SavedInCart("adhocSecret", Secret), ())
MERXLY_SETTING(shoppingcart, emailasattachment, bool, "shoppingcart.emailasattachment", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, ordernum, bool, "shoppingcart.ordernum", Saved, ())
MERXLY_SETTING(shoppingcart, MYSQL_sql3, QString, "shoppingcart.MYSQL_sql3", NeverSaved, (Cart, ""))

#include "settings/keys/rows_end.h"
#endif
