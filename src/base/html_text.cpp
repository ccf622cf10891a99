#include "base/html_text.h"

#include <QList>

namespace merxly::shoppingcart {
namespace {

QString characterReference(char32_t code) {
    return QStringLiteral("&#") + QString::number(quint32(code)) + u';';
}

// The conversion the old platform offered: the markup characters and the
// apostrophe become entities, every character outside ASCII a numeric
// reference, and the rest of ASCII stays. With quoteAsEntity false the
// double quote passes too.
QString entities(const QString& text, bool quoteAsEntity) {
    QString result;
    result.reserve(text.size());
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        switch (code) {
        case '<':
            result += u"&lt;";
            break;
        case '>':
            result += u"&gt;";
            break;
        case '&':
            result += u"&amp;";
            break;
        case '\'':
            result += u"&#39;";
            break;
        case '"':
            if (quoteAsEntity)
                result += u"&quot;";
            else
                result += u'"';
            break;
        default:
            if (code < 0x80)
                result += QChar(char16_t(code));
            else
                result += characterReference(code);
        }
    }
    return result;
}

} // namespace

QString EncodingToHTMLpartial(const QString& text) {
    QString result = text;
    result.replace(u'"', QStringLiteral("---"));
    result = entities(result, false);
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    result.replace(QStringLiteral("&#39;"), QStringLiteral("\\'"));
    result.replace(QStringLiteral("---"), QStringLiteral("\""));
    result.replace(u'\r', QStringLiteral("<BR>"));
    result.remove(u'\n');
    return result;
}

QString EncodingToHTMLfull(const QString& text) {
    return entities(text, true);
}

} // namespace merxly::shoppingcart
