/*
 * Converts between colours and hexadecimal text, clamping on the way out and tolerating bad digits
 * on the way in.
 */
#include "base/hex_colour.h"

#include <QtGlobal>

namespace merxly::base::colour {
namespace {

// The leading hexadecimal digits of a pair, 0 when there are none.
int hexPair(const QString& pair) {
    // Reading stops at the first other character: "1g" gives 1 and "g1" gives 0.
    int value = 0;
    for (const QChar c : pair) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

QString twoDigits(int component) {
    return QString::number(qBound(0, component, 255), 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString toHexText(const QColor& colour) {
    return twoDigits(colour.red()) + twoDigits(colour.green()) + twoDigits(colour.blue());
}

QColor fromHexText(const QString& text) {
    const int size = int(text.size());
    // The pairs overlap in short texts: "F80" reads "F8", "0" and "80", giving 248, 0, 128.
    return QColor(hexPair(text.left(2)), hexPair(text.mid(2, 2)),
                  hexPair(text.right(qMin(2, size))));
}

} // namespace merxly::base::colour
