/*
 * Checks how the frame around a page's content is built and then used. buildPageFrame makes it
 * from the settings and the cut template, categoryFrame derives a category's variant from the
 * site's frame, and joinPage lays the frame's pieces around the parts of one page. The category
 * and join tests fill a PageFrame by hand, so their results do not depend on the settings.
 */
#include "site/pages/page_frame.h"

#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/template_colours.h"
#include "site/pages/include_files.h"
#include "site/pages/login_page.h"
#include "site/pages/page_head.h"

#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

TEST(PageFrameTest, ACategorysOwnTemplateAndPasswordChangeOnlyItsFrame) {
    PageFrame site;
    site.preprocessing = "<!-- site -->";
    site.suffix = ".html";
    site.head = "[head]";
    site.logoBars[0] = "[bar]";
    // An empty path or password means the category has none of its own, so the site's value must
    // come through. The first row therefore expects .html and the site's comment unchanged.
    const struct {
        const char* name;
        QString ownTemplate, password;
        bool customTemplate;
        QString suffix, preprocessing;
    } cases[] = {
        {"neither", "", "", false, ".html", "<!-- site -->"},
        {"own template", "/t/own.html", "", true, ".html", "<!-- site -->"},
        {"password", "", "pa'ss", false, ".php", pages::joinLoginPage("pa'ss")},
        {"both", "/t/own.html", "x", true, ".php", pages::joinLoginPage("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageFrame frame = categoryFrame(site, c.ownTemplate, c.password);
        EXPECT_EQ(frame.customTemplate, c.customTemplate);
        EXPECT_EQ(frame.suffix, c.suffix);
        EXPECT_EQ(frame.preprocessing, c.preprocessing);
        EXPECT_EQ(frame.head, site.head);
        EXPECT_EQ(frame.logoBar(0), site.logoBar(0));
    }
    // The table compares with joinLoginPage itself and would not notice wrong quoting there. This
    // line pins the text: pa'ss must appear as 'pa\'ss', since a bare apostrophe would end the PHP
    // string early.
    EXPECT_TRUE(categoryFrame(site, {}, "pa'ss").preprocessing.contains("'pa\\'ss'"));
}

TEST(PageFrameTest, FrameIsBuiltFromTheSettingsWithoutChangingThem) {
    Settings s;
    s.set(keys::prefs::filesuffix, ".htm");
    s.set(keys::prefs::LogoPop, "0");
    s.set(keys::shoppingcart::PreprocessingText, "<?php /* pre */ ?>");
    const Settings before = s;
    const TemplatePieces pieces = cutTemplate(builtInTemplate());
    const FrameBuild build = buildPageFrame(s, pieces);
    EXPECT_TRUE(build.problems.isEmpty());
    EXPECT_TRUE(s == before);
    EXPECT_EQ(build.frame.pieces.body7, "</title>\r");
    EXPECT_EQ(build.frame.suffix, ".htm");
    EXPECT_EQ(build.frame.preprocessing, "<?php /* pre */ ?>");
    // Bar 0 links the image beside the page and bar 1 the same image one folder up, so a page in a
    // subfolder needs bar 1.
    EXPECT_TRUE(build.frame.logoBar(0).contains("src=\"wcreated.jpg\""));
    EXPECT_TRUE(build.frame.logoBar(1).contains("src=\"../wcreated.jpg\""));
    EXPECT_FALSE(build.frame.customTemplate);
}

// A template of the merchant's own: each piece stands once, in its place
// around the page's parts, its body tag giving way to the page's; the
// order form writes the pieces of its head without their blanks.
TEST(PageFrameTest, TheMerchantsTemplatePiecesStandAroundThePagesParts) {
    PageFrame frame;
    frame.pieces.body1 = " <html><title>";
    frame.pieces.body7 = "</title> \r";
    frame.pieces.body2 = "\r</head><body class=\"own\">\r";
    frame.pieces.body3 = "[3]";
    frame.pieces.body4 = "[4]";
    frame.pieces.body5 = "[5]";
    frame.pieces.body6 = "[6]";
    frame.customTemplate = true;
    frame.preprocessing = "<?php ?>";
    frame.head = "<meta>";
    frame.logoBars[0] = "[bar]";
    frame.logoBars[1] = "[bar below]";
    frame.wrappers = {"(a", "a)", "(b", "b)", "(d", "d)"};
    PageParts parts;
    parts.title = "T";
    parts.ownHead = "<script>";
    parts.afterHead = "<after>";
    parts.bodyTag = "<body>";
    parts.content = "C";
    const QString above = "(a\r" + includeScriptTag("above.js") + "\ra)";
    const QString below = "(b\r" + includeScriptTag("below.js") + "\rb)\r";
    // The bar is entry 0 although entry 1 is filled too; a join that picked the wrong one would
    // show "[bar below]". The third wrapper pair, "(d" and "d)", appears in neither expected page.
    const QString body = "<after>\r<body>\r[3]\r" + above + "[4]\rC[5]\r" + below + "[bar]\r[6]";
    const QString styleSheet = CreateCSSlinkHead(0);
    EXPECT_EQ(joinPage(frame, parts), "<?php ?> <html><title>T</title> \r<meta>" + styleSheet +
                                          "<script>\r</head>\r" + body);
    // Trimming works on the ends of the head pieces: "</title> \r" loses its blank and return, and
    // body2 shrinks to "</head>". The text from afterHead on keeps its line ends, so the flag must
    // not reach the body pieces.
    parts.trimmedPieces = true;
    EXPECT_EQ(joinPage(frame, parts),
              "<?php ?><html><title>T</title><meta>" + styleSheet + "<script></head>" + body);
}

} // namespace
} // namespace merxly::site::pages
