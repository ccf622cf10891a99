#pragma once

#include "settings/settings_element.h"

namespace merxly::settings::WaterVars {

// The watermark part of the settings section: 73 elements whose names begin
// with "FWM.", each followed by a CR, in fixed order. Colours are written as
// RRGGBB in upper case.
const ElementTable& watermarkElements();
QString CreateSaveSettingXML(const Settings& settings);

// Applies an element when it is one of the watermark part's own; any other
// name changes nothing. True when the name was taken. A colour is stored as
// its RRGGBB text; the overlay path also loads the overlay picture when it
// names a file that exists and decodes.
bool CreateLoadSettingXML(Settings& settings, const QString& name, const QString& value);

} // namespace merxly::settings::WaterVars
