/*
 * Puts "category/" before the template's name and leaves the filling to the site-wide
 * site::fragment.
 */
#include "site/category/fragment.h"

#include "site/templates/template_renderer.h"

namespace merxly::site::category {

QString fragment(const QString& name, const QMap<QString, QString>& values) {
    return site::fragment(QStringLiteral("category/") + name, values);
}

} // namespace merxly::site::category
