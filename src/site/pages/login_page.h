#pragma once

#include <QString>

namespace merxly::site::pages {

// The simple-login page put in front of every page of a category behind a
// password: the template "login.php" with the password as a PHP string.
// Every place that makes this page joins it here.
QString joinLoginPage(const QString& password);

} // namespace merxly::site::pages
