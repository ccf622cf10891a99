/*
 * Checks the markup and script that pages share: head tags, the template's body tag, the style
 * sheet link and the two include scripts. The tests that need settings start from an empty
 * Settings object and add to it step by step, so each expected string depends on the set calls
 * before it.
 */
#include "site/pages/include_files.h"
#include "site/pages/page_head.h"

#include "model/project.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

TEST(PageHeadTest, HeadHoldsTheTagsWhoseSettingsAreSet) {
    const QString contentType =
        "<META  HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=utf-8\">";
    Settings s;
    EXPECT_EQ(CreateHead(s), contentType);

    s.set(keys::prefs::JSProtect, true);
    EXPECT_EQ(CreateHead(s), "<META  HTTP-EQUIV=\"imagetoolbar\" CONTENT=\"no\"> \r" + contentType);

    // JSProtect goes off again so that the next string shows the other tags alone. The content
    // type tag stays last, with no line end after it.
    s.set(keys::prefs::JSProtect, false);
    s.set(keys::prefs::KeywordsField, "hats");
    s.set(keys::prefs::DescriptionField, "Hat shop");
    s.set(keys::shoppingcart::CSSbox, true);
    s.set(keys::shoppingcart::CSSURL, "my.css");
    EXPECT_EQ(CreateHead(s), "<meta name=\"keywords\" content=\"hats\">\r"
                             "<meta name=\"description\" content=\"Hat shop\">\r"
                             " <LINK type=\"text/css\" rel=\"stylesheet\" href=\"my.css\" > \r" +
                                 contentType);
}

TEST(PageHeadTest, TemplateBodyTagIsTakenOutOnlyWithACustomTemplate) {
    Settings s;
    const QString piece = "</head>\r<BODY onload=\"x()\">\r<p>";
    EXPECT_EQ(createbodycustom1(customTemplateInUse(s), piece), piece);
    s.set(keys::prefs::CustomBox, true);
    // The ticked box alone does not count as a custom template; the piece changes once a path is
    // set as well. The returns on both sides of the removed tag stay, hence the "\r\r" at the end.
    EXPECT_EQ(createbodycustom1(customTemplateInUse(s), piece), piece);
    s.set(keys::prefs::CustomPathField, "/t.html");
    EXPECT_EQ(createbodycustom1(customTemplateInUse(s), piece), "</head>\r\r<p>");
}

TEST(StyleSheetLinkTest, OneLevelUpPerDepthAndOneForTheCategoryFolder) {
    const QString tail = "MXPDefault.css\" type=\"text/css\" rel=\"stylesheet\"> \r";
    EXPECT_EQ(CreateCSSlinkHead(0), "<LINK href=\"../" + tail);
    EXPECT_EQ(CreateCSSlinkHead(1), "<LINK href=\"../../" + tail);
    // A depth below zero counts as 0, so the link keeps its one "../".
    EXPECT_EQ(CreateCSSlinkHead(-3), CreateCSSlinkHead(0));
}

TEST(IncludeFilesTest, IncludeScriptWritesTheTextWhateverItHolds) {
    Settings s;
    // The line break turns into <BR>, since a raw one may not stand inside a quoted script string.
    // The slash in \o/ stays as it is, while the one after "<" gets a backslash.
    s.set(keys::prefs::HeaderField, "Welcome to \"Joe's\"\rshop \\o/ </script>");
    s.set(keys::prefs::FooterField, "Bye");
    // The markup the page gets, in a script string: the apostrophe gets its
    // backslash there, and the string can end neither early nor the script.
    EXPECT_EQ(CreateAboveFile(s),
              "document.write(\"Welcome to \\\"Joe\\'s\\\"<BR>shop \\\\o/ <\\/script>\")\r\r");
    EXPECT_EQ(CreateBelowFile(s), "document.write(\"Bye\")\r\r");
    EXPECT_EQ(aboveFilePath(), "includes/above.js");
    EXPECT_EQ(belowFilePath(), "includes/below.js");
}

} // namespace
} // namespace merxly::site::pages
