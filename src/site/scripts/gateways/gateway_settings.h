#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::scripts::gateways {

// What the gateway code reads of the settings, read once. The logins, keys,
// passwords and PINs end up only in ".php" files.
struct GatewaySettings {
    // Authorize.net and 2Checkout.
    QString authLogin, authPassword, authCustID, authInVoice, authDesc;
    bool AuthorizeNetCurl = false;
    bool Authdebug = false;
    QString CURLPath;

    // Payflow Pro and Payflow Link.
    QString VeriLogin, VeriPass, veriPartner, VeriAddress;

    // Echo.
    bool ECHOauthCheckBox = false, ECHOdebug = false;
    QString ECHOid, EchOpin;

    // PayPal Pro.
    QString PayCurrency;
    QString PaypalPro_apiuser, PaypalPro_password, PaypalPro_signature;
};

GatewaySettings readGatewaySettings(const settings::Settings& settings);

} // namespace merxly::site::scripts::gateways
