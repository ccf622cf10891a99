#pragma once

#include "settings/settings.h"

#include <QString>
#include <array>

namespace merxly::site::scripts {

// The order e-mail as the texts window previews it: the script text passed
// through the fixed table of replacements that deletes pieces of PHP syntax
// and puts sample order data in place of the script's variables, trimmed at
// both ends. `date` stands in for the order's date.
QString emailPreviewText(const QString& scriptText, const QString& date);

// Builds the PHP order core from the settings with the seven order e-mail
// texts given (index 1 to 7; 0 unused) in place of the stored ones, and
// previews it. Quiet: the generator shows no message and writes nothing; a
// failure gives the one line that names it.
QString emailPreview(const settings::Settings& settings, const std::array<QString, 8>& texts,
                     const QString& date);

} // namespace merxly::site::scripts
