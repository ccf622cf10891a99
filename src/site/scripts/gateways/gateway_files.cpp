#include "site/scripts/gateways/gateway_files.h"

#include "site/scripts/gateways/card_charges.h"
#include "site/scripts/gateways/paypal_pro.h"

namespace merxly::site::scripts::gateways {

GatewayPieces gatewayPieces(const OrderScriptSettings& s) {
    const GatewaySettings& g = s.gateway;
    GatewayPieces pieces;
    pieces.guard = extensionGuard(s, g);
    switch (s.method) {
    case OrderMethod::AuthorizeNet:
    case OrderMethod::TwoCheckout:
        pieces.charge = CreateAuthorizenetPHP(s, g);
        break;
    case OrderMethod::PayflowPro:
        pieces.charge = CreateVerisign(g);
        break;
    case OrderMethod::PayflowLink:
        pieces.charge = CreateVerisignLink(g);
        break;
    case OrderMethod::Echo:
        pieces.charge = CreateEchoPHP(s, g);
        break;
    case OrderMethod::PayPalPro:
        pieces.directPayment = CreatePayPalPro_dodirectpaymentreciept(g);
        break;
    default:
        break;
    }
    return pieces;
}

QList<OrderScriptFile> gatewayFiles(const OrderScriptSettings& s, const QString& categoryFolder) {
    const QString folder = categoryFolder.isEmpty() ? QString() : categoryFolder + u'/';
    if (s.method == OrderMethod::Echo)
        return {{folder + QStringLiteral("echophp.class"), echoClassFile()}};
    if (s.method == OrderMethod::PayPalPro)
        return CreatePayPalProPHP(s, s.gateway, categoryFolder);
    return {};
}

} // namespace merxly::site::scripts::gateways
