/*
 * Both functions split the name at its last dot, but only the first passes its result through
 * sanitiseFileName.
 */
#include "base/image_file_names.h"

#include "base/file_name_sanitiser.h"

namespace merxly::base {

QString GetFileNameNoSuffix(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return sanitiseFileName(name + QStringLiteral(".jpg"));
    const QString extension = name.mid(dot + 1).toLower();
    if (extension == u"jpeg" || extension == u"jpg" || extension == u"jpe")
        return sanitiseFileName(name);
    // The dot stays in the left part, so "a." becomes "a.jpg" and "a.b.png" becomes "a.b.jpg".
    return sanitiseFileName(name.left(dot + 1) + QStringLiteral("jpg"));
}

QString GetFileNameNoSuffixWOextension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return name;
    return name.left(dot);
}

} // namespace merxly::base
