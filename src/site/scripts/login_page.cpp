/*
 * Joins the login page from its two stored halves, adding no separator or line end around the
 * password.
 */
#include "site/scripts/login_page.h"

#include "site/scripts/php_literal.h"

namespace merxly::site::scripts {

QString joinLoginPage(const Settings& settings, const QString& password) {
    return settings.get(keys::shoppingcart::PHPLoginText1) + phpSingleQuoted(password) +
           settings.get(keys::shoppingcart::PHPLoginText2);
}

} // namespace merxly::site::scripts
