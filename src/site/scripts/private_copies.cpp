#include "site/scripts/private_copies.h"

#include <QRegularExpression>

namespace merxly::site::scripts {
namespace {

// The name with one copy's mark taken off, or empty when it bears none.
// Windows Explorer names a copy "name - Copy.ext", "name - Copy (2).ext"
// or, in older versions, "Copy of name.ext"; a download or a copy beside
// an existing file gets "name (2).ext"; editors on Windows save the earlier
// text as "name.~ext".
QString withoutCopyMark(const QString& name) {
    struct Mark {
        QRegularExpression pattern;
        QString original;
    };
    const auto free = QRegularExpression::CaseInsensitiveOption;
    static const Mark marks[] = {
        {QRegularExpression(QStringLiteral("^(.+)~$")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^#(.+)#$")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^\\.(.+)\\.sw[po]$"), free), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^(.+)\\.(bak|swp|swo|orig|old|save|tmp)$"), free),
         QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^(.+)\\.~([^.~]+)$")), QStringLiteral("\\1.\\2")},
        {QRegularExpression(QStringLiteral("^(.+) - copy(?: \\([0-9]+\\))?(\\.[^.]+)?$"), free),
         QStringLiteral("\\1\\2")},
        {QRegularExpression(QStringLiteral("^copy(?: \\([0-9]+\\))? of (.+)$"), free),
         QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^(.+) \\([0-9]+\\)(\\.[^.]+)?$")),
         QStringLiteral("\\1\\2")},
    };
    for (const Mark& mark : marks) {
        if (mark.pattern.match(name).hasMatch())
            return QString(name).replace(mark.pattern, mark.original);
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
