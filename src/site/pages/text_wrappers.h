#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

struct TextWrappers;

// The size text of a size index of the options window: 0 "none", 1 to 7
// "1" to "7", 8 to 14 "+1" to "+7", 15 to 21 "-1" to "-7", else empty.
QString SetFontSize(int index);

// The opening and closing wrappers of the above, below and description
// texts from their format, alignment, font and emphasis settings, or their
// style-sheet class, which overrides all the others.
TextWrappers htmlformat(const settings::Settings& settings);

} // namespace merxly::site::pages
