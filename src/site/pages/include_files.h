#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// Writes "includes/above.js" (the common header text, prefs.HeaderField) or
// "includes/below.js" (the common footer text, prefs.FooterField) into the
// folder, creating "includes" when missing: a one-line script that writes the
// text. Returns the reason when the file could not be written, else nothing.
QString CreateAboveFile(const Settings& settings, const QString& folder);
QString CreateBelowFile(const Settings& settings, const QString& folder);

// The script tag by which a page includes one of them: a page in the
// folder itself at depth 0, a page in its "pages" sub-folder at depth 1.
QString includeScriptTag(const QString& fileName, int depth = 0);

} // namespace merxly::site::pages
