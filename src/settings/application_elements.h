#pragma once

#include "settings/settings_element.h"

namespace merxly {

// The application part of the settings section, in writing order: from
// "outfield" to "ProductSpanningText".
const ElementTable& applicationElements();

// Settings of the application part that no element carries, and the project
// window's fields that elements set.
const std::vector<PropertyDecl>& applicationProperties();

// The twelve order-method flags, each at the position of its number in
// prefs.SelectedProcessType (0 none, 1 PayPal, ... 11 PayPal Pro). Exactly
// one is true after that number is read.
const std::vector<QString>& orderMethodFlags();

} // namespace merxly
