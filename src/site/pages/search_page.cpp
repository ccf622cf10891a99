/*
 * Writes the search field that other pages embed and the whole text of the category's search page.
 * For the page, the settings are escaped and filled into a script template first, and a failure
 * there ends the work. Otherwise the script, the body tag and the no-script notice go into the
 * page parts, which the frame joins into one text.
 */
#include "site/pages/search_page.h"

#include "base/xml_element.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/title_colour.h"
#include "site/cart/cart_script.h"
#include "site/escape/escape.h"
#include "site/pages/page_head.h"
#include "site/pages/shopper_text.h"
#include "site/templates/template_renderer.h"

using merxly::base::kCr;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// A location for an onclick attribute that a single-quoted script string
// writes out: a script string inside the attribute inside the string.
QString locationInWrite(const QString& file) {
    // The script string is escaped first because the browser undoes the attribute's escaping
    // before it reads the onclick text as script.
    return escape::attribute(escape::jsString(file));
}

} // namespace

QString CreateSearch(const Settings& settings) {
    if (!settings.get(keys::shoppingcart::searchbox))
        return {};
    // The label goes out as markup, while the button caption stands inside a quoted attribute and
    // needs that escaping.
    return escape::markup(settings.get(keys::shoppingcart::searchtext)) +
           QStringLiteral("&nbsp;<input type=\"text\" name=\"keywords\" value=\"\" "
                          "maxlength=\"40\">  ") +
           kCr + QStringLiteral("<input type=\"submit\" value=\"") +
           escape::attribute(settings.get(keys::shoppingcart::searchbuttontext)) +
           QStringLiteral("\">  ") + kCr;
}

QString searchPageName(const PageFrame& frame) {
    return QStringLiteral("search") + frame.suffix;
}

SearchPage CreateSearchPage(const Settings& settings, const PageFrame& frame) {
    // 0 turns on both kinds of index page, 1 the order pages alone, 2 the album pages alone;
    // another value turns on neither.
    const qint32 typePop = settings.get(keys::prefs::TypePop);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const Rendered script = renderTemplate(
        QStringLiteral("search-page.js"),
        {
            {QStringLiteral("again"), locationInWrite(searchPageName(frame))},
            {QStringLiteral("orderPages"), flag(typePop == 0 || typePop == 1)},
            {QStringLiteral("orderCaption"),
             escape::attribute(settings.get(keys::prefs::TextViewIndex))},
            {QStringLiteral("orderPage"),
             locationInWrite(settings.get(keys::prefs::FileIndexName) + frame.suffix)},
            {QStringLiteral("albumPages"), flag(typePop == 0 || typePop == 2)},
            {QStringLiteral("albumCaption"),
             escape::attribute(settings.get(keys::prefs::TextAlbumLink))},
            {QStringLiteral("albumPage"),
             locationInWrite(settings.get(keys::prefs::AfileIndexName) + frame.suffix)},
        });
    // The text stays empty here, so a caller must look at the problem before it writes the page.
    if (script.problem)
        return {{}, script.problem};
    PageParts parts;
    parts.depth = 0;
    parts.title = settings.get(keys::prefs::titlefield);
    parts.styleSheetLink = false;
    // The list is loaded by its own tag ahead of the inline block, and the helper functions
    // precede the filled script within that block.
    parts.ownHead = QStringLiteral("<script language=\"JavaScript\" src=\"../list.js\"></script>") +
                    kCr + QStringLiteral("<script>") + kCr + cart::JScreateRequestObject(true) +
                    shopperTextScript(QString()) + script.text + QStringLiteral("</script>") + kCr;
    parts.bodyTag = frame.noJsBodyTag(0);
    parts.content = noScriptNotice();
    QString page = joinPage(frame, parts);
    // Done after joining, so that the line ends of the frame, the templates and the pieces above
    // all come out alike.
    page.replace(u'\r', u'\n');
    return {page, {}};
}

} // namespace merxly::site::pages
