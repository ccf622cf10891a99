#pragma once

#include <QString>

namespace merxly::settings {

// The text with the password of every simple-login page in it left empty,
// for copies of the settings that go to the web.
QString blankLoginPasswords(const QString& text);

} // namespace merxly::settings
