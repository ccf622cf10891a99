/*
 * Copies the gateways' settings into one plain struct, so that later code needs no access to the
 * settings store. The values of every gateway are read whichever method is chosen; the method
 * matters only for the fields that Authorize.net and 2Checkout share.
 */
#include "site/scripts/gateways/gateway_settings.h"

#include "settings/keys/ordering.h"
#include "settings/order_methods.h"

using merxly::settings::Settings;

namespace merxly::site::scripts::gateways {

GatewaySettings readGatewaySettings(const Settings& s) {
    namespace c = keys::shoppingcart;
    GatewaySettings g;
    g.authLogin = s.get(c::authLogin);
    g.authPassword = s.get(c::authPassword);
    g.authCustID = s.get(c::authCustID);
    g.authInVoice = s.get(c::authInVoice);
    g.authDesc = s.get(c::authDesc);
    g.AuthorizeNetCurl = s.get(c::AuthorizeNetCurl);
    g.Authdebug = s.get(c::Authdebug);
    g.CURLPath = s.get(c::CURLPath);
    g.VeriLogin = s.get(c::VeriLogin);
    g.VeriPass = s.get(c::VeriPass);
    g.veriPartner = s.get(c::veriPartner);
    g.VeriAddress = s.get(c::VeriAddress);
    g.ECHOauthCheckBox = s.get(c::ECHOauthCheckBox);
    g.ECHOdebug = s.get(c::ECHOdebug);
    g.ECHOid = s.get(c::ECHOid);
    g.EchOpin = s.get(c::EchOpin);
    g.PayCurrency = s.get(c::PayCurrency);
    g.PaypalPro_apiuser = s.get(c::PaypalPro_apiuser);
    g.PaypalPro_password = s.get(c::PaypalPro_password);
    g.PaypalPro_signature = s.get(c::PaypalPro_signature);
    // 2Checkout charges through the same script as Authorize.net, with the
    // account the 2Checkout dialog keeps.
    if (settings::orderMethod(s) == settings::OrderMethod::TwoCheckout) {
        // These lines must come after the reads above, since they overwrite the same fields. An
        // empty 2Checkout value replaces a filled Authorize.net one, so the two accounts never
        // mix. CURLPath is not replaced and keeps the value read above for both methods.
        g.authLogin = s.get(c::check2Login);
        g.authPassword = s.get(c::check2Password);
        g.authCustID = s.get(c::check2CustID);
        g.authInVoice = s.get(c::check2InVoice);
        g.authDesc = s.get(c::check2Desc);
        g.AuthorizeNetCurl = s.get(c::check2Curl);
        g.Authdebug = s.get(c::check2debug);
    }
    return g;
}

} // namespace merxly::site::scripts::gateways
