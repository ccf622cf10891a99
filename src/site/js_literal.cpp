/*
 * Builds the literal in one pass over the UTF-16 units, looking back one unit only for a slash;
 * empty text gives just the two quotes.
 */
#include "site/js_literal.h"

namespace merxly::site {

QString jsDoubleQuoted(const QString& text) {
    QString literal;
    literal.reserve(text.size() + 2);
    literal += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'"':
            literal += u"\\\"";
            break;
        case u'\\':
            literal += u"\\\\";
            break;
        case u'\r':
            literal += u"\\r";
            break;
        case u'\n':
            literal += u"\\n";
            break;
        case u'\t':
            literal += u"\\t";
            break;
        // Before ES2019, JavaScript took U+2028 and U+2029 for line ends, which a string literal
        // cannot hold.
        case 0x2028:
            literal += u"\\u2028";
            break;
        case 0x2029:
            literal += u"\\u2029";
            break;
        case u'/':
            // The look back is at the source text, so "a/b" stays as it is.
            literal +=
                i > 0 && text.at(i - 1) == u'<' ? QStringLiteral("\\/") : QStringLiteral("/");
            break;
        default:
            // \x needs exactly two hex digits, hence the padding: 0x1 becomes \x01, 0x1F becomes
            // \x1F.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                literal += QStringLiteral("\\x") +
                           QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
            else
                literal += c;
        }
    }
    literal += u'"';
    return literal;
}

} // namespace merxly::site
