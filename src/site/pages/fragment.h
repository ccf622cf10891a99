#pragma once

#include <QMap>
#include <QString>

namespace merxly::site::pages {

// The site template at `path` ("pages/index-cell-open.html") with its slots
// filled. One that fails to fill is a fault of the build, which the tests
// catch, so the page simply lacks it.
QString fragment(const QString& path, const QMap<QString, QString>& values = {});

} // namespace merxly::site::pages
