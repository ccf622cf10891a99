#pragma once

#include "site/scripts/gateways/gateway.h"
#include "site/scripts/order_settings.h"

#include <QString>

namespace merxly::site::scripts {

// The PHP order core with which "process.php" begins: it reads the posted
// order, records it (MySQL), numbers it, lets the gateway charge it and, when
// the payment is approved or no gateway is in use, mails the order to the
// merchant and a copy to the shopper, or prints it. The script ends with
// `page`, the page it shows.
QString PHPemailCode(const OrderScriptSettings& settings, const GatewayPieces& gateway = {},
                     const QString& page = {});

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
