/*
 * Puts the checkout folder before a fragment's name and lets the site-wide renderer fill it.
 */
#include "site/checkout/fragment.h"

#include "site/templates/template_renderer.h"

namespace merxly::site::checkout {

QString fragment(const QString& name, const QMap<QString, QString>& values) {
    return site::fragment(QStringLiteral("checkout/") + name, values);
}

} // namespace merxly::site::checkout
