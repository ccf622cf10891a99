/*
 * Builds the PHP text that charges an order through Authorize.net, 2Checkout, Payflow Pro, Payflow
 * Link or Echo, as separate pieces for the order script. A Create function writes each charge; the
 * matching Pieces function wraps it in unlessFree and adds the check from extensionGuard. Except
 * for Echo, approvalOpening and approvalClosing add the two halves of one PHP if/else around the
 * order. The pieces meet at run time in PHP variables such as $card_status and $response, so a
 * name has to change in all of them together. s.method must already name the gateway, since
 * endpoint, guard and approval test depend on it.
 */
#include "site/scripts/gateways/card_charges.h"

#include "site/escape/escape.h"
#include "site/scripts/order_files.h"
#include "site/scripts/order_template.h"

namespace merxly::site::scripts::gateways {

namespace {

// Ends each generated line with a bare CR; echoClassFile turns CR into LF for the file it returns.
const QString L = QStringLiteral("\r");

// A single-quoted PHP literal holding the text exactly.
QString lit(const QString& text) {
    // The quotes are added here and the escaping comes from phpString; without it an apostrophe in
    // a merchant's text would end the PHP literal early.
    return u'\'' + escape::phpString(text) + u'\'';
}

// The non-card payment types the order form offers, when such orders may go
// through without a charge.
QList<int> nonCardTypes(const OrderScriptSettings& s, bool bypass) {
    QList<int> types;
    // An empty list tells the callers to write no guard, so a bypass that is off and a form
    // without such types give the same script.
    if (!bypass)
        return types;
    // BI and BIText run in parallel: the flag at an index says whether the type is offered, the
    // text is its label. With just BI[15] and BI[17] set the result is 15, 17.
    for (int k = 14; k <= 17; ++k) {
        if (s.BI[k])
            types.append(k);
    }
    return types;
}

// "if ( A != 'x' &&  A != 'y') {": a card order only.
QString bypassGuard(const OrderScriptSettings& s, const QList<int>& types) {
    // Needs at least one type, since an empty list would give "if () {", which PHP can't parse;
    // callers test for that first. The brace stays open for the caller to close after the guarded
    // code.
    QString text = QStringLiteral("if (");
    for (qsizetype i = 0; i < types.size(); ++i) {
        text += QStringLiteral(" posted_text('Bill_Type') != ") + lit(s.BIText[types[i]]);
        // The joiner goes between conditions and not after the last: two types give one "&&". It
        // has to be "and", as a card order differs from each of the listed labels.
        if (i + 1 < types.size())
            text += QStringLiteral(" && ");
    }
    return text + QStringLiteral(") {") + L;
}

// The text returned ends inside an open PHP block, which approvalClosing ends for the same method.
// The two switches have to cover the same methods.
QString approvalOpening(const OrderScriptSettings& s) {
    switch (s.method) {
    case OrderMethod::AuthorizeNet:
    case OrderMethod::TwoCheckout: {
        // A $card_status of "Approved:reason" leaves "Approved" in $status[0]. When the charge was
        // skipped the variable may be unset, and the fallback then gives an empty status instead
        // of a PHP warning.
        QString text = QStringLiteral("$status = explode(\":\", $card_status ?? '');") + L;
        // Orders of these types skipped the request, so no gateway approved them; without these
        // lines they would land in the else branch. The setting is the one CreateAuthorizenetPHP
        // uses for its guard.
        if (s.AuthCheckBox) {
            for (int k = 14; k <= 17; ++k) {
                if (s.BI[k])
                    text += QStringLiteral("if (posted_text('Bill_Type') == ") + lit(s.BIText[k]) +
                            QStringLiteral(") {$status[0] = \"Approved\";}") + L;
            }
        }
        // order_free() is asked as well because unlessFree skips the charge of a free order, which
        // leaves no approval behind.
        return text + QStringLiteral("if($status[0] == \"Approved\" || order_free()){") + L;
    }
    case OrderMethod::PayflowPro:
        // The result is cast to text and compared strictly with '0', so a missing RESULT, read as
        // empty text, doesn't pass for approval.
        return QStringLiteral("if(order_free() || is_array($response ?? null) && (string) "
                              "($response['RESULT'] ?? '') === '0'){") +
               L;
    case OrderMethod::PayflowLink:
        return QStringLiteral("if(order_free() || ($status[0] ?? '') == \"Approved\"){") + L;
    default:
        return {};
    }
}

// Closes the block approvalOpening left open and adds the branch for an order that was not
// approved, which prints what the gateway left in $result.
QString approvalClosing(const OrderScriptSettings& s) {
    switch (s.method) {
    case OrderMethod::AuthorizeNet:
    case OrderMethod::TwoCheckout:
        return QStringLiteral("}") + L + QStringLiteral("else {") + L +
               QStringLiteral("echo $result ?? '';") + L + QStringLiteral("}") + L;
    case OrderMethod::PayflowPro:
    case OrderMethod::PayflowLink:
        // The Payflow branch also prints the request and the reply. PWD is overwritten in a copy
        // with as many asterisks as it has characters, so "abcd" shows as "****", and both dumps
        // are HTML-escaped because they land in a page.
        return QStringLiteral("}") + L + QStringLiteral("else {") + L +
               QStringLiteral("echo $result ?? '';") + L +
               QStringLiteral("echo \"\\nThe transaction request: \";") + L +
               QStringLiteral("$shown_request = is_array($transaction ?? null) ? $transaction : "
                              "[]; if (isset($shown_request['PWD'])) $shown_request['PWD'] = "
                              "str_repeat('*', strlen((string) $shown_request['PWD'])); echo "
                              "htmlspecialchars(print_r($shown_request, true));") +
               L + QStringLiteral("echo \"\\nThe Response: \";") + L +
               QStringLiteral("echo htmlspecialchars(print_r($response ?? '', true));") + L +
               QStringLiteral("}") + L;
    default:
        return {};
    }
}

} // namespace

QString CreateAuthorizenetPHP(const OrderScriptSettings& s, const GatewaySettings& g) {
    // Worked out once, so that the guard opened before the post and the brace closed after it
    // depend on the same list.
    const QList<int> types = nonCardTypes(s, s.AuthCheckBox);
    QString text =
        orderTemplate(QStringLiteral("gateways/authnet-request.php"),
                      {{QStringLiteral("curlPath"), g.CURLPath},
                       {QStringLiteral("endpoint"),
                        s.method == OrderMethod::TwoCheckout ? kTwoCheckoutUrl : kAuthorizeNetUrl},
                       {QStringLiteral("key"), g.authPassword},
                       {QStringLiteral("login"), g.authLogin}});
    // Customer ID and invoice number each end in "&" so that another field can follow. The
    // description has none, so it must stay the last field added. urlencode keeps an "&" inside a
    // value from splitting it.
    if (!g.authCustID.isEmpty())
        text += QStringLiteral("$data .= 'x_Cust_ID=' . urlencode(") + lit(g.authCustID) +
                QStringLiteral(") . '&';") + L;
    if (!g.authInVoice.isEmpty())
        text += QStringLiteral("$data .= 'x_Invoice_Num=' . urlencode(") + lit(g.authInVoice) +
                QStringLiteral(") . '&';") + L;
    if (!g.authDesc.isEmpty())
        text += QStringLiteral("$data .= 'x_Description=' . urlencode(") + lit(g.authDesc) +
                QStringLiteral(");") + L;
    // Comes after the last field so that it covers the whole request.
    text += QStringLiteral("$data = str_replace(\" \", \"+\", $data);") + L;
    if (!types.isEmpty())
        text += bypassGuard(s, types);
    text +=
        orderTemplate(g.AuthorizeNetCurl ? QStringLiteral("gateways/authnet-post-program.php")
                                         : QStringLiteral("gateways/authnet-post-extension.php"));
    // Closes the guard right after the post, so the lines that read the reply also run for an
    // order that was not sent; the fallback below covers a missing reply.
    if (!types.isEmpty())
        text += QStringLiteral(" } ") + L;
    text += QStringLiteral("$auth_status = explode(\",\", $return_string[0] ?? '');") + L;
    if (g.Authdebug)
        text += orderTemplate(QStringLiteral("gateways/authnet-debug.php"),
                              {{QStringLiteral("key"), g.authPassword}});
    text += orderTemplate(QStringLiteral("gateways/authnet-outcome.php"));
    return text;
}

// Takes no order settings and writes no guard for non-card types, so the bypass has no effect
// here; the same holds for CreateVerisignLink.
QString CreateVerisign(const GatewaySettings& g) {
    return orderTemplate(QStringLiteral("gateways/payflow-pro.php"),
                         {{QStringLiteral("login"), g.VeriLogin},
                          {QStringLiteral("password"), g.VeriPass},
                          {QStringLiteral("partner"), g.veriPartner},
                          {QStringLiteral("address"), g.VeriAddress}});
}

QString CreateVerisignLink(const GatewaySettings& g) {
    return orderTemplate(QStringLiteral("gateways/payflow-link.php"),
                         {{QStringLiteral("address"), g.VeriAddress},
                          {QStringLiteral("login"), g.VeriLogin},
                          {QStringLiteral("partner"), g.veriPartner}});
}

QString CreateEchoPHP(const OrderScriptSettings& s, const GatewaySettings& g) {
    const QList<int> types = nonCardTypes(s, g.ECHOauthCheckBox);
    QString text;
    if (!types.isEmpty())
        text += bypassGuard(s, types);
    text += orderTemplate(
        QStringLiteral("gateways/echo-charge.php"),
        {{QStringLiteral("id"), g.ECHOid},
         {QStringLiteral("pin"), g.EchOpin},
         {QStringLiteral("debugCode"), g.ECHOdebug ? QStringLiteral("C") : QStringLiteral("T")}});
    if (!types.isEmpty())
        text += QStringLiteral(" } ") + L;
    // This brace is written with or without the guard, unlike the one above it.
    text += QStringLiteral("}") + L;
    return text;
}

QByteArray echoClassFile() {
    QString text = orderTemplate(QStringLiteral("gateways/echophp.class"));
    // The class goes out as a file of its own, with LF line ends, where the pasted pieces keep CR.
    text.replace(u'\r', u'\n');
    return text.toUtf8();
}

// The check is PHP that runs on the shop's server, not a test made while generating. The switch
// picks the function to look for and the message; die() then stops the script if it is missing.
QString extensionGuard(const OrderScriptSettings& s, const GatewaySettings& g) {
    QString function;
    QString message;
    switch (s.method) {
    case OrderMethod::PayflowPro:
        // Today's PHP has no Payflow Pro extension: say so before anything
        // is recorded, counted or mailed.
        function = QStringLiteral("pfpro_process");
        message = QStringLiteral("This server cannot charge cards through Payflow Pro: the PHP "
                                 "Payflow Pro extension is missing.");
        break;
    case OrderMethod::AuthorizeNet:
    case OrderMethod::TwoCheckout:
        // The curl program is started outside PHP's extension, so there is nothing to check;
        // otherwise the case falls through to the curl_init check.
        if (g.AuthorizeNetCurl)
            return {};
        [[fallthrough]];
    case OrderMethod::PayflowLink:
    case OrderMethod::Echo:
        function = QStringLiteral("curl_init");
        message = QStringLiteral("This server cannot reach the payment gateway: the PHP curl "
                                 "extension is missing.");
        break;
    default:
        return {};
    }
    QString guard = QStringLiteral("if (!function_exists(") + lit(function) +
                    QStringLiteral(")) { die(") + lit(message) + QStringLiteral("); }") + L;
    // Known while generating, so the die() is written without a condition. An address of blanks
    // counts as unset.
    if (s.method == OrderMethod::PayflowLink && g.VeriAddress.trimmed().isEmpty())
        // Without its address every order would be declined without a word.
        guard += QStringLiteral("die('This shop cannot take card orders yet: its Payflow Link "
                                "address is not set. No order was placed and no card was "
                                "charged.');") +
                 L;
    return guard;
}

namespace {

// An order that costs nothing asks no gateway for a charge: a real one
// declines an amount of 0.00.
QString unlessFree(const QString& charge) {
    // The closing brace follows the charge directly, so the charge should end with a line end; a
    // trailing PHP line comment would swallow the brace. Callers append L for this.
    return QStringLiteral("if (!order_free()) {") + L + charge + QStringLiteral("}") + L;
}

// A charge whose answer decides whether the order is recorded and mailed.
GatewayPieces approvedCharge(const OrderScriptSettings& s, const QString& charge) {
    // Guard, charge and both approval halves come from the same s, which keeps them on one method.
    GatewayPieces pieces;
    pieces.guard = extensionGuard(s, s.gateway);
    pieces.charge = unlessFree(charge);
    pieces.approvalOpening = approvalOpening(s);
    pieces.approvalClosing = approvalClosing(s);
    return pieces;
}

} // namespace

GatewayPieces authorizeNetPieces(const OrderScriptSettings& s) {
    GatewayPieces pieces = approvedCharge(s, CreateAuthorizenetPHP(s, s.gateway) + L + L);
    pieces.merchantFooter = true;
    return pieces;
}

GatewayPieces twoCheckoutPieces(const OrderScriptSettings& s) {
    // Reuses the Authorize.net pieces whole: the 2Checkout endpoint comes from s.method inside
    // CreateAuthorizenetPHP. The footer flag set to true there is then replaced.
    GatewayPieces pieces = authorizeNetPieces(s);
    pieces.merchantFooter = s.ClientEmail;
    return pieces;
}

GatewayPieces payflowProPieces(const OrderScriptSettings& s) {
    return approvedCharge(s, CreateVerisign(s.gateway) + L + L);
}

GatewayPieces payflowLinkPieces(const OrderScriptSettings& s) {
    return approvedCharge(s, CreateVerisignLink(s.gateway) + L);
}

// A failed Echo charge ends the script itself: no approval block.
GatewayPieces echoPieces(const OrderScriptSettings& s) {
    // Both approval halves stay empty, matching the default cases of the two switches above.
    GatewayPieces pieces;
    pieces.guard = extensionGuard(s, s.gateway);
    pieces.charge = unlessFree(CreateEchoPHP(s, s.gateway) + L + L);
    pieces.thanksPageEnd = cartCookieExpiryScript(s);
    return pieces;
}

} // namespace merxly::site::scripts::gateways
