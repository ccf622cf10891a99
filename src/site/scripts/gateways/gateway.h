#pragma once

#include "settings/order_method_fwd.h"
#include "settings/settings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace merxly::site::scripts {

struct OrderScriptSettings;

// One file of the order scripts, by its path below the site's root folder,
// with its final bytes.
struct OrderScriptFile {
    QString path;
    QByteArray bytes;
};

// What a payment gateway adds to the order core. The core places the pieces;
// the gateway's own code, its approval test included, lives with the
// gateways.
//
// The pieces run in the core's one PHP scope and share its variables:
//   $xn, $xd, $xc, $xq, $xf  the cart rows (name, description, cost,
//                            quantity, comment), set before any piece
//   $trans, $order           transaction and order number (order numbers on;
//                            $order is taken only when the order is)
//   $card_status             Authorize.net, 2Checkout: "Approved",
//                            "Declined" or "Error", a colon, the reason
//   $status                  element 0 "Approved" for an approved payment
//                            (the core sets it for Authorize.net and
//                            2Checkout; the Payflow Link charge sets it)
//   $response, $transaction  Payflow: the reply, and the request (its PWD
//                            entry is masked where the core prints it)
//   $my_body                 the order text; a piece leaves it empty
//   $gateway_silent          true when the charge's call gave no answer of the
//                            gateway's (none at all, a reset, an HTTP error)
//                            (its calls take withTimeouts(), see
//                            gateway_common.h): the page then asks the
//                            shopper to try again instead of showing a
//                            refusal
// posted_text(name) and posted_rows(name) read the post without warnings.
struct GatewayPieces {
    // PHP lines run first in the order script, before its price check and
    // before its key is claimed: they end the script when the server lacks
    // what the gateway needs.
    QString guard;
    // A complete PHP block of its own that runs before the core (PayPal Pro's
    // direct payment); it ends the script unless the payment succeeded.
    QString directPayment;
    // The charge, pasted after the order numbers and before the approval test.
    QString charge;
    // The approval test that opens the block around the recorded and mailed
    // order, and the block's end with what a refused payment shows; empty
    // when every order goes through.
    QString approvalOpening, approvalClosing;
    // The merchant's mail ends with the shop's footer too, as the shopper's
    // copy does.
    bool merchantFooter = false;
    // Markup closing the thanks page's body (Echo's cart-cookie expiry).
    QString thanksPageEnd;
    // How many digits of the order's merchant reference (order_key_reference())
    // the gateway's reference field takes: its charge sends that many, and the
    // merchant's notices and the log name the reference as it was sent.
    int referenceDigits = 20;
};

} // namespace merxly::site::scripts

// A card gateway is its order-method row, one builder file here, its texts
// under site/templates/gateways/ and its settings dialog. The builder file
// reads the gateway's own settings and registers itself with a GatewayRow;
// nothing else names it.
namespace merxly::site::scripts::gateways {

// The chosen gateway, its settings read: what it adds to the order core,
// and the files it needs beside "process.php" (given the category's folder,
// empty for the site root). Both empty when the method charges no card.
struct ChosenGateway {
    std::function<GatewayPieces(const OrderScriptSettings&)> pieces;
    std::function<QList<OrderScriptFile>(const OrderScriptSettings&, const QString& categoryFolder)>
        files;
};

// Reads the gateway's settings once, when the order scripts' settings are.
using GatewayReader = ChosenGateway (*)(const settings::Settings& settings);

// Registers a gateway's reader for its method; a namespace-scope object in
// the builder file, made before main() runs.
class GatewayRow {
public:
    GatewayRow(settings::OrderMethod method, GatewayReader read);
};

// The chosen method's gateway with its settings read; empty for a method no
// builder file registered.
ChosenGateway chooseGateway(const settings::Settings& settings, settings::OrderMethod method);

// The methods whose builders are registered.
QList<settings::OrderMethod> gatewayMethods();

} // namespace merxly::site::scripts::gateways
