#include "site/pages/include_files.h"
#include "site/pages/page_head.h"

#include "model/project.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace merxly::site::pages {
namespace {

TEST(PageHeadTest, HeadHoldsTheTagsWhoseSettingsAreSet) {
    const QString contentType =
        "<META  HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=utf-8\">";
    Settings s;
    CreateHead(s);
    EXPECT_EQ(s.get(keys::prefs::headHTML), contentType);

    s.set(keys::prefs::JSProtect, true);
    CreateHead(s);
    EXPECT_EQ(s.get(keys::prefs::headHTML),
              "<META  HTTP-EQUIV=\"imagetoolbar\" CONTENT=\"no\"> \r" + contentType);

    s.set(keys::prefs::JSProtect, false);
    s.set(keys::prefs::KeywordsField, "hats");
    s.set(keys::prefs::DescriptionField, "Hat shop");
    s.set(keys::shoppingcart::CSSbox, true);
    s.set(keys::shoppingcart::CSSURL, "my.css");
    CreateHead(s);
    EXPECT_EQ(s.get(keys::prefs::headHTML),
              "<meta name=\"keywords\" content=\"hats\">\r"
              "<meta name=\"description\" content=\"Hat shop\">\r"
              " <LINK type=\"text/css\" rel=\"stylesheet\" href=\"my.css\" > \r" +
                  contentType);
}

TEST(PageHeadTest, TemplateBodyTagIsTakenOutOnlyWithACustomTemplate) {
    Settings s;
    const QString piece = "</head>\r<BODY onload=\"x()\">\r<p>";
    EXPECT_EQ(createbodycustom1(s, piece), piece);
    s.set(keys::prefs::CustomBox, true);
    EXPECT_EQ(createbodycustom1(s, piece), piece);
    s.set(keys::prefs::CustomPathField, "/t.html");
    EXPECT_EQ(createbodycustom1(s, piece), "</head>\r\r<p>");
}

TEST(StyleSheetLinkTest, OneLevelUpPerDepthAndOneForTheCategoryFolder) {
    const QString tail = "MXPDefault.css\" type=\"text/css\" rel=\"stylesheet\"> \r";
    EXPECT_EQ(CreateCSSlinkHead(0), "<LINK href=\"../" + tail);
    EXPECT_EQ(CreateCSSlinkHead(1), "<LINK href=\"../../" + tail);
    EXPECT_EQ(CreateCSSlinkHead(-3), CreateCSSlinkHead(0));
}

class IncludeFilesTest : public test::TempHomeTest {};

TEST_F(IncludeFilesTest, IncludeScriptWritesTheTextWhateverItHolds) {
    Settings s;
    s.set(keys::prefs::HeaderField, "Welcome to \"Joe's\"\rshop \\o/");
    s.set(keys::prefs::FooterField, "Bye");
    const QString root = path("site");
    EXPECT_EQ(CreateAboveFile(s, root), QString());
    EXPECT_EQ(CreateBelowFile(s, root), QString());
    EXPECT_EQ(test::readBytes(QDir(root).filePath("includes/above.js")),
              "document.write(\"Welcome to \\\"Joe's\\\"<BR>shop \\\\o/\")\r\r");
    EXPECT_EQ(test::readBytes(QDir(root).filePath("includes/below.js")),
              "document.write(\"Bye\")\r\r");
}

TEST_F(IncludeFilesTest, NoIncludeIsWrittenThroughALinkThatLeadsOutOfTheFolder) {
    Settings s;
    s.set(keys::prefs::HeaderField, "Welcome");
    const QString root = path("site");
    QDir().mkpath(root);
    QDir().mkpath(path("elsewhere"));
    QFile::link(path("elsewhere"), QDir(root).filePath("includes"));
    EXPECT_EQ(CreateAboveFile(s, root), root + "/includes/above.js lies outside the folder " +
                                            root +
                                            " (a link in it leads out of it); nothing was "
                                            "written there.");
    EXPECT_TRUE(QDir(path("elsewhere")).isEmpty());
}

} // namespace
} // namespace merxly::site::pages
