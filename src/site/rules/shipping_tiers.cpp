/*
 * Builds the opening label of the next shipping tier from the bound before it, and gives blank
 * cost fields a zero.
 */
#include "site/rules/shipping_tiers.h"

#include <QLocale>
#include <QRegularExpression>

namespace merxly::site::rules {

QString nextTierLabel(const QString& bound) {
    static const QRegularExpression leading(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
    const auto match = leading.match(bound);
    const double value = match.hasMatch() ? QLocale::c().toDouble(match.captured(1)) : 0.0;
    QString number = QLocale::c().toString(value + 1, 'f', 6);
    // Strips the padding of the six decimals: "8.000000" becomes "8", "3.500000" becomes "3.5",
    // and "10.000000" keeps its first zero.
    number.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (number == u"-0")
        number = QStringLiteral("0");
    return number + QStringLiteral(" to");
}

QString moneyFieldText(const QString& typed) {
    return typed.isEmpty() || typed == u"." ? QStringLiteral("0") : typed;
}

} // namespace merxly::site::rules
