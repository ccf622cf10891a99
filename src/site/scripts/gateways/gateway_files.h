#pragma once

#include "site/scripts/gateways/gateway.h"
#include "site/scripts/order_settings.h"

#include <QList>
#include <QString>

namespace merxly::site::scripts::gateways {

// The pieces of the order core for the gateway the settings choose; empty
// for a method that charges nothing.
GatewayPieces gatewayPieces(const OrderScriptSettings& settings);

// The files the chosen gateway needs beside "process.php" in the category's
// folder (the Echo class, or the PayPal Pro file set).
QList<OrderScriptFile> gatewayFiles(const OrderScriptSettings& settings,
                                    const QString& categoryFolder);

} // namespace merxly::site::scripts::gateways
