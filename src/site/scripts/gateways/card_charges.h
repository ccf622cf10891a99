#pragma once

#include "site/scripts/gateways/gateway_settings.h"
#include "site/scripts/order_core.h"
#include "site/scripts/order_settings.h"

#include <QByteArray>
#include <QString>

namespace merxly::site::scripts::gateways {

// The charge pieces the order core pastes into its PHP block, each a run of
// lines ending in CR. They read the post through the core's posted_text()
// and leave their outcome in the core's variables (see GatewayPieces).

// Authorize.net, or 2Checkout with its own endpoint: leaves "Approved",
// "Declined" or "Error", a colon and the gateway's reason in $card_status.
QString CreateAuthorizenetPHP(const OrderScriptSettings& order, const GatewaySettings& gateway);

// Payflow Pro through PHP's Payflow Pro extension: the reply in $response.
QString CreateVerisign(const GatewaySettings& gateway);

// Payflow Link: "Approved" in $status[0] when the reply page says so.
QString CreateVerisignLink(const GatewaySettings& gateway);

// Echo through the class of "echophp.class": a failed charge ends the script.
QString CreateEchoPHP(const OrderScriptSettings& order, const GatewaySettings& gateway);

// The order core's pieces of each card gateway: what the server must have,
// the charge and the approval test around the order. 2Checkout charges as
// Authorize.net does; only its merchant mail carries the footer just when
// the shopper gets a copy.
GatewayPieces authorizeNetPieces(const OrderScriptSettings& order);
GatewayPieces twoCheckoutPieces(const OrderScriptSettings& order);
GatewayPieces payflowProPieces(const OrderScriptSettings& order);
GatewayPieces payflowLinkPieces(const OrderScriptSettings& order);
GatewayPieces echoPieces(const OrderScriptSettings& order);

// "echophp.class", which the Echo piece loads from its own folder.
QByteArray echoClassFile();

// What the method needs of the server's PHP, checked before anything is
// recorded, counted, charged or mailed; empty when nothing is needed.
QString extensionGuard(const OrderScriptSettings& order, const GatewaySettings& gateway);

// The Authorize.net and 2Checkout endpoints.
inline const QString kAuthorizeNetUrl =
    QStringLiteral("https://secure.authorize.net/gateway/transact.dll");
inline const QString kTwoCheckoutUrl =
    QStringLiteral("https://www.2checkout.com/2co/buyer/purchase");

} // namespace merxly::site::scripts::gateways
