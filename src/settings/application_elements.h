#pragma once

#include "settings/settings_element.h"

namespace merxly::settings {

// The application part of the settings section, in writing order: from
// "outfield" to "ProductSpanningText".
const ElementTable& applicationElements();

// The twelve order-method flags, each at the position of its number in
// prefs.SelectedProcessType (0 none, 1 PayPal, ... 11 PayPal Pro). Exactly
// one is true after that number is read.
const std::vector<Key<bool>>& orderMethodFlags();

} // namespace merxly::settings
