#pragma once

#include "site/scripts/order_core.h"
#include "site/scripts/order_settings.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace merxly::site::scripts {

// "process.php": the order core followed by the order-received page cut
// from the site's page template. Line ends are CR, as everywhere in the
// generated text; the file is written with LF.
QString CreatePHPemail(const OrderScriptSettings& settings, const GatewayPieces& gateway = {});

// "clearcart.php": expires the cart cookie and sends the browser on.
QString CreateClearCart(const OrderScriptSettings& settings);

// "process.asp": mails the order through the server's CDONTS object and
// shows the thank-you page.
QString CreateASPemail(const OrderScriptSettings& settings);

// One file of the order scripts, by its path below the site's root folder,
// with its final bytes.
struct OrderScriptFile {
    QString path;
    QByteArray bytes;
};

// Every file the chosen order method needs for the category whose folder
// (below the site's root) is given: "process.php" or "process.asp", maybe
// "clearcart.php", and with order numbers the two counter files of the
// site's root with their start values. Nothing for a method without
// order scripts of its own.
QList<OrderScriptFile> orderScriptFiles(const OrderScriptSettings& settings,
                                        const QString& categoryFolder,
                                        const GatewayPieces& gateway = {});

} // namespace merxly::site::scripts
