/*
 * Turns raw settings texts into values that page writing can use: the starting shipping total, the
 * currency sign and the file suffix. The functions share no state, and each returns a new text.
 */
#include "site/pages/publish_preparation.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"

#include <QRegularExpression>

using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// The number a text begins with, 0 when none.
double leadingNumber(const QString& text) {
    // The pattern reads a sign, digits and a decimal point after leading blanks: "12.50 each"
    // gives 12.5 and ".5" gives 0.5.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace

QString SetDefaultShipping(const Settings& s, const QString& current) {
    using namespace keys;
    QString value = current;
    // Set before the shipping modes below, so a mode that finds an amount replaces it; it stays
    // when none does.
    if (s.get(prefs::zeroshipbox))
        value = QStringLiteral("999");
    const Key<bool> methods[] = {prefs::GroundBox, prefs::twodaybox, prefs::overnightBox};
    // Amount and method pair by index, and both are needed. With an empty first amount and the
    // second method on at "8", the value becomes "8"; with no such pair it is left alone.
    const auto firstOffered = [&](const Key<QString>(&amounts)[3]) {
        for (int i = 0; i < 3; ++i) {
            const QString amount = s.get(amounts[i]);
            if (!amount.isEmpty() && s.get(methods[i])) {
                value = amount;
                return;
            }
        }
    };
    if (s.get(prefs::NoShip)) {
        value = QStringLiteral("0");
    } else if (s.get(prefs::oneship)) {
        const Key<QString> amounts[3] = {prefs::S1Text, prefs::S2Text, prefs::S3Text};
        firstOffered(amounts);
    } else if (s.get(prefs::SomeShip)) {
        const Key<QString> amounts[3] = {prefs::M11Text, prefs::M12Text, prefs::M13Text};
        firstOffered(amounts);
    }
    if (leadingNumber(value) < 0)
        value = QStringLiteral("0");
    return value;
}

QString CheckDollar(const QString& dollars) {
    QString result = dollars;
    return result.remove(QChar(0x20AC));
}

QString pageSuffix(const QString& suffix) {
    QString cleaned;
    cleaned.reserve(suffix.size());
    for (const QChar c : suffix) {
        // The line and paragraph separators lie above 0x20, so only their category catches them.
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Separator_Line &&
            c.category() != QChar::Separator_Paragraph)
            cleaned += c;
    }
    return cleaned;
}

} // namespace merxly::site::pages
