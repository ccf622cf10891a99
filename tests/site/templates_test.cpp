/*
 * Checks the renderer that fills templates with values, from the smallest slot up to the built-in
 * texts. A slot is written @@name:context@@, and its context picks the escaper; blocks run from
 * @@if name@@ to @@end@@. A caller hands over texts, fragments, flags and optionally the settings,
 * and gets back either the filled text or a problem with an empty text. Most tests are tables of
 * small templates run through render or renderFill, with a refusal judged by the wording of its
 * problem. The later tests load the texts built into the program, and one follows the watches,
 * which hear of templates served and fills failed for as long as they are in scope.
 */
#include "site/templates/template_renderer.h"

#include "settings/factory_defaults.h"
#include "settings/keys/application/category.h"
#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/page/page_kind.h"
#include "settings/settings.h"
#include "site/pages/login_page.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace merxly::site {
namespace {

using Values = QMap<QString, QString>;

// The same character fares differently by context. A quote becomes &#39; in html, \' in js and
// php, and stays as it is in markup; a \r becomes &#13; in attr and <BR> in markup. The number
// context turns a decimal comma into a point, "3,5" to 3.5, and an empty value into 0, so that the
// script around it still parses. The url context trims outer blanks before it encodes.
TEST(TemplateRendererTest, FillsEachSlotThroughTheEscaperItNames) {
    const struct {
        const char* templateText;
        Values values;
        const char* expected;
    } cases[] = {
        {"no slots\r", {}, "no slots\r"},
        {"<h1>@@t:html@@</h1>", {{"t", "Kid's <b>"}}, "<h1>Kid&#39;s &lt;b&gt;</h1>"},
        {"<a title=\"@@t:attr@@\">", {{"t", "a\"\rb"}}, "<a title=\"a&quot;&#13;b\">"},
        {"<p>@@t:markup@@</p>", {{"t", "Kid's <b>new</b>\r"}}, "<p>Kid's <b>new</b><BR></p>"},
        {"var t = '@@t:js@@';", {{"t", "'</script>"}}, "var t = '\\'<\\/script>';"},
        {"var n = @@n:jsnum@@;", {{"n", "3,5"}}, "var n = 3.5;"},
        {"var n = @@n:jsnum@@;", {{"n", ""}}, "var n = 0;"},
        {"$p = '@@p:php@@';", {{"p", "a'b\\"}}, "$p = 'a\\'b\\\\';"},
        {"x = \"@@v:vb@@\"", {{"v", "say \"hi\""}}, "x = \"say \"\"hi\"\"\""},
        {"?item_name=@@v:url@@", {{"v", " A&B "}}, "?item_name=A%26B"},
        {"<name>@@v:xml@@</name>",
         {{"v", "Tea & <b>\"Cakes\"</b>"}},
         "<name>Tea &amp; &lt;b&gt;\"Cakes\"&lt;/b&gt;</name>"},
        // One name in several slots, each with its own escaper.
        {"<title>@@n:html@@</title><script>n='@@n:js@@'</script>",
         {{"n", "a'b"}},
         "<title>a&#39;b</title><script>n='a\\'b'</script>"},
        // A value is pasted once, never read again as a slot.
        {"@@a:html@@@@b:html@@", {{"a", "@@b:html@@"}, {"b", "x"}}, "@@b:html@@x"},
    };
    for (const auto& c : cases) {
        // All cases fail at the same source line, so the trace is what tells which template went
        // wrong.
        SCOPED_TRACE(c.templateText);
        const Rendered rendered = render(QStringLiteral("t.html"), c.templateText, c.values);
        // The message is put together only when the assertion fails, which is when there is a
        // problem to read, so the arrow never follows an empty one.
        ASSERT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
        EXPECT_EQ(rendered.text, QString::fromUtf8(c.expected));
    }
}

// A refusal names the template and says why, and fills nothing.
void expectRefusal(const Rendered& rendered, const char* problem) {
    // In a helper, ASSERT leaves only the helper: the caller's loop goes on with its next case. It
    // must come first, because the checks below read the problem's text.
    ASSERT_TRUE(rendered.problem);
    EXPECT_TRUE(rendered.problem->text.startsWith(QStringLiteral("Template \"t.html\"")))
        << rendered.problem->text.toStdString();
    EXPECT_TRUE(rendered.problem->text.contains(QString::fromUtf8(problem)))
        << rendered.problem->text.toStdString();
    EXPECT_TRUE(rendered.text.isEmpty());
}

TEST(TemplateRendererTest, RefusesWhatItCannotFillAndNamesWhere) {
    const struct {
        const char* templateText;
        Values values;
        const char* problem;
    } cases[] = {
        {"a\r@@t:sql@@", {{"t", "x"}}, "line 2: the slot \"t\" names the unknown context \"sql\""},
        {"@@t:html@@", {}, "line 1: no value for the slot \"t\""},
        {"@@t:html@@", {{"t", "x"}, {"u", "y"}}, "a value is given for \"u\""},
        {"a\nb\r\nc @@ d", {}, "line 3: \"@@\" starts no slot"},
        {"a @@t:html", {{"t", "x"}}, "line 1: \"@@\" starts no slot"},
        {"@@t html@@", {{"t", "x"}}, "\"@@\" starts no slot"},
        {"@@:html@@", {}, "\"@@\" starts no slot"},
        {"@@t:HTML@@", {{"t", "x"}}, "\"@@\" starts no slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        expectRefusal(render(QStringLiteral("t.html"), c.templateText, c.values), c.problem);
    }
}

// The slot of a setting, spelt as a template spells it.
template <typename K> QString slotOf(const K& key, const char* context) {
    // Takes the name from the key itself, so CouponsText with "html" gives
    // @@shoppingcart.CouponsText:html@@ and the tests follow the key's own spelling.
    return QStringLiteral("@@") + key.name() + u':' + QString::fromUtf8(context) +
           QStringLiteral("@@");
}

// A text setting goes through the slot's escaper, a flag is written as true or false, and a whole
// number in decimal with its sign. No value is passed for these slots: the dotted name alone sends
// the renderer to the settings.
TEST(TemplateRendererTest, FillsASettingsSlotFromTheSettingsByItsType) {
    settings::Settings settings = settings::factorySettings();
    // The text holds a single quote, double quotes, a closing tag and a \r, so that html, attr,
    // markup and js each give a different result. In js, for example, </p> becomes <\/p> and the
    // \r becomes the two characters \r.
    settings.set(keys::shoppingcart::CouponsText, QStringLiteral("Kid's \"deals\" </p>\r"));
    settings.set(keys::shoppingcart::CartProductID, true);
    settings.set(keys::shoppingcart::FinalClearCart, false);
    settings.set(keys::prefs::TypePop, -2);
    const QString text = slotOf(keys::shoppingcart::CouponsText, "html");
    const struct {
        QString templateText;
        Values values;
        const char* expected;
    } cases[] = {
        {text, {}, "Kid&#39;s &quot;deals&quot; &lt;/p&gt;\r"},
        {slotOf(keys::shoppingcart::CouponsText, "attr"),
         {},
         "Kid&#39;s &quot;deals&quot; &lt;/p&gt;&#13;"},
        {slotOf(keys::shoppingcart::CouponsText, "markup"), {}, "Kid's \"deals\" </p><BR>"},
        {slotOf(keys::shoppingcart::CouponsText, "js"), {}, "Kid\\'s \\\"deals\\\" <\\/p>\\r"},
        {slotOf(keys::shoppingcart::CartProductID, "js"), {}, "true"},
        {slotOf(keys::shoppingcart::FinalClearCart, "html"), {}, "false"},
        {slotOf(keys::prefs::TypePop, "jsnum"), {}, "-2"},
        // Beside the caller's own values; a setting's name is never theirs.
        {QStringLiteral("<p>@@n:html@@ ") + text + QStringLiteral("</p>"),
         {{"n", "<1>"}},
         "<p>&lt;1&gt; Kid&#39;s &quot;deals&quot; &lt;/p&gt;\r</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText.toStdString());
        const Rendered rendered =
            render(QStringLiteral("t.html"), c.templateText, c.values, &settings);
        ASSERT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
        EXPECT_EQ(rendered.text, QString::fromUtf8(c.expected));
    }
}

// Names are matched with their case, so couponstext finds nothing. A name that exists but stands
// for more than one plain value, such as a table, gets its own message. A second dot, as in
// CouponsText.x, breaks the form of a slot, so that case is refused before any setting is looked
// up.
TEST(TemplateRendererTest, RefusesASettingsSlotThatNamesNoSettingItCanFill) {
    const settings::Settings settings = settings::factorySettings();
    const QString known = slotOf(keys::shoppingcart::CouponsText, "html");
    const struct {
        QString templateText;
        // A pointer for each case, because one of them passes none: a slot that is right in itself
        // is still refused when no settings are given.
        const settings::Settings* settings;
        const char* problem;
    } cases[] = {
        {QStringLiteral("a\r@@shoppingcart.NoSuchNote:html@@"), &settings,
         "line 2: the slot names no setting \"shoppingcart.NoSuchNote\""},
        {QStringLiteral("@@shoppingcart.couponstext:html@@"), &settings, "names no setting"},
        {QStringLiteral("@@") + keys::shoppingcart::CategoryName.tableName() +
             QStringLiteral(":html@@"),
         &settings, "which is no single setting"},
        {slotOf(keys::prefs::defaultOutFolder, "html"), &settings, "which is no single setting"},
        {known, nullptr, "and no settings are given"},
        {slotOf(keys::shoppingcart::CouponsText, "sql"), &settings, "unknown context \"sql\""},
        {QStringLiteral("@@shoppingcart.CouponsText.x:html@@"), &settings, "starts no slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText.toStdString());
        expectRefusal(render(QStringLiteral("t.html"), c.templateText, {}, c.settings), c.problem);
    }
}

// A fragment slot takes only a rendered fragment, as it stands; a text slot
// only text, through its escaper.
TEST(TemplateRendererTest, FillsFragmentSlotsWithRenderedFragmentsAsTheyStand) {
    // The ampersand and the tags would be changed by the html escaper, so finding them untouched
    // shows that a fragment passes none.
    const Fragment row = Fragment::generated(QStringLiteral("<td>a & b</td>"));
    // An empty Fragment still counts as a value given: its slot is filled with nothing instead of
    // being refused. One fragment may fill several slots, as the two cells in the third case show.
    const struct {
        const char* templateText;
        Fill fill;
        const char* expected;
    } cases[] = {
        {"<tr>@@cells:fragment@@</tr>", {.fragments = {{"cells", row}}}, "<tr><td>a & b</td></tr>"},
        {"<tr>@@cells:fragment@@</tr>", {.fragments = {{"cells", Fragment()}}}, "<tr></tr>"},
        // Beside a text slot of its own name space; both kinds in one
        // template.
        {"<tr title=\"@@t:attr@@\">@@cells:fragment@@@@cells:fragment@@</tr>",
         {.texts = {{"t", "<x>"}}, .fragments = {{"cells", row}}},
         "<tr title=\"&lt;x&gt;\"><td>a & b</td><td>a & b</td></tr>"},
        // A fragment is pasted after the scan, so its "@@" is text.
        {"@@f:fragment@@", {.fragments = {{"f", Fragment::generated("@@t:html@@")}}}, "@@t:html@@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        const Rendered rendered = renderFill(QStringLiteral("t.html"), c.templateText, c.fill);
        ASSERT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
        EXPECT_EQ(rendered.text, QString::fromUtf8(c.expected));
    }
    // Fragments join in order.
    EXPECT_EQ((Fragment::generated("a") + Fragment::generated("b")).text(), QStringLiteral("ab"));
}

// A block stands in the page only when the text setting it names is set;
// blocks nest, and the slots of a block left out are still checked.
TEST(TemplateRendererTest, WritesABlockOnlyWhenItsSettingIsSet) {
    // One setting holds text and the other is empty, and an empty text counts as not set. The
    // cases below differ only in how blocks on these two are placed.
    settings::Settings settings = settings::factorySettings();
    settings.set(keys::shoppingcart::CouponsText, QStringLiteral("Save <b>10</b>"));
    settings.set(keys::shoppingcart::CommentsText, QString());
    // In the nested cases the outer block decides first. With the outer set and the inner empty,
    // 1, 3 and 4 remain; with the two swapped only 4 remains, as the inner block goes with the
    // outer one although its own setting is set.
    const struct {
        const char* templateText;
        Fill fill;
        const char* expected;
    } cases[] = {
        {"a@@if shoppingcart.CouponsText@@<p>@@shoppingcart.CouponsText:markup@@</p>@@end@@b",
         {},
         "a<p>Save <b>10</b></p>b"},
        {"a@@if shoppingcart.CommentsText@@<p>@@shoppingcart.CommentsText:html@@</p>@@end@@b",
         {},
         "ab"},
        // Line ends inside and around a block stay where they stand.
        {"<div>\r@@if shoppingcart.CommentsText@@<p>\r</p>\r@@end@@</div>\r",
         {},
         "<div>\r</div>\r"},
        {"@@if shoppingcart.CouponsText@@1@@if shoppingcart.CommentsText@@2@@end@@3@@end@@4",
         {},
         "134"},
        {"@@if shoppingcart.CommentsText@@1@@if shoppingcart.CouponsText@@2@@end@@3@@end@@4",
         {},
         "4"},
        // A value used only in a block left out is still a slot's value.
        {"@@if shoppingcart.CommentsText@@@@n:html@@@@f:fragment@@@@end@@.",
         {.texts = {{"n", "x"}}, .fragments = {{"f", Fragment::generated("y")}}},
         "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        // The cases are const, so each Fill is copied before the settings are added. It holds only
        // a pointer to them, which stays good because settings lives until the test ends.
        Fill fill = c.fill;
        fill.settings = &settings;
        const Rendered rendered = renderFill(QStringLiteral("t.html"), c.templateText, fill);
        ASSERT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
        EXPECT_EQ(rendered.text, QString::fromUtf8(c.expected));
    }
}

// A block naming a flag stands in the page only when the generator's flag
// is true, inside or around setting blocks, with the bytes it holds.
TEST(TemplateRendererTest, WritesAFlagBlockOnlyWhenItsFlagIsTrue) {
    settings::Settings settings = settings::factorySettings();
    settings.set(keys::shoppingcart::CouponsText, QStringLiteral("Save"));
    settings.set(keys::shoppingcart::CommentsText, QString());
    // A name without a dot is a flag, one with a dot a setting, and the two kinds nest in either
    // order. With on true and CommentsText empty, "1", a block on CommentsText holding "2", and
    // "3" give 13. The blanks and the \r inside a block belong to it: they appear with it and go
    // with it.
    const struct {
        const char* templateText;
        Fill fill;
        const char* expected;
    } cases[] = {
        {"a@@if on@@ x = 0; \r@@end@@b", {.flags = {{"on", true}}}, "a x = 0; \rb"},
        {"a@@if on@@ x = 0; \r@@end@@b", {.flags = {{"on", false}}}, "ab"},
        {"@@if on@@1@@end@@@@if off@@2@@end@@@@if on@@3@@end@@",
         {.flags = {{"on", true}, {"off", false}}},
         "13"},
        {"@@if on@@1@@if off@@2@@end@@3@@end@@4", {.flags = {{"on", true}, {"off", false}}}, "134"},
        {"@@if off@@1@@if on@@2@@end@@3@@end@@4", {.flags = {{"on", true}, {"off", false}}}, "4"},
        {"@@if on@@1@@if shoppingcart.CouponsText@@2@@end@@3@@end@@",
         {.flags = {{"on", true}}},
         "123"},
        {"@@if on@@1@@if shoppingcart.CommentsText@@2@@end@@3@@end@@",
         {.flags = {{"on", true}}},
         "13"},
        {"@@if shoppingcart.CouponsText@@1@@if on@@2@@end@@3@@end@@",
         {.flags = {{"on", false}}},
         "13"},
        {"@@if shoppingcart.CommentsText@@1@@if on@@2@@end@@3@@end@@",
         {.flags = {{"on", true}}},
         ""},
        // A flag and a text of the same name are apart: the one picks the
        // block, the other fills the slot, shown or not.
        {"[@@if colour@@ bgcolor=\"#@@colour:js@@\"@@end@@]",
         {.texts = {{"colour", "F\"0"}}, .flags = {{"colour", true}}},
         "[ bgcolor=\"#F\\\"0\"]"},
        {"[@@if colour@@ bgcolor=\"#@@colour:js@@\"@@end@@]",
         {.texts = {{"colour", "F00"}}, .flags = {{"colour", false}}},
         "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        // The copy lets the settings be added to every case, also to those whose blocks name only
        // flags.
        Fill fill = c.fill;
        fill.settings = &settings;
        const Rendered rendered = renderFill(QStringLiteral("t.js"), c.templateText, fill);
        ASSERT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
        EXPECT_EQ(rendered.text, QString::fromUtf8(c.expected));
    }
}

// Text and fragment are not exchanged for each other, even under the right name. A flag must name
// a block: one called "on" is refused when only a slot carries that name, and a misspelt "of" is
// refused at its block. The form of a block is strict as well, so a second blank after "if" or a
// trailing dot makes it no block at all. An @@end@@ closes the innermost open block, so one
// @@end@@ after two openings leaves the outer one open.
TEST(TemplateRendererTest, RefusesFragmentsAndBlocksItCannotFillAndNamesWhere) {
    const settings::Settings settings = settings::factorySettings();
    const Fragment f = Fragment::generated(QStringLiteral("<td></td>"));
    const struct {
        const char* templateText;
        Fill fill;
        const char* problem;
    } cases[] = {
        {"<tr>\r@@cells:fragment@@</tr>",
         {.texts = {{"cells", "<td></td>"}}},
         "line 2: the slot \"cells\" takes a rendered fragment, and text is given for it"},
        {"<p>@@t:html@@</p>",
         {.fragments = {{"t", f}}},
         "line 1: the slot \"t\" escapes text, and a rendered fragment is given for it"},
        {"@@cells:fragment@@", {}, "line 1: no value for the slot \"cells\""},
        {"@@t:html@@",
         {.texts = {{"t", "x"}}, .fragments = {{"u", f}}},
         "a value is given for \"u\", which stands in no slot"},
        {"@@shoppingcart.CouponsText:fragment@@",
         {.settings = &settings},
         "line 1: the slot names the setting \"shoppingcart.CouponsText\", a text, as a fragment"},
        {"a\r\r@@if shoppingcart.NoSuchNote@@x@@end@@",
         {.settings = &settings},
         "line 3: the block names no setting \"shoppingcart.NoSuchNote\""},
        {"@@if shoppingcart.CartProductID@@x@@end@@",
         {.settings = &settings},
         "line 1: the block names \"shoppingcart.CartProductID\", which is no text setting"},
        {"@@if shoppingcart.CouponsText@@x@@end@@",
         {},
         "line 1: the block names \"shoppingcart.CouponsText\", and no settings are given"},
        {"a\r@@if shoppingcart.CouponsText@@\rx",
         {.settings = &settings},
         "line 2: the block is never closed by \"@@end@@\""},
        {"@@if shoppingcart.CouponsText@@@@if shoppingcart.CouponsText@@x@@end@@",
         {.settings = &settings},
         "the block is never closed"},
        {"x\r@@end@@", {.settings = &settings}, "line 2: \"@@end@@\" closes no block"},
        {"@@if CouponsText@@x@@end@@",
         {.settings = &settings},
         "line 1: the block names no flag \"CouponsText\" given, nor a setting"},
        {"a\r@@if on@@x@@end@@\r@@if of@@y@@end@@",
         {.flags = {{"on", true}}},
         "line 3: the block names no flag \"of\" given, nor a setting"},
        {"@@if on@@x@@end@@",
         {.flags = {{"on", true}, {"off", false}}},
         "a flag is given for \"off\", which names no block"},
        {"@@on:html@@",
         {.texts = {{"on", "x"}}, .flags = {{"on", true}}},
         "a flag is given for \"on\", which names no block"},
        {"a\r@@if on@@\rx", {.flags = {{"on", true}}}, "line 2: the block is never closed"},
        {"@@if on@@\r@@t:html@@@@end@@",
         {.flags = {{"on", false}}},
         "line 2: no value for the slot \"t\""},
        {"@@if on.@@x@@end@@", {.flags = {{"on", true}}}, "\"@@\" starts no slot"},
        {"@@if  shoppingcart.CouponsText@@x@@end@@",
         {.settings = &settings},
         "\"@@\" starts no slot"},
        // A slot inside a block left out is checked all the same.
        {"@@if shoppingcart.CouponsText@@\r@@t:sql@@@@end@@",
         {.texts = {{"t", "x"}}, .settings = &settings},
         "line 2: the slot \"t\" names the unknown context \"sql\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        // The template must be called t.html here, since expectRefusal looks for that name at the
        // start of the problem.
        expectRefusal(renderFill(QStringLiteral("t.html"), c.templateText, c.fill), c.problem);
    }
}

// The watch hears of every template asked for and of every fill that fails,
// while it is installed, beside any other watch installed (a publish run's
// inside a tool's).
TEST(TemplateRendererTest, TellsTheWatchWhatIsServedAndWhatFails) {
    QStringList served, failed, outerFailed;
    // Listens for failures only, its first callback being left empty, and stays installed until
    // the test ends, so it hears both what happens inside the inner scope and what comes after it.
    const ScopedTemplateWatch outer(
        {{}, [&outerFailed](const Problem& problem) { outerFailed.append(problem.text); }});
    {
        // Installed inside the outer watch and removed at the closing brace; served and failed
        // must not grow after that.
        const ScopedTemplateWatch watch(
            {[&served](const QString& name) { served.append(name); },
             [&failed](const Problem& problem) { failed.append(problem.text); }});
        // This template fills without any values, while row.html lacks a value for its slot "gap"
        // and missing.html does not exist. A failed call returns an empty result, and its cause is
        // to be had from the watch.
        EXPECT_FALSE(fill(QStringLiteral("pages/blank-cell.html")).isEmpty());
        EXPECT_TRUE(fill(QStringLiteral("pages/row.html")).isEmpty());
        EXPECT_TRUE(fragment(QStringLiteral("missing.html")).isEmpty());
    }
    // Asked for once more after the inner watch is gone, which is why the list below holds this
    // name only once.
    fill(QStringLiteral("pages/blank-cell.html"));
    // Names are reported in the order asked for, also for a template that then fails to fill or
    // cannot be found.
    EXPECT_EQ(served,
              (QStringList{QStringLiteral("pages/blank-cell.html"),
                           QStringLiteral("pages/row.html"), QStringLiteral("missing.html")}));
    // Both failures must be there before at() reads them. The successful fill adds none.
    ASSERT_EQ(failed.size(), 2);
    EXPECT_TRUE(failed.at(0).contains(QStringLiteral("no value for the slot \"gap\"")))
        << failed.at(0).toStdString();
    EXPECT_TRUE(failed.at(1).contains(QStringLiteral("missing.html")));
    // Fails for the same reason as the fill of row.html above, but only the outer watch is left to
    // hear it.
    fragment(QStringLiteral("pages/row.html"));
    EXPECT_EQ(failed.size(), 2);
    // The outer watch has the two failures of the inner scope and then the one after it. That last
    // text equals the first, so fill and fragment word the same failure alike.
    EXPECT_EQ(outerFailed, failed + QStringList{failed.at(0)});
}

// Loaded texts end their lines in \r. The check for \n covers the whole text, so a \r\n further
// down would fail it as well.
TEST(TemplateRendererTest, LoadsBuiltInTextsWithTheProgramsLineEnd) {
    const TemplateText login = loadTemplate(QStringLiteral("login.php"));
    ASSERT_FALSE(login.problem) << login.problem->text.toStdString();
    EXPECT_TRUE(login.text.startsWith(QStringLiteral("<?php \rsession_cache_expire(30);\r")));
    EXPECT_FALSE(login.text.contains(u'\n'));

    const TemplateText missing = loadTemplate(QStringLiteral("missing.html"));
    EXPECT_TRUE(missing.problem);
    EXPECT_TRUE(missing.problem->text.contains(QStringLiteral("missing.html")));
    // A failure to load comes through as the problem of the rendering, so a caller of
    // renderTemplate need not load the text first to find out.
    EXPECT_TRUE(renderTemplate(QStringLiteral("missing.html"), {}).problem);
}

// Every built-in text renders once with a value for each of its slots and
// the factory settings: no slot names an unknown escaper or no setting, and
// no "@@" is left that starts no slot.
TEST(TemplateRendererTest, EveryBuiltInTextRendersWithItsSlotsFilled) {
    const QString root = QStringLiteral(":/site/templates/");
    // The name part admits no dot, so slots such as shoppingcart.CouponsText are passed over here
    // and are filled from the settings instead.
    static const QRegularExpression slot(QStringLiteral("@@([A-Za-z0-9_]+):([A-Za-z]+)@@"));
    // Leaves out blocks on settings in the same way: only names without a dot are flags the test
    // has to supply.
    static const QRegularExpression flagBlock(QStringLiteral("@@if ([A-Za-z0-9_]+)@@"));
    QStringList names;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    // Cuts the resource root off each path, which leaves names like pages/row.html, the form
    // loadTemplate takes.
    while (it.hasNext())
        names.append(it.next().mid(root.size()));
    // Without this, a wrong root would give an empty list and the loop would pass without checking
    // anything.
    ASSERT_FALSE(names.isEmpty());
    const settings::Settings settings = settings::factorySettings();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const TemplateText text = loadTemplate(name);
        ASSERT_FALSE(text.problem) << text.problem->text.toStdString();
        // Filled with exactly the names found in this one text, as the renderer refuses a missing
        // value and an unused one alike. A name that occurs twice is simply inserted again under
        // the same key.
        Fill fill{.settings = &settings};
        for (const QRegularExpressionMatch& match : slot.globalMatch(text.text)) {
            if (match.captured(2) == u"fragment")
                fill.fragments.insert(match.captured(1), Fragment::generated(QStringLiteral("x")));
            else
                fill.texts.insert(match.captured(1), QStringLiteral("x"));
        }
        // Flags are all true, so that the blocks they name are written out.
        for (const QRegularExpressionMatch& match : flagBlock.globalMatch(text.text))
            fill.flags.insert(match.captured(1), true);
        const Rendered rendered = renderTemplateFill(name, fill);
        // EXPECT lets the loop go on, so one run lists all the templates that do not render.
        EXPECT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
    }
}

// Two templates that differ only in white space are one text kept twice:
// a change to the one misses the other. Where the bytes must differ, the
// statement belongs in its parent, in a block.
TEST(TemplateRendererTest, NoTwoBuiltInTextsAreEqualOnceWhiteSpaceIsRemoved) {
    const QString root = QStringLiteral(":/site/templates/");
    // Maps a text without its white space to the first template that had it. A third equal
    // template is therefore reported against the first, not the second.
    QMap<QString, QString> firstWithText;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(root.size());
        const TemplateText text = loadTemplate(name);
        ASSERT_FALSE(text.problem) << text.problem->text.toStdString();
        QString bare;
        for (const QChar c : text.text) {
            // Drops blanks, tabs and line ends wherever they stand, also inside quoted strings, so
            // two texts that differ only within a string's blanks count as equal too.
            if (!c.isSpace())
                bare += c;
        }
        // A match is a failure but does not end the test, so further pairs are still found.
        if (const auto found = firstWithText.constFind(bare); found != firstWithText.constEnd())
            ADD_FAILURE() << found->toStdString() << " and " << name.toStdString()
                          << " are equal once white space is removed";
        else
            firstWithText.insert(bare, name);
    }
    // At least two different texts must have been seen; otherwise an empty or wrong folder would
    // pass unnoticed.
    EXPECT_GT(firstWithText.size(), 1);
}

TEST(TemplateRendererTest, LoginPageHoldsThePasswordBetweenItsTwoPieces) {
    // The page as it has always been published, around the literal.
    const QString before =
        "<?php \rsession_cache_expire(30);\rsession_start();\r  \r$myPassword = ";
    // Starts with the semicolon because the password's literal ends right before it. Blanks at
    // line ends and the bare \r are part of the page and are compared too.
    const QString after =
        ";   //place your password here\r///////////////////////////////////////////////// \r"
        "if (($_SESSION['password'] ?? '') === '') {$_SESSION['password'] = $_POST['password'] "
        "?? '';}\rif (!is_string($_SESSION['password']) || !hash_equals($myPassword, "
        "$_SESSION['password'])){\runset($_SESSION['password']); \recho \" <form method='post' "
        "action=''>\r<table align=center border = 1 cellspacing='2' cellpadding='2'><tr><td  "
        "bgcolor='#CCCCCC'>Enter your password: </td></tr><tr><td> \r<input type='password' "
        "name='password'>&nbsp;<input type='submit'>\r</td></tr></table></form>\";\r     "
        "exit();\r     }\r?> \r";
    // The second value is the PHP literal with its quotes. In a single-quoted PHP string only the
    // quote and the backslash need a backslash before them, so it's becomes 'it\'s' and back\slash
    // gets a doubled backslash, while blanks and the exclamation mark stay. An empty password
    // still gives a valid literal, ''.
    const std::pair<const char*, const char*> cases[] = {
        {"", "''"},
        {"secret", "'secret'"},
        {"S3cr3t 2024!", "'S3cr3t 2024!'"},
        {"it's", R"('it\'s')"},
        {"back\\slash", R"('back\\slash')"},
    };
    for (const auto& [password, literal] : cases) {
        SCOPED_TRACE(password);
        const Rendered page = renderTemplate(QStringLiteral("login.php"),
                                             {{"password", QString::fromUtf8(password)}});
        ASSERT_FALSE(page.problem) << page.problem->text.toStdString();
        EXPECT_EQ(page.text, before + QString::fromUtf8(literal) + after);
        // joinLoginPage must give the very page that the template gives, so a change to either one
        // alone fails here.
        EXPECT_EQ(pages::joinLoginPage(QString::fromUtf8(password)), page.text);
    }
}

} // namespace
} // namespace merxly::site
