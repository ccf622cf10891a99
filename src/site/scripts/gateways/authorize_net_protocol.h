#pragma once

#include "site/scripts/gateways/gateway.h"
#include "site/scripts/order_settings.h"

#include <QString>

// The Authorize.net protocol (AIM), for every gateway that speaks it: its
// charge, its approval and its settings. A gateway of its own fills these
// from its own settings and registers its own row, so a mend of the
// protocol reaches every gateway that takes it.
namespace merxly::site::scripts::gateways {

struct AuthorizeNetSettings {
    QString endpoint;
    QString login, password, custID, inVoice, desc;
    bool curlProgram = false; // through the curl program, not PHP's extension
    bool debug = false;
    bool bypass = false; // non-card payments go through uncharged
    QString curlPath;
};

// The pieces of process.php for a gateway of the protocol; `merchantFooter`:
// the merchant's mail ends with the shop's footer too.
GatewayPieces authorizeNetPieces(const OrderScriptSettings& s, const AuthorizeNetSettings& g,
                                 bool merchantFooter);

} // namespace merxly::site::scripts::gateways
