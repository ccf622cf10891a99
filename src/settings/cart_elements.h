#pragma once

#include "settings/settings_element.h"

namespace merxly::settings {

// The shopping-cart part of the settings section, in writing order. Its
// reader takes only its own names and ignores every other.
const ElementTable& cartElements();

} // namespace merxly::settings
