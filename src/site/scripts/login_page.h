#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::scripts {

// The simple-login page put in front of every page of a site: the code
// before the password (shoppingcart.PHPLoginText1), the password as a PHP
// string literal, and the code after it (shoppingcart.PHPLoginText2). Every
// place that makes this page, or looks for it in the preprocessing text,
// joins it here.
QString joinLoginPage(const Settings& settings, const QString& password);

} // namespace merxly::site::scripts
