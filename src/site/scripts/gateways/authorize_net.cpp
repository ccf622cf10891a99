// Authorize.net, and 2Checkout, which charges through the same script with
// its own endpoint and the account its dialog keeps.
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/two_checkout.h"
#include "site/scripts/gateways/authorize_net_protocol.h"
#include "site/scripts/gateways/gateway_common.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts::gateways {

namespace {

// Leaves "Approved", "Declined" or "Error", a colon and the gateway's reason
// in $card_status.
QString charge(const OrderScriptSettings& s, const AuthorizeNetSettings& g) {
    // The fragment is used twice below: its text goes into the charge, and whether it is empty
    // sets the flag of the same name, so guard and flag can't disagree.
    const Fragment cardOrdersOnly = bypassGuard(s, nonCardTypes(s, g.bypass));
    // The step that sends the request is rendered first, because the charge takes it in as a
    // finished fragment. Both variants are given the same timeouts.
    const Fragment post =
        fill(g.curlProgram ? QStringLiteral("gateways/authnet-post-program.php")
                           : QStringLiteral("gateways/authnet-post-extension.php"),
             {.texts = withTimeouts()});
    // Merchant settings go in as texts, script that is already rendered goes in as fragments.
    // Customer ID, invoice and description may be blank, so each has a flag beside its text: a
    // blank custID passes an empty text and a false flag.
    return fill(QStringLiteral("gateways/authnet-charge.php"),
                {.texts = {{QStringLiteral("curlPath"), g.curlPath},
                           {QStringLiteral("endpoint"), g.endpoint},
                           {QStringLiteral("key"), g.password},
                           {QStringLiteral("login"), g.login},
                           {QStringLiteral("custID"), g.custID},
                           {QStringLiteral("invoice"), g.inVoice},
                           {QStringLiteral("description"), g.desc}},
                 .flags = {{QStringLiteral("custID"), !g.custID.isEmpty()},
                           {QStringLiteral("invoice"), !g.inVoice.isEmpty()},
                           {QStringLiteral("description"), !g.desc.isEmpty()},
                           {QStringLiteral("cardOrdersOnly"), !cardOrdersOnly.isEmpty()},
                           {QStringLiteral("debug"), g.debug}},
                 .fragments = {{QStringLiteral("cardOrdersOnly"), cardOrdersOnly},
                               {QStringLiteral("post"), post}}})
        .text();
}

// A non-card payment the merchant lets through counts as approved.
QString approvalOpening(const OrderScriptSettings& s, const AuthorizeNetSettings& g) {
    // Uses the same g.bypass as charge(), so the types that skip the charge are the ones approved
    // here. If the two lists differed, an order could skip the charge and still be turned away.
    // With no such type the fragment stays empty.
    Fragment uncharged;
    for (const int type : nonCardTypes(s, g.bypass))
        uncharged += fill(QStringLiteral("gateways/authnet-uncharged-type.php"),
                          {.texts = {{QStringLiteral("type"), s.BIText[type]}}});
    return fill(QStringLiteral("gateways/authnet-approval.php"),
                {.fragments = {{QStringLiteral("uncharged"), uncharged}}})
        .text();
}

} // namespace

GatewayPieces authorizeNetPieces(const OrderScriptSettings& s, const AuthorizeNetSettings& g,
                                 bool merchantFooter) {
    // The approval opening and closing are two halves of one block around the order, so they have
    // to be set together.
    GatewayPieces pieces;
    pieces.charge = unlessFree(charge(s, g));
    // curlGuard reads the finished charge text, so pieces.charge must be set before this line.
    // Posting through the curl program does without PHP's extension and gets no guard.
    pieces.guard = g.curlProgram ? QString() : curlGuard(pieces.charge);
    pieces.approvalOpening = approvalOpening(s, g);
    pieces.approvalClosing = notApprovedEnd();
    pieces.merchantFooter = merchantFooter;
    return pieces;
}

namespace {

ChosenGateway readAuthorizeNet(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
    // The settings are read once, here; the order's own data arrives later, when the returned
    // function is called.
    AuthorizeNetSettings g;
    g.endpoint = QStringLiteral("https://secure.authorize.net/gateway/transact.dll");
    g.login = s.get(c::authLogin);
    g.password = s.get(c::authPassword);
    g.custID = s.get(c::authCustID);
    g.inVoice = s.get(c::authInVoice);
    g.desc = s.get(c::authDesc);
    g.curlProgram = s.get(c::AuthorizeNetCurl);
    g.debug = s.get(c::Authdebug);
    g.bypass = s.get(c::AuthCheckBox);
    g.curlPath = s.get(c::CURLPath);
    // g is captured by value because the function outlives this call. The empty second member
    // means no extra files, where Echo returns a function that lists its class file.
    return {[g](const OrderScriptSettings& order) { return authorizeNetPieces(order, g, true); },
            {}};
}

ChosenGateway readTwoCheckout(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
    // Same struct and same pieces as Authorize.net, with a different endpoint and the check2 keys.
    AuthorizeNetSettings g;
    g.endpoint = QStringLiteral("https://www.2checkout.com/2co/buyer/purchase");
    g.login = s.get(c::check2Login);
    g.password = s.get(c::check2Password);
    g.custID = s.get(c::check2CustID);
    g.inVoice = s.get(c::check2InVoice);
    g.desc = s.get(c::check2Desc);
    g.curlProgram = s.get(c::check2Curl);
    g.debug = s.get(c::check2debug);
    g.bypass = s.get(c::check2CheckBox);
    // This key is shared with Authorize.net: a changed curl path applies to both gateways.
    g.curlPath = s.get(c::CURLPath);
    // Only its merchant mail carries the footer just when the shopper gets a
    // copy.
    return {[g](const OrderScriptSettings& order) {
                return authorizeNetPieces(order, g, order.ClientEmail);
            },
            {}};
}

// Each row ties an order method to the reader that builds its gateway; nothing else in this file
// refers to the readers.
const GatewayRow kAuthorizeNet{settings::methods::AuthorizeNet, readAuthorizeNet};
const GatewayRow kTwoCheckout{settings::methods::TwoCheckout, readTwoCheckout};

} // namespace

} // namespace merxly::site::scripts::gateways
