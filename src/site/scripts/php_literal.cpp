/*
 * Wraps text in single quotes with a backslash before each backslash or quote: it's becomes
 * 'it\'s', which PHP reads back unchanged.
 */
#include "site/scripts/php_literal.h"

namespace merxly::site::scripts {

QString phpSingleQuoted(const QString& text) {
    QString literal;
    literal.reserve(text.size() + 2);
    literal += u'\'';
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            literal += u'\\';
        literal += c;
    }
    literal += u'\'';
    return literal;
}

} // namespace merxly::site::scripts
