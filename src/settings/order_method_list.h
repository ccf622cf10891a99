// The order-method table, one row per method: the fields of
// settings::OrderMethodRow by name (those left out keep the defaults given
// there), the flag being a setting in the method's own header
// (settings/keys/methods/):
//
//   MERXLY_ORDER_METHOD(Identifier, .number = 9, .flag = keys::..., ...)
//
// Identifier names the method, settings::OrderMethod::Identifier; the
// enumeration is made from these rows in their order, so a new method's row
// goes at the end. The table is sorted by number (Payflow's two rows share
// one).
//
// The rows only, so that the files that name a method do not hang on the
// methods' settings. No include guard: settings/order_methods.h takes the
// identifiers and settings/order_methods.cpp the rows, each defining
// MERXLY_ORDER_METHOD first.
MERXLY_ORDER_METHOD(None, .number = 0, .flag = keys::prefs::BevelNone, .precedence = 0,
                    .radio = "oRadioNone", .caption = "None", .place = 0)
MERXLY_ORDER_METHOD(PayPal, .number = 1, .flag = keys::prefs::BevelPayPal, .precedence = 10,
                    .radio = "oRadioPaypal", .caption = "PayPal", .configure = "oButtonPayPal",
                    .window = "PayPal", .place = 1)
MERXLY_ORDER_METHOD(ASPEmail, .number = 2, .flag = keys::prefs::BevelASPEmail, .precedence = 1,
                    .radio = "oRadioASPemail", .caption = "ASP Email",
                    .configure = "oButtonASPemail", .window = "ASPEmail",
                    .target = FormTarget::AspEmail, .mail = OrderMail::Asp, .place = 3)
MERXLY_ORDER_METHOD(PHPEmail, .number = 3, .flag = keys::prefs::BevelPHPEmail, .precedence = 2,
                    .radio = "oRadioPHPemail", .caption = "PHP Email",
                    .configure = "oButtonPHPemail", .window = "PHPEmail",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .place = 5)
MERXLY_ORDER_METHOD(PHPPrint, .number = 4, .flag = keys::prefs::BevelPHPprint, .precedence = 3,
                    .radio = "oRadioPHPPrint", .caption = "PHP Print",
                    .configure = "oButtonPHPprint", .window = "PHPprint",
                    .target = FormTarget::PhpScript, .place = 4)
MERXLY_ORDER_METHOD(Echo, .number = 5, .flag = keys::shoppingcart::BevelECHO, .precedence = 4,
                    .radio = "oRadioECHO", .caption = "ECHO", .configure = "oButtonECHO",
                    .window = "echoWin", .target = FormTarget::PhpScript, .mail = OrderMail::Php,
                    .chargesCard = true, .place = 8)
MERXLY_ORDER_METHOD(AuthorizeNet, .number = 6, .flag = keys::shoppingcart::BevelAuthorizenet,
                    .precedence = 5, .radio = "oRadioAuthorizenet", .caption = "Authorize.net",
                    .configure = "oButtonAuthorizenet", .window = "authWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 7)
MERXLY_ORDER_METHOD(Formmail, .number = 7, .flag = keys::shoppingcart::BevelFormmail,
                    .precedence = 8, .radio = "oRadioFormmail", .caption = "Formmail",
                    .configure = "oButtonFormmail", .window = "formMailWin",
                    .target = FormTarget::FormMail, .place = 2)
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
MERXLY_ORDER_METHOD(TwoCheckout, .number = 9, .flag = keys::shoppingcart::Bevel2Checkout,
                    .precedence = 6, .radio = "oRadio2Checkout", .caption = "2Checkout.com",
                    .configure = "PushButton3", .window = "TwoCheckoutWin",
                    .target = FormTarget::PhpScript, .mail = OrderMail::Php, .chargesCard = true,
                    .approvalTested = true, .place = 9)
MERXLY_ORDER_METHOD(Google, .number = 10, .flag = keys::shoppingcart::bevelGoogle, .precedence = 11,
                    .radio = "oRadioGoogle", .caption = "Google Checkout",
                    .configure = "PushButton10", .window = "GoogleWin", .place = 10)
MERXLY_ORDER_METHOD(PayPalPro, .number = 11, .flag = keys::shoppingcart::bevelPaypalPro,
                    .precedence = 9, .radio = "oRadioPaypalPro", .caption = "Paypal Pro",
                    .configure = "PushButton11", .window = "PayPalProWin",
                    .target = FormTarget::PayPalPro, .chargesCard = true, .place = 11)
