/*
 * Replaces characters one for one, so the length stays, but different names can meet: "a/b"
 * becomes "a_b".
 */
#include "base/file_name_sanitiser.h"

namespace merxly::base {

QString sanitiseFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    QString safe = name;
    for (QChar& c : safe) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return safe;
}

} // namespace merxly::base
