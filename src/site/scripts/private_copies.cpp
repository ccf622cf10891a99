#include "site/scripts/private_copies.h"

#include <QRegularExpression>

namespace merxly::site::scripts {
namespace {

// The name with one copy's mark taken off, or empty when it bears none.
QString withoutCopyMark(const QString& name) {
    static const QRegularExpression marks[] = {
        QRegularExpression(QStringLiteral("^(.+)~$")),
        QRegularExpression(QStringLiteral("^#(.+)#$")),
        QRegularExpression(QStringLiteral("^\\.(.+)\\.sw[po]$"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^(.+)\\.(bak|swp|swo|orig|old|save|tmp)$"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    for (const QRegularExpression& mark : marks) {
        const QRegularExpressionMatch found = mark.match(name);
        if (found.hasMatch())
            return found.captured(1);
    }
    return {};
}

bool isPrivateName(const QString& name) {
    static const QRegularExpression privateName(
        QStringLiteral("(\\.(php|asp|class|inc|dat|config)|^\\.htaccess|^coupon\\.txt)$"),
        QRegularExpression::CaseInsensitiveOption);
    return privateName.match(name).hasMatch();
}

} // namespace

bool isCopyOfPrivateFile(QStringView fileName) {
    QString name = withoutCopyMark(fileName.toString());
    while (!name.isEmpty()) {
        if (isPrivateName(name))
            return true;
        name = withoutCopyMark(name);
    }
    return false;
}

} // namespace merxly::site::scripts
