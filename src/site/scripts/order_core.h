#pragma once

#include "site/scripts/order_settings.h"

#include <QString>

namespace merxly::site::scripts {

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
// posted_text(name) and posted_rows(name) read the post without warnings.
struct GatewayPieces {
    // PHP lines run first in the core's block, before anything is recorded,
    // counted or charged: they end the script when the server lacks what the
    // gateway needs.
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
};

// The PHP order core with which "process.php" begins: it reads the posted
// order, records it (MySQL), numbers it, lets the gateway charge it and, when
// the payment is approved or no gateway is in use, mails the order to the
// merchant and a copy to the shopper, or prints it.
QString PHPemailCode(const OrderScriptSettings& settings, const GatewayPieces& gateway = {});

// The order once it is priced and its key claimed: read, recorded, numbered,
// charged by the gateway's pieces and, when placed, mailed or printed; the
// key is then spent and the shopper sent to `thanksPage`. $order_extra, when
// set, adds to what that page is given.
QString orderRecording(const OrderScriptSettings& settings, const GatewayPieces& gateway,
                       const QString& thanksPage);

// The block that claims the order form's one-time key (a key already used
// leads to that order's page).
QString orderKeyHook(const QString& thanksPage);

// The pieces of the core, each a run of PHP lines ending in CR.
QString CreateMySQLInsert(const OrderScriptSettings& settings);
QString CreatePHPordernum();
QString CreatePHPSecureEmail(const OrderScriptSettings& settings);
QString orderText(const OrderScriptSettings& settings);

// The built-in encryption's key for one pass-phrase character: its code
// less this offset.
constexpr int kBuiltInKeyOffset = 77;

} // namespace merxly::site::scripts
