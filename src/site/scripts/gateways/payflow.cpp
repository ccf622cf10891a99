// Payflow: one choice for the user, two gateways for the site. Payflow Pro
// charges through PHP's Payflow Pro extension, Payflow Link by a request to
// its address.
#include "settings/keys/methods/payflow.h"
#include "site/scripts/gateways/gateway_common.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts::gateways {

namespace {

struct PayflowSettings {
    QString login, password, partner, address;
};

PayflowSettings readPayflow(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
    return {s.get(c::VeriLogin), s.get(c::VeriPass), s.get(c::veriPartner), s.get(c::VeriAddress)};
}

// What a refused payment shows: the gateway's reason, and the request and
// the reply as a page may show them (a reply page may echo the request).
QString approvalClosing() {
    return notApprovedEnd(fill(QStringLiteral("gateways/payflow-declined.php")));
}

// The reply in $response.
GatewayPieces proPieces(const PayflowSettings& g) {
    GatewayPieces pieces;
    // Today's PHP has no Payflow Pro extension: say so before anything is
    // recorded, counted or mailed.
    pieces.guard = missingFunctionGuard(
        QStringLiteral("pfpro_process"),
        QStringLiteral("This server cannot charge cards through Payflow Pro: the PHP Payflow Pro "
                       "extension is missing."));
    pieces.guard += requestShownFunction();
    pieces.charge =
        unlessFree(fragment(QStringLiteral("gateways/payflow-pro.php"),
                            {{QStringLiteral("login"), g.login},
                             {QStringLiteral("password"), g.password},
                             {QStringLiteral("partner"), g.partner},
                             {QStringLiteral("address"), g.address},
                             {QStringLiteral("answerSeconds"), QString::number(kAnswerSeconds)}}));
    // The page after the order reads the same verdict from $status[0].
    pieces.approvalOpening = fragment(QStringLiteral("gateways/payflow-pro-approval.php"));
    pieces.approvalClosing = approvalClosing();
    // Payflow's invoice number (INVNUM) takes nine characters.
    pieces.referenceDigits = 9;
    return pieces;
}

// "Approved" in $status[0] when the reply page says so.
GatewayPieces linkPieces(const PayflowSettings& g) {
    GatewayPieces pieces;
    pieces.charge = unlessFree(fragment(QStringLiteral("gateways/payflow-link.php"),
                                        withTimeouts({{QStringLiteral("address"), g.address},
                                                      {QStringLiteral("login"), g.login},
                                                      {QStringLiteral("partner"), g.partner}})));
    pieces.guard = curlGuard(pieces.charge) + requestShownFunction();
    if (g.address.trimmed().isEmpty())
        // Without its address every order would be declined without a word.
        pieces.guard += fragment(QStringLiteral("gateways/payflow-link-unset.php"));
    pieces.approvalOpening = fragment(QStringLiteral("gateways/payflow-link-approval.php"));
    pieces.approvalClosing = approvalClosing();
    // Payflow Link's INVOICE takes nine characters.
    pieces.referenceDigits = 9;
    return pieces;
}

ChosenGateway readPayflowPro(const settings::Settings& s) {
    const PayflowSettings g = readPayflow(s);
    return {[g](const OrderScriptSettings&) { return proPieces(g); }, {}};
}

ChosenGateway readPayflowLink(const settings::Settings& s) {
    const PayflowSettings g = readPayflow(s);
    return {[g](const OrderScriptSettings&) { return linkPieces(g); }, {}};
}

const GatewayRow kPayflowPro{settings::methods::PayflowPro, readPayflowPro};
const GatewayRow kPayflowLink{settings::methods::PayflowLink, readPayflowLink};

} // namespace

} // namespace merxly::site::scripts::gateways
