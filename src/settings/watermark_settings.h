#pragma once

#include "settings/settings_element.h"

namespace merxly::WaterVars {

// The watermark part of the settings section: elements whose names begin
// with "FWM.", each followed by a CR. Empty until the watermark engine
// brings its settings.
QString CreateSaveSettingXML(const Settings& settings);

// Applies an element when it is one of the watermark part's own; any other
// name changes nothing. True when the name was taken.
bool CreateLoadSettingXML(Settings& settings, const QString& name, const QString& value);

} // namespace merxly::WaterVars
