// Echo, charged through the class of "echophp.class", which the charge loads
// from its own folder. A failed charge ends the script itself: there is no
// approval block.
#include "settings/keys/methods/echo.h"
#include "site/scripts/gateways/gateway_common.h"
#include "site/scripts/order_files.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts::gateways {

namespace {

// Filled once by readEcho and copied into the function it returns.
struct EchoSettings {
    bool bypass = false; // non-card payments go through uncharged
    bool debug = false;
    QString id, pin;
};

QString charge(const OrderScriptSettings& s, const EchoSettings& g) {
    // Empty or not, this fragment also decides the cardOrdersOnly flag, so the template gets both
    // in step.
    const Fragment cardOrdersOnly = bypassGuard(s, nonCardTypes(s, g.bypass));
    return fill(QStringLiteral("gateways/echo-charge.php"),
                {.texts = {{QStringLiteral("id"), g.id},
                           {QStringLiteral("pin"), g.pin},
                           {QStringLiteral("debugCode"),
                            g.debug ? QStringLiteral("C") : QStringLiteral("T")},
                           {QStringLiteral("unconfirmed"), unconfirmedParagraph()}},
                 .flags = {{QStringLiteral("cardOrdersOnly"), !cardOrdersOnly.isEmpty()}},
                 .fragments = {{QStringLiteral("cardOrdersOnly"), cardOrdersOnly}}})
        .text();
}

// "echophp.class", with CR line ends.
QString echoClass() {
    // Both pieces() and files() take the class from here, so the text the guard is made from is
    // the text that is written out.
    return fragment(QStringLiteral("gateways/echophp.class"), withTimeouts());
}

GatewayPieces pieces(const OrderScriptSettings& s, const EchoSettings& g) {
    GatewayPieces pieces;
    // curlGuard is given the class text and not the charge, since the class is what does the
    // sending.
    pieces.guard = curlGuard(echoClass()) + requestShownFunction();
    pieces.charge = unlessFree(charge(s, g));
    pieces.thanksPageEnd = cartCookieExpiryScript(s);
    // Echo's "counter" takes nine digits.
    pieces.referenceDigits = 9;
    return pieces;
}

QList<OrderScriptFile> files(const QString& categoryFolder) {
    // An empty category gives "echophp.class", a category "shop" gives "shop/echophp.class";
    // without the test an empty one would give a path starting with a slash.
    const QString folder = categoryFolder.isEmpty() ? QString() : categoryFolder + u'/';
    QString text = echoClass();
    // The file gets LF line ends; echoClass() itself still returns CR.
    text.replace(u'\r', u'\n');
    return {{folder + QStringLiteral("echophp.class"), text.toUtf8()}};
}

ChosenGateway readEcho(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
    EchoSettings g;
    g.bypass = s.get(c::ECHOauthCheckBox);
    g.debug = s.get(c::ECHOdebug);
    g.id = s.get(c::ECHOid);
    g.pin = s.get(c::EchOpin);
    // The first function keeps its own copy of g, as the local is gone when it runs. The second
    // needs just the folder, because the class file doesn't depend on the order settings.
    return {[g](const OrderScriptSettings& order) { return pieces(order, g); },
            [](const OrderScriptSettings&, const QString& folder) { return files(folder); }};
}

// Ties the Echo order method to its reader, which nothing else here refers to.
const GatewayRow kEcho{settings::methods::Echo, readEcho};

} // namespace

} // namespace merxly::site::scripts::gateways
