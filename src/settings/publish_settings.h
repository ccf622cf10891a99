#pragma once

#include "settings/settings_element.h"

#include <vector>

namespace merxly {

// The settings that the project window, the publish run, the main index page
// and the search list read or write, with their types. Most of them are also
// carried by elements of the settings section; a name declared there as well
// merges with this declaration.
const std::vector<PropertyDecl>& publishProperties();

} // namespace merxly
