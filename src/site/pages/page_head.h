#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// Builds prefs.headHTML, the head content of the site's pages: the keywords
// and description meta tags, the image-toolbar tag, the link to the user's
// own style sheet and the content-type tag, one a line, the whole trimmed.
void CreateHead(Settings& settings);

// The link to the site style sheet "MXPDefault.css" at the root of the
// output folder, for a page `depth` folder levels below its category folder
// (a depth below 0 counts as 0), followed by a line end.
QString CreateCSSlinkHead(int depth);

// With a custom template in use (prefs.CustomBox on and prefs.CustomPathField
// set) the text without its first body tag, which the pages write from
// prefs.bodyField instead; otherwise the text unchanged.
QString createbodycustom1(const Settings& settings, const QString& text);

} // namespace merxly::site::pages
