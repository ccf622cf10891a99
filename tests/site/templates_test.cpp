#include "site/templates/template_renderer.h"

#include "settings/factory_defaults.h"
#include "settings/keys/application.h"
#include "settings/keys/cart.h"
#include "settings/keys/page.h"
#include "settings/settings.h"
#include "site/scripts/login_page.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace merxly::site {
namespace {

using Values = QMap<QString, QString>;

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
        // One name in several slots, each with its own escaper.
        {"<title>@@n:html@@</title><script>n='@@n:js@@'</script>",
         {{"n", "a'b"}},
         "<title>a&#39;b</title><script>n='a\\'b'</script>"},
        // A value is pasted once, never read again as a slot.
        {"@@a:html@@@@b:html@@", {{"a", "@@b:html@@"}, {"b", "x"}}, "@@b:html@@x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        const Rendered rendered = render(QStringLiteral("t.html"), c.templateText, c.values);
        ASSERT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
        EXPECT_EQ(rendered.text, QString::fromUtf8(c.expected));
    }
}

// A refusal names the template and says why, and fills nothing.
void expectRefusal(const Rendered& rendered, const char* problem) {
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
    return QStringLiteral("@@") + key.name() + u':' + QString::fromUtf8(context) +
           QStringLiteral("@@");
}

TEST(TemplateRendererTest, FillsASettingsSlotFromTheSettingsByItsType) {
    settings::Settings settings = settings::factorySettings();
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

TEST(TemplateRendererTest, RefusesASettingsSlotThatNamesNoSettingItCanFill) {
    const settings::Settings settings = settings::factorySettings();
    const QString known = slotOf(keys::shoppingcart::CouponsText, "html");
    const struct {
        QString templateText;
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

TEST(TemplateRendererTest, LoadsBuiltInTextsWithTheProgramsLineEnd) {
    const TemplateText login = loadTemplate(QStringLiteral("login.php"));
    ASSERT_FALSE(login.problem) << login.problem->text.toStdString();
    EXPECT_TRUE(login.text.startsWith(QStringLiteral("<?php \rsession_cache_expire(30);\r")));
    EXPECT_FALSE(login.text.contains(u'\n'));

    const TemplateText missing = loadTemplate(QStringLiteral("missing.html"));
    EXPECT_TRUE(missing.problem);
    EXPECT_TRUE(missing.problem->text.contains(QStringLiteral("missing.html")));
    EXPECT_TRUE(renderTemplate(QStringLiteral("missing.html"), {}).problem);
}

// Every built-in text renders once with a value for each of its slots and
// the factory settings: no slot names an unknown escaper or no setting, and
// no "@@" is left that starts no slot.
TEST(TemplateRendererTest, EveryBuiltInTextRendersWithItsSlotsFilled) {
    const QString root = QStringLiteral(":/site/templates/");
    static const QRegularExpression slot(QStringLiteral("@@([A-Za-z0-9_]+):[A-Za-z]+@@"));
    QStringList names;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(it.next().mid(root.size()));
    ASSERT_FALSE(names.isEmpty());
    const settings::Settings settings = settings::factorySettings();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const TemplateText text = loadTemplate(name);
        ASSERT_FALSE(text.problem) << text.problem->text.toStdString();
        Values values;
        for (const QRegularExpressionMatch& match : slot.globalMatch(text.text))
            values.insert(match.captured(1), QStringLiteral("x"));
        const Rendered rendered = renderTemplate(name, values, &settings);
        EXPECT_FALSE(rendered.problem) << rendered.problem->text.toStdString();
    }
}

TEST(TemplateRendererTest, LoginPageHoldsThePasswordBetweenItsTwoPieces) {
    // The page as it has always been published, around the literal.
    const QString before =
        "<?php \rsession_cache_expire(30);\rsession_start();\r  \r$myPassword = ";
    const QString after =
        ";   //place your password here\r///////////////////////////////////////////////// \r"
        "if (($_SESSION['password'] ?? '') === '') {$_SESSION['password'] = $_POST['password'] "
        "?? '';}\rif (!is_string($_SESSION['password']) || !hash_equals($myPassword, "
        "$_SESSION['password'])){\runset($_SESSION['password']); \recho \" <form method='post' "
        "action=''>\r<table align=center border = 1 cellspacing='2' cellpadding='2'><tr><td  "
        "bgcolor='#CCCCCC'>Enter your password: </td></tr><tr><td> \r<input type='password' "
        "name='password'>&nbsp;<input type='submit'>\r</td></tr></table></form>\";\r     "
        "exit();\r     }\r?> \r";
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
        EXPECT_EQ(scripts::joinLoginPage(QString::fromUtf8(password)), page.text);
    }
}

} // namespace
} // namespace merxly::site
