/*
 * Builds the PHP runs that the gateways' builder files put into their pieces: guards, the wrappers
 * of a charge and the end of a refused order. The list from nonCardTypes() feeds bypassGuard(),
 * and curlGuard() reads PHP text that is already filled in, so the calls must be built before
 * their guard. Nothing is remembered from one call to the next.
 */
#include "site/scripts/gateways/gateway_common.h"

#include "site/escape/escape.h"

#include <QRegularExpression>
#include <QStringList>

namespace merxly::site::scripts::gateways {

QString phpLiteral(const QString& text) {
    return u'\'' + escape::phpString(text) + u'\'';
}

QList<int> nonCardTypes(const OrderScriptSettings& s, bool bypass) {
    QList<int> types;
    if (!bypass)
        return types;
    for (int k = 14; k <= 17; ++k) {
        // The type number is the index itself, so with BI[14] and BI[16] set the list is 14, 16.
        if (s.BI[k])
            types.append(k);
    }
    return types;
}

Fragment bypassGuard(const OrderScriptSettings& s, const QList<int>& types) {
    if (types.isEmpty())
        return {};
    Fragment conditions;
    for (qsizetype i = 0; i < types.size(); ++i) {
        // The conditions are joined with && because a card order must differ from each listed
        // type. With || and two different types, every order would pass one of the tests and be
        // charged.
        if (i > 0)
            conditions += generated(QStringLiteral(" && "));
        conditions += fill(QStringLiteral("gateways/not-bill-type.php"),
                           {.texts = {{QStringLiteral("type"), s.BIText[types[i]]}}});
    }
    return fill(QStringLiteral("gateways/card-orders-only.php"),
                {.fragments = {{QStringLiteral("conditions"), conditions}}});
}

QString unlessFree(const QString& charge) {
    return fill(QStringLiteral("gateways/unless-free.php"),
                {.fragments = {{QStringLiteral("charge"), generated(charge)}}})
        .text();
}

QString missingFunctionGuard(const QString& function, const QString& message) {
    return fragment(QStringLiteral("gateways/missing-function.php"),
                    {{QStringLiteral("function"), function}, {QStringLiteral("message"), message}});
}

QString curlGuard(const QString& calls) {
    // Read from the calls themselves, so that a call added to a gateway's
    // script is checked as well.
    static const QRegularExpression call(QStringLiteral("\\b(curl_[a-z_]+)\\s*\\("));
    // Each name is kept once, in order of first appearance: calls to curl_init, curl_exec and
    // curl_init again give 'curl_init', 'curl_exec'. Constants such as CURLOPT_URL do not match,
    // as the pattern takes lower case only.
    QStringList functions;
    for (auto found = call.globalMatch(calls); found.hasNext();) {
        const QString literal = phpLiteral(found.next().captured(1));
        if (!functions.contains(literal))
            functions.append(literal);
    }
    if (functions.isEmpty())
        return {};
    return fill(QStringLiteral("gateways/missing-curl.php"),
                {.fragments = {{QStringLiteral("functions"),
                                generated(functions.join(QStringLiteral(", ")))}}})
        .text();
}

QMap<QString, QString> withTimeouts(QMap<QString, QString> values) {
    // insert() replaces a value already under this name, so a caller cannot set a time-out of its
    // own.
    values.insert(QStringLiteral("connectSeconds"), QString::number(kConnectSeconds));
    values.insert(QStringLiteral("answerSeconds"), QString::number(kAnswerSeconds));
    return values;
}

QString unconfirmedParagraph() {
    return fragment(QStringLiteral("gateways/payment-unconfirmed.html")).trimmed();
}

QString requestShownFunction() {
    return fragment(QStringLiteral("gateways/request-shown.php"));
}

QString notApprovedEnd(const Fragment& declined) {
    return fill(QStringLiteral("gateways/not-approved-end.php"),
                {.texts = {{QStringLiteral("unconfirmed"), unconfirmedParagraph()}},
                 .fragments = {{QStringLiteral("declined"), declined}}})
        .text();
}

} // namespace merxly::site::scripts::gateways
