#pragma once

#include "site/scripts/gateways/gateway_settings.h"
#include "site/scripts/order_files.h"
#include "site/scripts/order_settings.h"

#include <QList>
#include <QString>

namespace merxly::site::scripts::gateways {

// The PayPal Pro file set: the pages through which the merchant's server
// takes payments by PayPal's NVP API. Each text has CR line ends; the files
// get LF.

// "constants.php": the merchant's API credentials, the service's addresses.
QString CreatePayPalPro_constants(const GatewaySettings& gateway);
// "CallerService.php": hash_call() and deformatNVP(), included by every page.
QString CreatePayPalPro_callerservice();
// "ReviewOrder.php": starts Express Checkout and takes the shopper back.
QString CreatePayPalPro_revieworder(const OrderScriptSettings& order);
// "DoExpressCheckoutPayment.php": completes the payment in the shop's page.
QString CreatePayPalPro_doexpresscheckoutpayment(const OrderScriptSettings& order);
// "GetExpressCheckoutDetails.php": the page on which the shopper confirms.
QString CreatePayPalPro_getexpresscheckoutdetails(const OrderScriptSettings& order);
// "APIError.php": the transfer error or the service's error list.
QString CreatePayPalPro_APIerror();

// The block at the top of "process.php" that charges the posted card by
// the direct payment call; a refused payment ends the script at the error
// page.
QString CreatePayPalPro_dodirectpaymentreciept(const GatewaySettings& gateway);

// The six files, in the order they are written, in the category's folder.
QList<OrderScriptFile> CreatePayPalProPHP(const OrderScriptSettings& order,
                                          const GatewaySettings& gateway,
                                          const QString& categoryFolder);

// Where every call is posted.
inline const QString kPayPalApiEndpoint = QStringLiteral("https://api-3t.paypal.com/nvp");

} // namespace merxly::site::scripts::gateways
