#pragma once

#include "model/project.h"

namespace merxly::model {

// Restore Factory Defaults: the project loses its categories and its pages'
// background image, and "main_prefs" is deleted, so the factory values
// apply from the next start. Every other setting, the working arrays and the
// project's name and file stay as they are. False when "main_prefs" is
// there and cannot be deleted.
bool RestoreFactoryDefaults(Project& project);

} // namespace merxly::model
