#pragma once

#include <QString>

namespace merxly::base {

// The line end of the project file and of every generated page and script.
inline const QString kCr = QStringLiteral("\r");

// An element of the project file: "<name>value</name>", nothing escaped.
inline QString XMLCreateName(const QString& name, const QString& value) {
    return u'<' + name + u'>' + value + QStringLiteral("</") + name + u'>';
}

} // namespace merxly::base
