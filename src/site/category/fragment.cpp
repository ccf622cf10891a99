#include "site/category/fragment.h"

#include "site/pages/fragment.h"

namespace merxly::site::category {

QString fragment(const QString& name, const QMap<QString, QString>& values) {
    return pages::fragment(QStringLiteral("category/") + name, values);
}

} // namespace merxly::site::category
