#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::cart {

// The script that answers a press of any mouse button but the main one on
// a page showing full-size pictures with the merchant's message, so the
// browser's save-picture menu does not open.
struct ImageProtectionSettings {
    bool protect = false; // prefs.JSProtect
    QString message;      // prefs.JSRightClickMsg, without line ends
};
ImageProtectionSettings readImageProtectionSettings(const settings::Settings& settings);

// The script block followed by a line end, for the page head right after
// the style-sheet link; empty when the protection is off.
QString JSProtectImages(const ImageProtectionSettings& settings);

} // namespace merxly::site::cart
