// Authorize.net, and 2Checkout, which charges through the same script with
// its own endpoint and the account its dialog keeps.
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/two_checkout.h"
#include "site/scripts/gateways/gateway_common.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts::gateways {

namespace {

const QString L = QStringLiteral("\r");

struct AuthorizeNetSettings {
    QString endpoint;
    QString login, password, custID, inVoice, desc;
    bool curlProgram = false; // through the curl program, not PHP's extension
    bool debug = false;
    bool bypass = false; // non-card payments go through uncharged
    QString curlPath;
};

// Leaves "Approved", "Declined" or "Error", a colon and the gateway's reason
// in $card_status.
QString charge(const OrderScriptSettings& s, const AuthorizeNetSettings& g) {
    const QList<int> types = nonCardTypes(s, g.bypass);
    QString text = fragment(QStringLiteral("gateways/authnet-request.php"),
                            {{QStringLiteral("curlPath"), g.curlPath},
                             {QStringLiteral("endpoint"), g.endpoint},
                             {QStringLiteral("key"), g.password},
                             {QStringLiteral("login"), g.login}});
    if (!g.custID.isEmpty())
        text += QStringLiteral("$data .= 'x_Cust_ID=' . urlencode(") + phpLiteral(g.custID) +
                QStringLiteral(") . '&';") + L;
    if (!g.inVoice.isEmpty())
        text += QStringLiteral("$data .= 'x_Invoice_Num=' . urlencode(") + phpLiteral(g.inVoice) +
                QStringLiteral(") . '&';") + L;
    if (!g.desc.isEmpty())
        text += QStringLiteral("$data .= 'x_Description=' . urlencode(") + phpLiteral(g.desc) +
                QStringLiteral(");") + L;
    text += QStringLiteral("$data = str_replace(\" \", \"+\", $data);") + L;
    if (!types.isEmpty())
        text += bypassGuard(s, types);
    text += fragment(g.curlProgram ? QStringLiteral("gateways/authnet-post-program.php")
                                   : QStringLiteral("gateways/authnet-post-extension.php"),
                     withTimeouts());
    if (!types.isEmpty())
        text += QStringLiteral(" } ") + L;
    text += QStringLiteral("$auth_status = explode(\",\", $return_string[0] ?? '');") + L;
    if (g.debug)
        text += fragment(QStringLiteral("gateways/authnet-debug.php"),
                         {{QStringLiteral("key"), g.password}});
    text += fragment(QStringLiteral("gateways/authnet-outcome.php"));
    return text;
}

QString approvalOpening(const OrderScriptSettings& s, const AuthorizeNetSettings& g) {
    QString text = QStringLiteral("$status = explode(\":\", $card_status ?? '');") + L;
    if (g.bypass) {
        for (int k = 14; k <= 17; ++k) {
            if (s.BI[k])
                text += QStringLiteral("if (posted_text('Bill_Type') == ") +
                        phpLiteral(s.BIText[k]) + QStringLiteral(") {$status[0] = \"Approved\";}") +
                        L;
        }
    }
    return text + QStringLiteral("if($status[0] == \"Approved\" || order_free()){") + L;
}

// `merchantFooter`: the merchant's mail ends with the shop's footer too.
GatewayPieces pieces(const OrderScriptSettings& s, const AuthorizeNetSettings& g,
                     bool merchantFooter) {
    GatewayPieces pieces;
    pieces.guard = g.curlProgram ? QString() : curlGuard();
    pieces.charge = unlessFree(charge(s, g) + L + L);
    pieces.approvalOpening = approvalOpening(s, g);
    pieces.approvalClosing = notApprovedEnd(QStringLiteral("echo $result ?? '';") + L);
    pieces.merchantFooter = merchantFooter;
    return pieces;
}

ChosenGateway readAuthorizeNet(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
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
    return {[g](const OrderScriptSettings& order) { return pieces(order, g, true); }, {}};
}

ChosenGateway readTwoCheckout(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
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
    g.curlPath = s.get(c::CURLPath);
    // Only its merchant mail carries the footer just when the shopper gets a
    // copy.
    return {[g](const OrderScriptSettings& order) { return pieces(order, g, order.ClientEmail); },
            {}};
}

const GatewayRow kAuthorizeNet{OrderMethod::AuthorizeNet, readAuthorizeNet};
const GatewayRow kTwoCheckout{OrderMethod::TwoCheckout, readTwoCheckout};

} // namespace

} // namespace merxly::site::scripts::gateways
