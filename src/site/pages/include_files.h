#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// The include files a folder's pages load: "includes/above.js" writes the
// common header text (prefs.HeaderField), "includes/below.js" the common
// footer text (prefs.FooterField), each a one-line script.
QString aboveFilePath();
QString belowFilePath();
QString CreateAboveFile(const settings::Settings& settings);
QString CreateBelowFile(const settings::Settings& settings);

// The one-line script that writes the merchant's markup into the page.
QString includeScript(const QString& text);

// The script tag by which a page includes one of them: a page in the
// folder itself at depth 0, a page in its "pages" sub-folder at depth 1.
QString includeScriptTag(const QString& fileName, int depth = 0);

} // namespace merxly::site::pages
