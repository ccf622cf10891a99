#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// The head content of the site's pages: the keywords and description meta
// tags, the image-toolbar tag, the link to the user's own style sheet and
// the content-type tag, one a line, the whole trimmed. The keywords, the
// description and the address are the merchant's own markup, pasted as typed.
QString CreateHead(const settings::Settings& settings);

// What a page whose content the cart script writes shows when the browser
// runs no script.
QString noScriptNotice();

// The link to the site style sheet "MXPDefault.css" at the root of the
// output folder, for a page `depth` folder levels below its category folder
// (a depth below 0 counts as 0), followed by a line end.
QString CreateCSSlinkHead(int depth);

// With a custom template in use the text without its first body tag, which
// the pages write from their own body tag instead; otherwise the text
// unchanged.
QString createbodycustom1(bool customTemplate, const QString& text);

// A custom template is in use: prefs.CustomBox on and prefs.CustomPathField
// set.
bool customTemplateInUse(const settings::Settings& settings);

} // namespace merxly::site::pages
