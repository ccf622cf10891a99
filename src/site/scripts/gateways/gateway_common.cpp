#include "site/scripts/gateways/gateway_common.h"

#include "site/escape/escape.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts::gateways {

namespace {
const QString L = QStringLiteral("\r");
} // namespace

QString phpLiteral(const QString& text) {
    return u'\'' + escape::phpString(text) + u'\'';
}

QList<int> nonCardTypes(const OrderScriptSettings& s, bool bypass) {
    QList<int> types;
    if (!bypass)
        return types;
    for (int k = 14; k <= 17; ++k) {
        if (s.BI[k])
            types.append(k);
    }
    return types;
}

QString bypassGuard(const OrderScriptSettings& s, const QList<int>& types) {
    QString text = QStringLiteral("if (");
    for (qsizetype i = 0; i < types.size(); ++i) {
        text += QStringLiteral(" posted_text('Bill_Type') != ") + phpLiteral(s.BIText[types[i]]);
        if (i + 1 < types.size())
            text += QStringLiteral(" && ");
    }
    return text + QStringLiteral(") {") + L;
}

QString unlessFree(const QString& charge) {
    return QStringLiteral("if (!order_free()) {") + L + charge + QStringLiteral("}") + L;
}

QString missingFunctionGuard(const QString& function, const QString& message) {
    return QStringLiteral("if (!function_exists(") + phpLiteral(function) +
           QStringLiteral(")) { die(") + phpLiteral(message) + QStringLiteral("); }") + L;
}

QString curlGuard() {
    return missingFunctionGuard(QStringLiteral("curl_init"),
                                QStringLiteral("This server cannot reach the payment gateway: the "
                                               "PHP curl extension is missing."));
}

QMap<QString, QString> withTimeouts(QMap<QString, QString> values) {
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

QString notApprovedEnd(const QString& declined) {
    return QStringLiteral("}") + L + QStringLiteral("else {") + L +
           QStringLiteral("if (!empty($gateway_silent)) {") + L + QStringLiteral("echo ") +
           phpLiteral(unconfirmedParagraph()) + QStringLiteral(";") + L +
           QStringLiteral("} else {") + L + declined + QStringLiteral("}") + L +
           QStringLiteral("}") + L;
}

} // namespace merxly::site::scripts::gateways
