#include "site/scripts/gateways/gateway_files.h"

#include "site/scripts/gateways/card_charges.h"
#include "site/scripts/gateways/paypal_pro.h"

namespace merxly::site::scripts::gateways {

namespace {

QList<OrderScriptFile> noFiles(const OrderScriptSettings&, const QString&) {
    return {};
}

QList<OrderScriptFile> echoFiles(const OrderScriptSettings&, const QString& categoryFolder) {
    const QString folder = categoryFolder.isEmpty() ? QString() : categoryFolder + u'/';
    return {{folder + QStringLiteral("echophp.class"), echoClassFile()}};
}

GatewayPieces payPalProPieces(const OrderScriptSettings& s) {
    GatewayPieces pieces;
    pieces.directPayment = CreatePayPalPro_dodirectpaymentreciept(s.gateway);
    return pieces;
}

QList<OrderScriptFile> payPalProFiles(const OrderScriptSettings& s, const QString& categoryFolder) {
    return CreatePayPalProPHP(s, s.gateway, categoryFolder);
}

// Each payment gateway's builders: its pieces of the order core, and the
// files it needs beside "process.php" (given the category's folder, empty
// for the site root).
struct GatewayBuilders {
    OrderMethod method;
    GatewayPieces (*pieces)(const OrderScriptSettings&);
    QList<OrderScriptFile> (*files)(const OrderScriptSettings&, const QString& categoryFolder);
};

const GatewayBuilders kGateways[] = {
    {OrderMethod::Echo, echoPieces, echoFiles},
    {OrderMethod::AuthorizeNet, authorizeNetPieces, noFiles},
    {OrderMethod::PayflowPro, payflowProPieces, noFiles},
    {OrderMethod::PayflowLink, payflowLinkPieces, noFiles},
    {OrderMethod::TwoCheckout, twoCheckoutPieces, noFiles},
    {OrderMethod::PayPalPro, payPalProPieces, payPalProFiles},
};

const GatewayBuilders* buildersOf(OrderMethod method) {
    for (const GatewayBuilders& gateway : kGateways) {
        if (gateway.method == method)
            return &gateway;
    }
    return nullptr;
}

} // namespace

GatewayPieces gatewayPieces(const OrderScriptSettings& s) {
    const GatewayBuilders* gateway = buildersOf(s.method);
    return gateway ? gateway->pieces(s) : GatewayPieces{};
}

QList<OrderScriptFile> gatewayFiles(const OrderScriptSettings& s, const QString& categoryFolder) {
    const GatewayBuilders* gateway = buildersOf(s.method);
    return gateway ? gateway->files(s, categoryFolder) : QList<OrderScriptFile>{};
}

} // namespace merxly::site::scripts::gateways
