#pragma once

#include "site/scripts/order_core.h"
#include "site/scripts/order_settings.h"
#include "site/templates/template_renderer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace merxly::site::scripts {

// "process.php": the order core followed by the order-received page cut
// from the site's page template. Line ends are CR, as everywhere in the
// generated text; the file is written with LF.
QString CreatePHPemail(const OrderScriptSettings& settings, const GatewayPieces& gateway = {});

// Where the shopper goes on after an order: the page set for after an order
// (or the clear-cart page), else the category's first order or album page.
QString orderPageLink(const OrderScriptSettings& settings);

// A script that expires the cart cookie in the browser, shown by a PHP
// thank-you page only when it emptied the cart it was sent.
QString cartCookieExpiryScript(const OrderScriptSettings& settings);

// A thank-you page: the page frame around the page's own head, script and
// body. The page closes the above text's wrapper only where it asks to, and
// the gateway's end of the page stands inside the below text's wrapper.
struct ThanksParts {
    Fragment preprocessing{}, refresh{}, script{}, hbodyend{}, body{}, end{};
};
QString thanksFrame(const OrderScriptSettings& settings, const ThanksParts& parts);

// The merchant's thank-you text as a thank-you page shows it.
QString thanksText(const OrderScriptSettings& settings);

// The thank-you page a placed order leads to, fetched by the order's key.
QString CreateThanksPHP(const OrderScriptSettings& settings, const GatewayPieces& gateway = {});

// The one-time order keys' library the order scripts share.
QByteArray orderKeyLibrary(const OrderScriptSettings& settings);

// "clearcart.php": expires the cart cookie and sends the browser on.
QString CreateClearCart(const OrderScriptSettings& settings);

// The start of an ASP page: the page's @ directive naming code page 65001
// (the merchant's own directive at the head of the preprocessing text gets
// it added, since a page may hold one only, first), then the rest of the
// preprocessing text.
QString aspPageStart(const QString& preprocessing);

// "web.config" for the site's root of an ASP shop: keeps IIS from handing
// out the coupon list, the order counters, the folder of order records and
// every file or folder whose name starts with a dot.
QByteArray rootWebConfig();

// "process.asp": mails the order through the server's CDONTS or CDOSYS
// object once per order key and sends the shopper to "thanks.asp".
QString CreateASPemail(const OrderScriptSettings& settings);

// "thanks.asp": the page an ASP order is shown on once placed, fetched by its key; it
// empties the shopper's cart.
QString CreateThanksASP(const OrderScriptSettings& settings);

// "order-status.asp": what became of the orders the asking cart sent, asked
// by the shop's pages; it takes a placed order's lines out of the cart.
QString CreateOrderStatusASP(const OrderScriptSettings& settings);

// Every file the chosen order method needs for the category whose folder
// (below the site's root) is given: "process.php" or "process.asp", maybe
// "clearcart.php", the gateway's files beside them (the Echo class, the
// PayPal Pro file set), with order numbers the counters' start numbers at
// the site's root and the ".htaccess" that guards them, and for ASP the
// root's "web.config". Nothing for a method without order scripts of its
// own.
QList<OrderScriptFile> orderScriptFiles(const OrderScriptSettings& settings,
                                        const QString& categoryFolder);

// Where the PHP order counters start, at the site's root: a PHP file that
// prints nothing when served, its head followed by one line per counter,
// "transaction=10" and "ordernum=1". The scripts take a start only when it
// is higher than the last number they gave, so a merchant who wants the
// numbers to go on from elsewhere writes a higher one there.
inline constexpr auto counterStartName = "counters-start.php";
QByteArray counterStartFile();

// The files at the site's root that an earlier publish of a PHP shop left
// and this one replaces: the counter files "transaction.dat" and
// "ordernum.dat", which any server without the site's .htaccess handed out.
// Nothing for another method.
QStringList replacedOrderFiles(const OrderScriptSettings& settings);

} // namespace merxly::site::scripts
