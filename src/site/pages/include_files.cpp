/*
 * Makes the scripts that write the header and footer texts into a page, and the tag that loads
 * such a script. Both texts go through includeScript(), so they are escaped alike.
 */
#include "site/pages/include_files.h"

#include "base/xml_element.h"
#include "settings/keys/page/header_footer.h"
#include "site/escape/escape.h"

#include <algorithm>

using merxly::base::kCr;
using merxly::settings::Settings;

namespace merxly::site::pages {

QString aboveFilePath() {
    return QStringLiteral("includes/above.js");
}

QString belowFilePath() {
    return QStringLiteral("includes/below.js");
}

QString CreateAboveFile(const Settings& settings) {
    return includeScript(settings.get(keys::prefs::HeaderField));
}

QString CreateBelowFile(const Settings& settings) {
    return includeScript(settings.get(keys::prefs::FooterField));
}

// Markup comes first and string escaping last, because the browser undoes the string before it
// parses the markup.
QString includeScript(const QString& text) {
    // The markup the page gets, held in a script string.
    return QStringLiteral("document.write(\"") + escape::jsString(escape::markup(text)) +
           QStringLiteral("\")") + kCr + kCr;
}

QString includeScriptTag(const QString& fileName, int depth) {
    // A negative depth counts as 0; depth 1 gives ../includes/ before the name.
    return QStringLiteral("<SCRIPT  language=\"JavaScript\"  SRC=\"") +
           QStringLiteral("../").repeated(std::max(depth, 0)) + QStringLiteral("includes/") +
           fileName + QStringLiteral("\"></SCRIPT>");
}

} // namespace merxly::site::pages
