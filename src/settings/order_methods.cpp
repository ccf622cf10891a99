#include "settings/order_methods.h"
#include "settings/keys/ordering.h"

namespace merxly::settings {

const std::vector<OrderMethodRow>& orderMethodRows() {
    using M = OrderMethod;
    using T = FormTarget;
    using O = OrderMail;
    namespace p = keys::prefs;
    namespace c = keys::shoppingcart;
    // The precedence is the order in which the checkout form has always
    // looked for the method: a project file may switch on the print and ECHO
    // flags beside the chosen method.
    static const std::vector<OrderMethodRow> rows = {
        {M::None, 0, p::BevelNone, -1, 0, "oRadioNone", "None", nullptr, nullptr, T::None, O::None,
         false, false, 0},
        {M::PayPal, 1, p::BevelPayPal, -1, 10, "oRadioPaypal", "PayPal", "oButtonPayPal", "PayPal",
         T::None, O::None, false, false, 1},
        {M::ASPEmail, 2, p::BevelASPEmail, -1, 1, "oRadioASPemail", "ASP Email", "oButtonASPemail",
         "ASPEmail", T::AspEmail, O::Asp, false, false, 3},
        {M::PHPEmail, 3, p::BevelPHPEmail, -1, 2, "oRadioPHPemail", "PHP Email", "oButtonPHPemail",
         "PHPEmail", T::PhpScript, O::Php, false, false, 5},
        {M::PHPPrint, 4, p::BevelPHPprint, -1, 3, "oRadioPHPPrint", "PHP Print", "oButtonPHPprint",
         "PHPprint", T::PhpScript, O::None, false, false, 4},
        {M::Echo, 5, c::BevelECHO, -1, 4, "oRadioECHO", "ECHO", "oButtonECHO", "echoWin",
         T::PhpScript, O::Php, true, false, 8},
        {M::AuthorizeNet, 6, c::BevelAuthorizenet, -1, 5, "oRadioAuthorizenet", "Authorize.net",
         "oButtonAuthorizenet", "authWin", T::PhpScript, O::Php, true, true, 7},
        {M::Formmail, 7, c::BevelFormmail, -1, 8, "oRadioFormmail", "Formmail", "oButtonFormmail",
         "formMailWin", T::FormMail, O::None, false, false, 2},
        {M::PayflowPro, 8, c::BevelVeriSign, 1, 7, "oRadioVerisign", "Verisign", "oButtonVerisign",
         "VeriWin", T::PhpScript, O::Php, true, false, 6},
        {M::PayflowLink, 8, c::BevelVeriSign, 0, 7, nullptr, "Verisign", "oButtonVerisign",
         "VeriWin", T::PhpScript, O::Php, true, true, -1},
        {M::TwoCheckout, 9, c::Bevel2Checkout, -1, 6, "oRadio2Checkout", "2Checkout.com",
         "PushButton3", "TwoCheckoutWin", T::PhpScript, O::Php, true, true, 9},
        {M::Google, 10, c::bevelGoogle, -1, 11, "oRadioGoogle", "Google Checkout", "PushButton10",
         "GoogleWin", T::None, O::None, false, false, 10},
        {M::PayPalPro, 11, c::bevelPaypalPro, -1, 9, "oRadioPaypalPro", "Paypal Pro",
         "PushButton11", "PayPalProWin", T::PayPalPro, O::None, true, false, 11},
    };
    return rows;
}

const OrderMethodRow& orderMethodRow(OrderMethod method) {
    for (const OrderMethodRow& row : orderMethodRows()) {
        if (row.id == method)
            return row;
    }
    return orderMethodRows().front();
}

OrderMethod orderMethod(const Settings& settings) {
    const bool payflowPro = settings.get(keys::shoppingcart::VerPro);
    const OrderMethodRow* chosen = nullptr;
    for (const OrderMethodRow& row : orderMethodRows()) {
        if (row.precedence == 0 || !settings.get(row.flag))
            continue;
        if (row.payflowPro >= 0 && (row.payflowPro == 1) != payflowPro)
            continue;
        if (!chosen || row.precedence < chosen->precedence)
            chosen = &row;
    }
    return chosen ? chosen->id : OrderMethod::None;
}

} // namespace merxly::settings
