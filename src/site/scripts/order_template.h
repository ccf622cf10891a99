#pragma once

#include <QMap>
#include <QString>

namespace merxly::site::scripts {

// A fixed text of the order scripts with its slots filled. The templates are
// compiled in, so a missing one or a slot left open is a fault of the
// program, caught by the tests; it gives the empty text.
QString orderTemplate(const QString& name, const QMap<QString, QString>& values = {});

} // namespace merxly::site::scripts
