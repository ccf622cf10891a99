#include "settings/web_copy.h"

#include <QRegularExpression>

namespace merxly::settings {

QString blankLoginPasswords(const QString& text) {
    // The password assignment of the page, in the single-quoted form this
    // program writes and in the double-quoted form of older project files,
    // which put the password between the quotes unescaped: there the
    // comment that follows marks where it ends.
    static const QRegularExpression assignment(QStringLiteral(
        R"((\$myPassword\s*=\s*))"
        R"((?:'(?:[^'\\]|\\[\s\S])*'|"[^\r\n]*?"(?=;   //place your password here)|"(?:[^"\\]|\\[\s\S])*"))"));
    QString blanked = text;
    blanked.replace(assignment, QStringLiteral("\\1''"));
    return blanked;
}

} // namespace merxly::settings
