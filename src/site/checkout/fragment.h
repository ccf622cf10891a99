#pragma once

#include <QMap>
#include <QString>

namespace merxly::site::checkout {

// The fragment "checkout/<name>" with its slots filled. One that fails to
// fill is a fault of the build, which the tests catch, so the page simply
// lacks it.
QString fragment(const QString& name, const QMap<QString, QString>& values = {});

} // namespace merxly::site::checkout
