#pragma once

#include "settings/keys/application/category.h"
#include "settings/settings.h"

namespace merxly::model {

// The default output and input folders, kept between runs in
// "defaultfolders.txt" in the per-user folder: two LF-ended lines,
// "default output folder = " and "default input folder = ", each followed
// by the folder's absolute path. The folders live in the settings as
// keys::prefs::defaultOutFolder and keys::prefs::defaultInFolder (empty for none) but
// never travel in the project file.
namespace DefaultFolders {
inline constexpr auto kOut = keys::prefs::defaultOutFolder;
inline constexpr auto kIn = keys::prefs::defaultInFolder;
} // namespace DefaultFolders

// Start-up: reads the file, or writes it when it is missing. A line's value
// is what follows its first "=", trimmed; an empty or non-absolute value
// gives the default folder. Whether the folders exist is not checked.
void SetDefaultFolders(settings::Settings& settings);

// Writes the file, first giving each folder that is not set the default
// folder (the user's home). Shows "Error in SavedefaultFolders" when the
// file cannot be written. True when written.
bool SaveDefaultFolders(settings::Settings& settings);

} // namespace merxly::model
