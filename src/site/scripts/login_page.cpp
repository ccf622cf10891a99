#include "site/scripts/login_page.h"

#include "site/scripts/php_literal.h"

namespace merxly {

QString joinLoginPage(const Settings& settings, const QString& password) {
    return settings.text(QStringLiteral("shoppingcart.PHPLoginText1")) + phpSingleQuoted(password) +
           settings.text(QStringLiteral("shoppingcart.PHPLoginText2"));
}

} // namespace merxly
