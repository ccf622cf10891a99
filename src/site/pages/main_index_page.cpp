/*
 * Builds the site's entry page, turning the category list into a table with up to five categories
 * to a row and setting that table into the page skeleton. CreateMainIndexPage collects everything
 * in a PageParts: the title, the common texts when their switches ask for them, the merchant's own
 * texts and the table from categoryRows, which asks categoryCell for each category. joinPage then
 * merges these parts with the shared PageFrame. The body tag is not made on that path: the caller
 * passes it in. CreateBodyNoJS makes such a tag from the colour settings alone.
 */
#include "site/pages/main_index_page.h"

#include "base/image_file_names.h"
#include "base/text_clamp.h"
#include "base/text_helpers.h"
#include "base/xml_element.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/title_colour.h"
#include "site/escape/escape.h"
#include "site/pages/include_files.h"
#include "site/pages/page_head.h"
#include "site/templates/template_renderer.h"

#include <QFileInfo>

using merxly::base::kCr;
using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

QString setting(const Settings& settings, const Key<QString>& key) {
    return settings.get(key);
}

// The text "^!^!" counts as no colour just as an empty setting does. A caller that skips this test
// would write that text into the page as a colour value.
bool pageColourIsSet(const QString& colour) {
    return !colour.isEmpty() && colour != u"^!^!";
}

// The page's own texts above and below the table: the user's markup passes
// with line ends as "<BR>" when the switch is on, and shows as text when off.
QString pageText(const QString& text, bool markupSwitch) {
    return markupSwitch ? escape::markup(text) : escape::html(text);
}

// Where a category's link leads: its order or album page, as the options
// name it.
Fragment categoryPage(const QString& digits, const QString& pageName, const QString& suffix) {
    // With digits "3", pageName "index" and suffix ".html" this gives "cat3/index.html", a path
    // relative to the root of the output folder, where the entry page stands.
    return Fragment::generated(QStringLiteral("cat") + digits + u'/' + pageName + suffix);
}

// The position is the category's index in RollList, counted from 0, and it becomes the number in
// the folder name of its links. The first category therefore leads to "cat0/", and moving a
// category in the list changes where its links point.
Fragment categoryCell(const Settings& settings, const Roll& roll, int position) {
    const QString digits = QString::number(position);
    const QString suffix = setting(settings, keys::prefs::filesuffix);
    const QString orderPage = setting(settings, keys::prefs::FileIndexName);
    const QString albumPage = setting(settings, keys::prefs::AfileIndexName);
    // Chooses the links under the name: 0 gives album and order page, 1 the order page only, 2 the
    // album only. The picture follows the same choice with a single target, the album for 2 and
    // the order page for every other value.
    const qint32 typePop = settings.get(keys::prefs::TypePop);

    // A category without products, or whose first product has no image,
    // gets no picture.
    Fragment picture;
    // value(0) yields an empty string when the list is empty, so one test covers both cases. The
    // path is only tested here; the picture's file name comes from the first entry of
    // Rollcontents, so the first entries of both lists have to belong to the same product.
    if (!roll.Rollpaths.value(0).isEmpty())
        picture = fill(
            QStringLiteral("pages/index-picture.html"),
            {.texts = {{QStringLiteral("position"), digits},
                       {QStringLiteral("alt"), roll.RollMainName}},
             .fragments = {{QStringLiteral("href"),
                            categoryPage(digits, typePop == 2 ? albumPage : orderPage, suffix)},
                           {QStringLiteral("file"),
                            Fragment::generated(escape::urlLinkName(
                                base::GetFileNameNoSuffix(roll.Rollcontents.value(0))))}}});
    // A category without products has no order or album page written, and
    // an earlier run's pages in its folder show products it no longer has:
    // its name stands alone.
    Fragment links;
    if (!roll.Rollcontents.isEmpty()) {
        // Takes the key of the link's wording, not the wording itself, so the text is read from
        // the settings only for a link that is really shown.
        const auto link = [&](const QString& page, const Key<QString>& text) {
            return fill(
                QStringLiteral("pages/index-link.html"),
                {.texts = {{QStringLiteral("text"), setting(settings, text)}},
                 .fragments = {{QStringLiteral("href"), categoryPage(digits, page, suffix)}}});
        };
        if (typePop == 0 || typePop == 2)
            links += link(albumPage, keys::prefs::TextAlbumLink);
        // The spacer belongs between two links, so it appears only for the value that shows both,
        // and it has to be added after the album link and before the order link.
        if (typePop == 0)
            links += Fragment::generated(QStringLiteral("&nbsp;&nbsp;&nbsp;  ") + kCr);
        if (typePop == 0 || typePop == 1)
            links += link(orderPage, keys::prefs::TextViewIndex);
    }
    // Picture and links may both be empty here. The cell is filled all the same, so the category
    // keeps its place in the row and shows its name.
    return fill(
        QStringLiteral("pages/index-cell.html"),
        {.texts = {{QStringLiteral("name"), roll.RollMainName}},
         .fragments = {{QStringLiteral("picture"), picture}, {QStringLiteral("links"), links}}});
}

// Each pass of the outer loop takes five list positions and writes a row of cells, then perhaps a
// row of descriptions under it. With 7 categories the second pass covers positions 5 to 9: two
// real cells and three blank ones. With 3 categories the only row ends after three cells. An empty
// list gives no rows at all.
Fragment categoryRows(const Project& project) {
    const Settings& settings = project.settings;
    const auto& rolls = project.RollList;
    const qsizetype count = rolls.size();
    // A short list fills no empty cells.
    const bool shortList = count < 5;
    const auto row = [](const Fragment& cells) {
        return fill(
            QStringLiteral("pages/row.html"),
            {.texts = {{QStringLiteral("gap"), QString()}, {QStringLiteral("lineEnd"), QString()}},
             .fragments = {{QStringLiteral("cells"), cells}}});
    };
    Fragment rows;
    for (qsizetype first = 0; first < count; first += 5) {
        Fragment cells;
        for (qsizetype j = first; j < first + 5; ++j) {
            if (j < count)
                cells += categoryCell(settings, *rolls.at(j), int(j));
            else if (shortList)
                break;
            else
                cells += fill(QStringLiteral("pages/index-cell-blank.html"),
                              {.texts = {{QStringLiteral("inside"), kCr},
                                         {QStringLiteral("after"), QString()}}});
        }
        rows += row(cells);

        // The description row is left out only when all five positions hold a category and none
        // has a description. A position past the end of the list also asks for the row, so an
        // incomplete row of categories always has one below it. The check against count comes
        // first because at() must not be called with an index past the end.
        bool descriptionRow = false;
        for (qsizetype j = first; j < first + 5 && !descriptionRow; ++j)
            descriptionRow = j >= count || !rolls.at(j)->RollMainDesc.isEmpty();
        if (!descriptionRow)
            continue;
        Fragment descriptions;
        // Must walk the same positions and stop at the same place as the loop for the cells above,
        // or the descriptions would no longer stand under their categories.
        for (qsizetype j = first; j < first + 5; ++j) {
            if (j >= count) {
                if (shortList)
                    break;
                descriptions += fill(QStringLiteral("pages/index-cell-blank.html"),
                                     {.texts = {{QStringLiteral("inside"), QString()},
                                                {QStringLiteral("after"), kCr}}});
                continue;
            }
            const QString& description = rolls.at(j)->RollMainDesc;
            // The row was asked for by a plain empty test, but here the text is trimmed first. A
            // description made only of blanks can thus bring the row into being and still show as
            // a blank cell.
            if (base::text::trim(description).isEmpty())
                descriptions += fill(QStringLiteral("pages/blank-cell.html"));
            else
                descriptions += fill(QStringLiteral("pages/index-description.html"),
                                     {.texts = {{QStringLiteral("description"), description}}});
        }
        rows += row(descriptions);
    }
    return rows;
}

} // namespace

// categoryCell builds its order page links from the same two settings, so the entry page and those
// links share a file name and differ by the "cat" folder.
QString fileName(const Settings& settings) {
    return setting(settings, keys::prefs::FileIndexName) +
           setting(settings, keys::prefs::filesuffix);
}

// The tag is put together piece by piece and stays open until the last line adds the ">", so any
// further attribute has to be appended before that. Background and text colour are written
// whatever their settings hold, while the image and the three link colours appear only when set.
QString CreateBodyNoJS(const Settings& settings) {
    QString body =
        fragment(QStringLiteral("pages/body-no-script.html"),
                 {{QStringLiteral("background"), setting(settings, keys::prefs::BGColor)},
                  {QStringLiteral("text"), setting(settings, keys::prefs::TextPrefColor)}});
    const QString background = setting(settings, keys::prefs::BGIMagePath);
    if (!background.isEmpty())
        body += fragment(QStringLiteral("pages/body-background.html"),
                         {{QStringLiteral("image"), QFileInfo(background).fileName()}});
    const std::pair<Key<QString>, const char*> links[] = {{keys::prefs::LinkColor, "link"},
                                                          {keys::prefs::VLinkColor, "vlink"},
                                                          {keys::prefs::ALinkColor, "Alink"}};
    for (const auto& [key, attribute] : links) {
        const QString colour = setting(settings, key);
        if (pageColourIsSet(colour))
            body += fragment(QStringLiteral("pages/body-link-colour.html"),
                             {{QStringLiteral("attribute"), QString::fromLatin1(attribute)},
                              {QStringLiteral("colour"), colour}});
    }
    return body + u'>' + kCr;
}

QString CreateMainIndexPage(const Project& project, const PageFrame& frame, const QString& bodyTag,
                            platform::Progress& progress) {
    const Settings& s = project.settings;
    PageParts parts;
    parts.title = escape::html(setting(s, keys::prefs::titlefield));
    parts.styleSheetLink = false;
    parts.bodyTag = bodyTag;
    // The common texts show here only when the merchant asks for them.
    parts.aboveArea = s.get(keys::shoppingcart::EventAboveAlsoBox)
                          ? frame.wrappers.aboveOpen +
                                includeScriptTag(QStringLiteral("above.js")) + kCr +
                                frame.wrappers.aboveClose
                          : QString();
    // Both areas are given a value even when their switch is off. joinPage puts in the wrapped
    // include when an area has no value at all, so leaving the empty string out would make the
    // common texts appear on the page.
    parts.belowArea = s.get(keys::shoppingcart::EventBelowAlsoBox)
                          ? frame.wrappers.belowOpen +
                                includeScriptTag(QStringLiteral("below.js")) + kCr +
                                frame.wrappers.belowClose + kCr
                          : QString();

    // A reference into parts, so whatever is appended below reaches joinPage without being copied
    // back. The order of the appends is the order on the page: upper text, table, lower text.
    QString& content = parts.content;
    const QString above = setting(s, keys::shoppingcart::EventAboveText);
    if (!above.isEmpty())
        content += pageText(above, s.get(keys::shoppingcart::EventAboveHTMLBox)) + kCr;
    // The table's border attributes stand as the options window wrote them.
    const Fragment rows = categoryRows(project);
    // Progress is reported once, as complete, after the rows are built; there are no steps in
    // between.
    progress.setCount(100, 100);
    content += fill(QStringLiteral("pages/index-table.html"),
                    {.fragments = {{QStringLiteral("border"),
                                    Fragment::generated(setting(s, keys::prefs::tbBdr))},
                                   {QStringLiteral("rows"), rows}}})
                   .text();
    const QString below = setting(s, keys::shoppingcart::EventBelowText);
    if (!below.isEmpty())
        content += pageText(below, s.get(keys::shoppingcart::EventBelowHTMLBox)) + kCr;
    return joinPage(frame, parts);
}

} // namespace merxly::site::pages
