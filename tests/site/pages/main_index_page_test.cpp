#include "site/pages/main_index_page.h"

#include "project/site_files.h"
#include "project/site_template.h"

#include "settings/keys/application/output.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/title_colour.h"
#include "site/pages/logo.h"
#include "site/pages/page_template.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

using merxly::model::Project;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

using test::makeRoll;

const QString CR = QStringLiteral("\r");
const QString TD = QStringLiteral("<td align=\"center\">");

// The index page's body tag built and its background copied into the
// folder prefs.outfield names, as the publish run does.
QString CreateBodyNoJS(Settings& s) {
    site::FolderOutput output(s.get(keys::prefs::outfield));
    const project::IndexBodyTag body = project::indexBodyTag(s, output);
    if (body.problem.isEmpty())
        s.set(keys::prefs::bodyField, body.tag);
    return body.problem;
}

class MainIndexPageTest : public ::testing::Test {
protected:
    MainIndexPageTest() {
        Settings& s = project.settings;
        s.set(keys::prefs::filesuffix, ".html");
        s.set(keys::prefs::FileIndexName, "index");
        s.set(keys::prefs::AfileIndexName, "album");
        s.set(keys::prefs::TextViewIndex, "View");
        s.set(keys::prefs::TextAlbumLink, "Albums");
    }

    QString page() {
        return site::pages::CreateMainIndexPage(project, frame, bodyTag, platform::noProgress());
    }

    // The rows of the category table.
    QString rows() {
        const QString text = page();
        const QString open = QStringLiteral("<table align=\"center\" >") + CR;
        const qsizetype start = text.indexOf(open) + open.size();
        return text.mid(start, text.indexOf(QStringLiteral("</table>")) - start);
    }

    void addCategories(int count, bool withDescriptions) {
        for (int i = 0; i < count; ++i) {
            auto roll = makeRoll(QStringLiteral("C%1").arg(i), {});
            roll->Rollcontents = {QString()};
            roll->Rollpaths = {QString()};
            if (withDescriptions)
                roll->RollMainDesc = QStringLiteral("D%1").arg(i);
            project.RollList.append(roll);
        }
    }

    // The cell of a category without picture with both kinds of pages.
    static QString plainCell(int i) {
        const QString d = QString::number(i);
        return TD + "<br>C" + d + " <br>" + "<a href=\"cat" + d + "/album.html\">" + CR +
               "Albums </a>" + CR + "&nbsp;&nbsp;&nbsp;  " + CR + "<a href=\"cat" + d +
               "/index.html\">" + CR + "View </a>" + CR + "</td>";
    }

    Project project;
    PageFrame frame;
    QString bodyTag;
};

TEST_F(MainIndexPageTest, TwoCategoriesInThePageSkeleton) {
    Settings& s = project.settings;
    frame.preprocessing = "<?php /*pre*/ ?>";
    frame.pieces.body1 = "<html><head><title>";
    s.set(keys::prefs::titlefield, "Tom & Jerry's \"<Shop>\"");
    frame.pieces.body7 = "</title>";
    frame.head = "<meta name=\"keywords\" content=\"k\">";
    frame.pieces.body2 = "</head><BODY bgcolor=\"#fff\"><!--MerxBody -->";
    frame.customTemplate = true;
    bodyTag = "<body  bgcolor=\"#FFFFFF\" text=\"#000000\">" + CR;
    frame.pieces.body3 = "<!--MerxHeader -->";
    frame.pieces.body4 = "<!--MerxTable -->";
    frame.pieces.body5 = "<!--MerxFooter -->";
    frame.pieces.body6 = "</body></html>";
    s.set(keys::prefs::tbBdr, " border=1 ");
    frame.logoBars[0] = "<table class=\"LogoTable\"></table>";

    auto shirts = makeRoll("Shirts & Tees", {"Blue Tee.png"}, "Cotton\rshirts");
    auto hats = makeRoll("Hats", {"cap.jpg"});
    hats->Rollpaths = {QString()}; // a text-only first product
    project.RollList = {shirts, hats};

    const QString shirtsCell =
        TD + "<a href=\"cat0/index.html\">" + CR +
        "<img src=\"cat0/thumbnails/Blue%20Tee.jpg\" alt=\"Shirts &amp; Tees\"></a>" + CR +
        "<br>Shirts & Tees <br>" + "<a href=\"cat0/album.html\">" + CR + "Albums </a>" + CR +
        "&nbsp;&nbsp;&nbsp;  " + CR + "<a href=\"cat0/index.html\">" + CR + "View </a>" + CR +
        "</td>";
    const QString hatsCell = TD + "<br>Hats <br>" + "<a href=\"cat1/album.html\">" + CR +
                             "Albums </a>" + CR + "&nbsp;&nbsp;&nbsp;  " + CR +
                             "<a href=\"cat1/index.html\">" + CR + "View </a>" + CR + "</td>";
    const QString expected = "<?php /*pre*/ ?>" + QString("<html><head><title>") +
                             "Tom &amp; Jerry&#39;s &quot;&lt;Shop&gt;&quot;" + "</title>" +
                             "<meta name=\"keywords\" content=\"k\">" + "</head><!--MerxBody -->" +
                             CR + "<body  bgcolor=\"#FFFFFF\" text=\"#000000\">" + CR + CR +
                             "<!--MerxHeader -->" + CR + "<!--MerxTable -->" + CR +
                             "<table align=\"center\"  border=1 >" + CR + "<tr>" + shirtsCell +
                             hatsCell + "</tr>" + "<tr>" + TD + "Cotton<BR>shirts</td>" + CR +
                             "<td>&nbsp;</td>" + CR + "</tr>" + "</table>" + "<!--MerxFooter -->" +
                             CR + "<table class=\"LogoTable\"></table>" + CR + "</body></html>";
    EXPECT_EQ(page(), expected);
}

TEST_F(MainIndexPageTest, AnEmptyListGivesAnEmptyTable) {
    EXPECT_EQ(rows(), QString());
}

TEST_F(MainIndexPageTest, ShortListsFillNoEmptyCells) {
    addCategories(2, false);
    EXPECT_EQ(rows(), "<tr>" + plainCell(0) + plainCell(1) + "</tr>" + "<tr>" + "<td>&nbsp;</td>" +
                          CR + "<td>&nbsp;</td>" + CR + "</tr>");
}

TEST_F(MainIndexPageTest, AFullRowWithoutDescriptionsHasNoDescriptionRow) {
    addCategories(5, false);
    QString expected = "<tr>";
    for (int i = 0; i < 5; ++i)
        expected += plainCell(i);
    EXPECT_EQ(rows(), expected + "</tr>");

    // A description of blanks only makes the row, with an empty cell for it.
    project.RollList[3]->RollMainDesc = "  ";
    EXPECT_TRUE(rows().endsWith("<tr>" + QString("<td>&nbsp;</td>" + CR).repeated(5) + "</tr>"));
}

TEST_F(MainIndexPageTest, ASixthCategoryStartsARowPaddedWithEmptyCells) {
    addCategories(6, true);
    const QString text = rows();
    QString second = "<tr>" + plainCell(5);
    for (int i = 0; i < 4; ++i)
        second += TD + "&nbsp;" + CR + "</td>";
    second += "</tr><tr>" + TD + "D5</td>" + CR;
    for (int i = 0; i < 4; ++i)
        second += TD + "&nbsp;</td>" + CR;
    second += "</tr>";
    EXPECT_TRUE(text.endsWith(second)) << text.toStdString();
    EXPECT_EQ(text.count("<tr>"), 4);
}

TEST_F(MainIndexPageTest, PageKindsDecideTheLinksOfACell) {
    project.RollList = {makeRoll("Shirts", {"shirt.gif"})};
    const QString picture = "<img src=\"cat0/thumbnails/shirt.jpg\" alt=\"Shirts\"></a>" + CR;
    const QString album = "<a href=\"cat0/album.html\">" + CR + "Albums </a>" + CR;
    const QString order = "<a href=\"cat0/index.html\">" + CR + "View </a>" + CR;
    const struct {
        int typePop;
        QString cell;
    } cases[] = {
        {0, TD + "<a href=\"cat0/index.html\">" + CR + picture + "<br>Shirts <br>" + album +
                "&nbsp;&nbsp;&nbsp;  " + CR + order + "</td>"},
        {1,
         TD + "<a href=\"cat0/index.html\">" + CR + picture + "<br>Shirts <br>" + order + "</td>"},
        {2,
         TD + "<a href=\"cat0/album.html\">" + CR + picture + "<br>Shirts <br>" + album + "</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typePop);
        project.settings.set(keys::prefs::TypePop, c.typePop);
        EXPECT_TRUE(rows().startsWith("<tr>" + c.cell + "</tr>")) << rows().toStdString();
    }
}

// Its category writer writes neither an order page nor an album page for a
// category without products, so whatever pages are made, nothing links them.
TEST_F(MainIndexPageTest, ACategoryWithoutProductsIsNamedWithoutLinks) {
    project.RollList = {makeRoll("Gloves", {})};
    for (const int typePop : {0, 1, 2}) {
        SCOPED_TRACE(typePop);
        project.settings.set(keys::prefs::TypePop, typePop);
        EXPECT_EQ(rows(),
                  "<tr>" + TD + "<br>Gloves <br></td></tr><tr><td>&nbsp;</td>" + CR + "</tr>");
    }
}

TEST_F(MainIndexPageTest, TextsAboveAndBelowTheTableShowMarkupOnlyWithTheirSwitch) {
    Settings& s = project.settings;
    s.set(keys::shoppingcart::EventAboveText, "<b>Sale</b>\rToday");
    s.set(keys::shoppingcart::EventBelowText, "<i>Bye</i> & caf\u00e9");
    s.set(keys::shoppingcart::EventAboveHTMLBox, true);
    const QString text = page();
    EXPECT_TRUE(text.contains(CR + "<b>Sale</b><BR>Today" + CR + "<table"));
    EXPECT_TRUE(text.contains("</table>&lt;i&gt;Bye&lt;/i&gt; &amp; caf&#233;" + CR));
}

TEST_F(MainIndexPageTest, CommonHeaderAndFooterAreIncludedWithTheirSwitches) {
    Settings& s = project.settings;
    frame.wrappers.aboveOpen = "<div class=h>";
    frame.wrappers.aboveClose = "</div>";
    frame.wrappers.belowOpen = "<div class=f>";
    frame.wrappers.belowClose = "</div>";
    frame.pieces.body4 = "[4]";
    frame.pieces.body5 = "[5]";
    s.set(keys::shoppingcart::EventAboveAlsoBox, true);
    s.set(keys::shoppingcart::EventBelowAlsoBox, true);
    const QString text = page();
    EXPECT_TRUE(text.contains(
        "<div class=h><SCRIPT  language=\"JavaScript\"  SRC=\"includes/above.js\"></SCRIPT>" + CR +
        "</div>[4]"));
    EXPECT_TRUE(text.contains(
        "[5]" + CR +
        "<div class=f><SCRIPT  language=\"JavaScript\"  SRC=\"includes/below.js\"></SCRIPT>" + CR +
        "</div>" + CR));
}

class IndexPageFurnitureTest : public test::TempHomeTest {
protected:
    IndexPageFurnitureTest() {
        Settings& s = project.settings;
        s.set(keys::prefs::outfield, path("out"));
        s.set(keys::prefs::FileIndexName, "index");
        s.set(keys::prefs::filesuffix, ".html");
        s.set(keys::prefs::titlefield, "Shop");
        s.set(keys::prefs::BGColor, "FFFFFF");
        s.set(keys::prefs::TextPrefColor, "000000");
        s.set(keys::prefs::LogoPop, "0");
        project.RollList = {makeRoll("Hats", {"cap.jpg"})};
    }

    // The furniture the page is joined with, built as the publish run does.
    QString furnishedPage() {
        Settings& s = project.settings;
        EXPECT_EQ(CreateBodyNoJS(s), QString());
        const project::SiteTemplate cut = project::loadCustom(s);
        EXPECT_EQ(cut.problem, QString());
        const FrameBuild build = buildPageFrame(s, cut.pieces);
        EXPECT_EQ(build.problems, QStringList());
        return site::pages::CreateMainIndexPage(project, build.frame, s.get(keys::prefs::bodyField),
                                                platform::noProgress());
    }

    Project project;
};

TEST_F(IndexPageFurnitureTest, BuiltInTemplateGivesTheWholeSkeleton) {
    project.settings.set(keys::prefs::BasicBox, true);
    const QString page = furnishedPage();
    EXPECT_TRUE(
        page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\r<html lang=\"en\">\r"
                        "<head>\r<title>Shop</title>\r<META  HTTP-EQUIV=\"content-type\" "
                        "CONTENT=\"text/html; charset=utf-8\">\r</head>\r\r<body  "
                        "bgcolor=\"#FFFFFF\" text=\"#000000\">\r\r\r<div "
                        "align=\"center\">\r\r"))
        << page.left(400).toStdString();
    EXPECT_TRUE(page.endsWith("</a></td>\r</tr> </table> \r\r\r  <p>&nbsp;</p>\r</div>\r"
                              "</body>\r</html>\r"))
        << page.right(200).toStdString();
    EXPECT_EQ(page.count("<body"), 1);
    EXPECT_EQ(page.count("<img src=\"wcreated.jpg\""), 1);
}

TEST_F(IndexPageFurnitureTest, CustomTemplateBodyTagGivesWayToTheGeneratedOne) {
    Settings& s = project.settings;
    test::writeBytes(path("mine.html"),
                     "<html><head><title><!--MerxTitle --></title><!--MerxHead --></head>\n"
                     "<BODY bgcolor=\"#000\"><!--MerxBody -->\n<h1>Mine</h1><!--MerxHeader -->"
                     "<hr><!--MerxTable --><hr><!--MerxFooter --></body></html>");
    s.set(keys::prefs::CustomPathField, path("mine.html"));
    s.set(keys::prefs::CustomBox, true);
    const QString page = furnishedPage();
    EXPECT_TRUE(page.startsWith("<html><head><title>Shop</title><META  HTTP-EQUIV=\"content-type\" "
                                "CONTENT=\"text/html; charset=utf-8\"></head>\n\r<body  bgcolor"))
        << page.left(200).toStdString();
    EXPECT_EQ(page.count("<body", Qt::CaseInsensitive), 1);
    EXPECT_TRUE(page.contains("<h1>Mine</h1>"));
    EXPECT_TRUE(page.endsWith("</body></html>"));
}

class IndexBodyTagTest : public test::TempHomeTest {};

TEST_F(IndexBodyTagTest, ColoursLinksAndBackgroundCopy) {
    Project project;
    Settings& s = project.settings;
    const QString out = path("out");
    QDir().mkpath(out);
    s.set(keys::prefs::outfield, out);
    s.set(keys::prefs::BGColor, "FFFFFF");
    s.set(keys::prefs::TextPrefColor, "000000");
    s.set(keys::prefs::LinkColor, "0000FF");
    s.set(keys::prefs::VLinkColor, "^!^!");
    s.set(keys::prefs::ALinkColor, "FF0000");
    EXPECT_EQ(CreateBodyNoJS(s), QString());
    EXPECT_EQ(s.get(keys::prefs::bodyField),
              "<body  bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" Alink=\"#FF0000\">" +
                  CR);

    QDir().mkpath(path("pictures"));
    QImage paper(4, 4, QImage::Format_RGB32);
    paper.fill(Qt::white);
    ASSERT_TRUE(paper.save(path("pictures/paper.gif"), "PNG"));
    s.set(keys::prefs::BGIMagePath, path("pictures/paper.gif"));
    s.set(keys::prefs::LinkColor, "");
    EXPECT_EQ(CreateBodyNoJS(s), QString());
    EXPECT_EQ(s.get(keys::prefs::bodyField), "<body  bgcolor=\"#FFFFFF\" text=\"#000000\" "
                                             "background=\"paper.gif\" Alink=\"#FF0000\">" +
                                                 CR);
    EXPECT_EQ(test::readBytes(QDir(out).filePath("paper.gif")),
              test::readBytes(path("pictures/paper.gif")));

    // A background that cannot be found keeps the earlier tag.
    const QString before = s.get(keys::prefs::bodyField);
    s.set(keys::prefs::BGIMagePath, path("pictures/missing.gif"));
    EXPECT_TRUE(CreateBodyNoJS(s).startsWith("Error on CreateBody"));
    EXPECT_EQ(s.get(keys::prefs::bodyField), before);
}

TEST_F(IndexBodyTagTest, OnlyAPictureIsCopiedAndOnlyIntoTheOutputFolder) {
    // A shared project names the background; it must not put any file of
    // the user's onto the web, nor block the run, nor write elsewhere.
    Project project;
    Settings& s = project.settings;
    const QString out = path("out");
    QDir().mkpath(out);
    s.set(keys::prefs::outfield, out);
    test::writeBytes(path("home/.ssh/id_rsa"), "-----BEGIN PRIVATE KEY-----");
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path("linked.png"), "PNG"));
    test::writeBytes(path("elsewhere/linked.png"), "their file");
    QFile::link(path("elsewhere/linked.png"), QDir(out).filePath("linked.png"));
    const struct {
        QString source;
        QString reason;
    } cases[] = {
        {path("home/.ssh/id_rsa"), " was not copied: it is not a picture."},
        {path("pipe.png"), " was not copied: it is not a regular file."},
        {"/dev/zero", " was not copied: it is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        s.set(keys::prefs::bodyField, "earlier");
        s.set(keys::prefs::BGIMagePath, c.source);
        EXPECT_EQ(CreateBodyNoJS(s),
                  "Error on CreateBody: the background image " + c.source + c.reason);
        EXPECT_EQ(s.get(keys::prefs::bodyField), "earlier");
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::System), QStringList{"linked.png"});

    s.set(keys::prefs::BGIMagePath, path("linked.png"));
    EXPECT_EQ(CreateBodyNoJS(s),
              "Error on CreateBody: Could not write \"linked.png\": it lies outside the output "
              "folder " +
                  out +
                  " (a link in the output folder leads out of it); nothing was written "
                  "there.");
    EXPECT_EQ(test::readBytes(path("elsewhere/linked.png")), "their file");
}

} // namespace
} // namespace merxly::site::pages
