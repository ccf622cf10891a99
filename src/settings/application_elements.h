#pragma once

#include "settings/settings_element.h"

namespace merxly {

// The application part of the settings section, in writing order: from
// "outfield" to "ProductSpanningText".
const ElementTable& applicationElements();

// Settings of the application part that no element carries, and the project
// window's fields that elements set.
const std::vector<PropertyDecl>& applicationProperties();

} // namespace merxly
