#include "site/pages/page_frame.h"

#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/pages/login_page.h"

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
    EXPECT_TRUE(build.frame.logoBar(0).contains("src=\"wcreated.jpg\""));
    EXPECT_TRUE(build.frame.logoBar(1).contains("src=\"../wcreated.jpg\""));
    EXPECT_FALSE(build.frame.customTemplate);
}

} // namespace
} // namespace merxly::site::pages
