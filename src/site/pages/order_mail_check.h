#pragma once

#include "settings/settings.h"

namespace merxly::site::pages {

// The settings window of an order e-mail method.
enum class OrderMailWindow { None, ASPEmail, PHPEmail };

// Checks that the chosen order e-mail method (ASP or PHP e-mail) has its To,
// From and Subject settings, showing one message for each that is missing.
// Returns the window in which the user completes them, or None when nothing
// is missing (or no order method is chosen).
OrderMailWindow CheckSubProcesses(const settings::Settings& settings);

} // namespace merxly::site::pages
