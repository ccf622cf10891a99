#pragma once

#include <QString>

namespace merxly::site::adhoc {

// The stem of a page's template file: the page's file name with every
// ".html", ".htm", ".shtml", ".asp" and ".php" taken out, in that order and
// in any letter case ("shop.php3" gives "shop3", "notes.txt" stays).
QString templateStem(const QString& pageFileName);

// The name a new template is offered under: the stem + "_template.html".
QString suggestedTemplateName(const QString& stem);

} // namespace merxly::site::adhoc
