#include "project/site_template.h"

#include "site/pages/page_frame.h"

#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using merxly::settings::Settings;

namespace merxly::project {

using namespace site::pages;
namespace {

const QString CR = QStringLiteral("\r");

QStringList asList(const TemplatePieces& p) {
    return {p.body1, p.body7, p.body2, p.body3, p.body4, p.body5, p.body6};
}

const QString kMissingMarkers =
    "Make sure that the following comments are in your custom template\rMerxTitle\rMerxHead\r"
    "MerxBody\rMerxHeader\rMerxTable\rMerxFooter\rSee the Readme for more information.\r"
    "Insert the above tags and choose try again.";

class PageTemplateTest : public test::TempHomeTest {
protected:
    // Loads a custom template with the given content.
    QString loadFile(const QByteArray& content) {
        const QString file = path("templates/mine.html");
        test::writeBytes(file, content);
        s.set(keys::prefs::BasicBox, false);
        s.set(keys::prefs::CustomPathField, file);
        return load();
    }

    // Loads the template the settings name; its pieces are kept in `pieces`.
    QString load() {
        const SiteTemplate loaded = project::loadCustom(s);
        pieces = loaded.pieces;
        return loaded.problem;
    }

    QStringList storedPieces(const Settings&) const { return asList(pieces); }

    Settings s;
    TemplatePieces pieces;
};

TEST_F(PageTemplateTest, BuiltInTemplateGivesTheSevenPieces) {
    EXPECT_EQ(builtInTemplate(),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
              "\"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\r<html lang=\"en\">\r<head>\r"
              "<title><!--MerxTitle --></title>\r<!--MerxHead -->\r</head>\r<!--MerxBody  -->\r"
              "<div align=\"center\">\r<!--MerxHeader-->\r</div>\r<br>\r<!--MerxTable -->\r"
              "<div align=\"center\"> \r  <!--MerxFooter-->\r  <p>&nbsp;</p>\r</div>\r"
              "</body>\r</html>\r");

    s.set(keys::prefs::BasicBox, true);
    s.set(keys::prefs::CustomPathField, path("not-used.html"));
    EXPECT_EQ(load(), QString());
    EXPECT_EQ(
        storedPieces(s),
        (QStringList{
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\r<html lang=\"en\">\r<head>\r"
            "<title>",
            "</title>\r", "\r</head>\r", "\r<div align=\"center\">\r", "\r</div>\r<br>\r",
            "\r<div align=\"center\"> \r  ", "\r  <p>&nbsp;</p>\r</div>\r</body>\r</html>\r"}));
    // The built-in template leaves the path of a custom one alone.
    EXPECT_EQ(s.get(keys::prefs::CustomPathField), path("not-used.html"));
}

TEST_F(PageTemplateTest, MarkersCutAlikeWhateverTheirSpacingAndCase) {
    const auto templateWith = [](const QStringList& markers) -> QString {
        return "<html><head><title>" + markers[0] + "</title>\n" + markers[1] + "\n</head>\n" +
               markers[2] + "\n<table>" + markers[3] + "</table>\n" + markers[4] + "\n<p>" +
               markers[5] + "</p>\n</body></html>\n";
    };
    const QStringList uniform{"<!--MerxTitle -->",  "<!--MerxHead -->",  "<!--MerxBody -->",
                              "<!--MerxHeader -->", "<!--MerxTable -->", "<!--MerxFooter -->"};
    const QStringList expected = asList(cutTemplate(templateWith(uniform)));
    EXPECT_EQ(expected,
              (QStringList{"<html><head><title>", "</title>\n", "\n</head>\n", "\n<table>",
                           "</table>\n", "\n<p>", "</p>\n</body></html>\n"}));

    const QStringList variants[] = {
        {"<!--MerxTitle-->", "<!--MerxHead-->", "<!--MerxBody  -->", "<!--MerxHeader-->",
         "<!--MerxTable   -->", "<!--MerxFooter-->"},
        {"<!--merxtitle -->", "<!--MERXHEAD-->", "<!--MerxBody keep the body here -->",
         "<!--MerxHeader -->", "<!--mERXtABLE-->", "<!--MerxFooter  -->"},
    };
    for (const QStringList& markers : variants)
        EXPECT_EQ(asList(cutTemplate(templateWith(markers))), expected)
            << markers.join(' ').toStdString();

    // The same through a template file.
    EXPECT_EQ(loadFile(templateWith(variants[0]).toUtf8()), QString());
    EXPECT_EQ(storedPieces(s), expected);
}

TEST_F(PageTemplateTest, OddMarkersCutByTheSameSteps) {
    struct Case {
        const char* name;
        QString text;
        QStringList pieces;
    };
    const Case cases[] = {
        // Blanks after "<!--", as editors that tidy comments write them:
        // the marker is cut at its own ends, and no character around it
        // is lost.
        {"blank before keyword",
         "AB<!-- MerxTitle -->CD<!--MerxHead -->E<!--MerxBody -->F<!--MerxHeader -->G"
         "<!--MerxTable -->H<!--MerxFooter -->I",
         {"AB", "CD", "E", "F", "G", "H", "I"}},
        {"blanks and tabs before every keyword",
         "<title><!-- MerxTitle --></title><!--  MerxHead -->\n</head><!--\tMerxBody -->"
         "<body><!-- MerxHeader--><table><!-- \t MerxTable --></table><!-- MerxFooter -->end",
         {"<title>", "</title>", "\n</head>", "<body>", "<table>", "</table>", "end"}},
        // Another comment starting shortly before the marker: the rest loses
        // as many characters as that comment starts before the marker.
        {"comment just before",
         "A<!--x--><!--MerxTitle -->123456789X<!--MerxHead -->E<!--MerxBody -->F"
         "<!--MerxHeader -->G<!--MerxTable -->H<!--MerxFooter -->I",
         {"A<!--x-->", "9X", "E", "F", "G", "H", "I"}},
        // No head marker: the head search finds the header keyword, and the
        // later cuts work on what follows the header marker; the header
        // keyword is then missing, and a missing keyword's cut drops the rest
        // up to the end of the next comment.
        {"header without head",
         "T<!--MerxTitle -->X<!--MerxHeader -->Y<!--MerxBody -->Z<!--MerxTable -->W"
         "<!--MerxFooter -->V",
         {"T", "X", "Y", "", "", "", ""}},
        // Markers missing after the body marker: their pieces are empty, and
        // with no comment left each such cut drops three characters.
        // All six present, the first at the very start and the head and
        // body markers touching: the two pieces that tell a template are
        // empty, so it is taken for one without markers.
        {"title first, head and body touching",
         "<!--MerxTitle --><!--MerxHead--><!--MerxBody --><!--MerxHeader--><!--MerxTable -->"
         "<!--MerxFooter-->",
         {"", "", "", "", "", "", ""}},
        {"only the first three",
         "<head><title><!--MerxTitle --></title><!--MerxHead --></head><!--MerxBody -->"
         "<body><p>text</p></body>",
         {"<head><title>", "</title>", "</head>", "", "", "", "text</p></body>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(asList(cutTemplate(c.text)), c.pieces) << c.name;
}

TEST_F(PageTemplateTest, TemplateWithoutMarkersFallsBackToTheBuiltInOne) {
    struct Case {
        const char* name;
        std::optional<QByteArray> content; // nothing: the path names no file
    };
    const Case cases[] = {{"no such file", std::nullopt},
                          {"empty file", QByteArray()},
                          {"no markers", "<html><body>Hello</body></html>"}};
    for (const Case& c : cases) {
        ui.clear();
        s = Settings();
        QString problem;
        if (c.content) {
            problem = loadFile(*c.content);
        } else {
            s.set(keys::prefs::CustomPathField, path("gone.html"));
            problem = load();
        }
        EXPECT_EQ(problem, kMissingMarkers) << c.name;
        EXPECT_TRUE(ui.messages().isEmpty()) << "the caller reports it";
        // What the cut gave is kept: every piece before the last is empty.
        EXPECT_EQ(storedPieces(s).first(6).join(QString()), QString()) << c.name;
        if (!c.content) {
            EXPECT_EQ(pieces.body6, QString());
        }
        EXPECT_TRUE(s.get(keys::prefs::BasicBox)) << c.name;
        EXPECT_EQ(s.get(keys::prefs::CustomPathField), QString()) << c.name;

        // The next load takes the built-in template without complaint.
        EXPECT_EQ(load(), QString()) << c.name;
        EXPECT_EQ(pieces.body7, "</title>\r") << c.name;
    }
}

TEST_F(PageTemplateTest, UnreadableTemplateGivesNoPiecesAndKeepsTheSettings) {
    // Paths that exist but are no template file. A pipe would block the
    // run forever and /dev/zero would fill the memory, were they read.
    QDir().mkpath(path("templates/folder.html"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("templates/pipe.html")).constData(), 0600), 0);
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {path("templates/folder.html"), "it is not a regular file"},
        {path("templates/pipe.html"), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        s.set(keys::prefs::BasicBox, false);
        s.set(keys::prefs::CustomPathField, c.path);
        const QString problem = load();
        EXPECT_EQ(problem, "An Error occured in Load Custom: " + c.path +
                               " could not be read: " + c.reason + ".");
        EXPECT_EQ(asList(pieces).join(QString()), QString());
        EXPECT_FALSE(s.get(keys::prefs::BasicBox));
        EXPECT_EQ(s.get(keys::prefs::CustomPathField), c.path);
    }
}

TEST_F(PageTemplateTest, CustomTemplateIsReadAsTextAndDeclaresUtf8) {
    // A Latin-1 template that declares its character set.
    const QByteArray latin1 =
        "<html><head><title><!--MerxTitle --></title>\n"
        "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
        "<meta charset='windows-1252'>\n<!--MerxHead --></head>"
        "<!--MerxBody --><body>Caf\xe9<!--MerxHeader --><!--MerxTable --><!--MerxFooter -->"
        "</body></html>";
    EXPECT_EQ(loadFile(latin1), QString());
    EXPECT_EQ(pieces.body7,
              "</title>\n<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
              "<meta charset='utf-8'>\n");
    EXPECT_EQ(pieces.body3, QString::fromUtf8("<body>Caf\u00e9"));
}

TEST_F(PageTemplateTest, BuiltInPageHasOneBodyOfEachKind) {
    s.set(keys::prefs::BasicBox, true);
    ASSERT_EQ(load(), QString());
    PageParts parts;
    parts.title = "Shop";
    parts.bodyTag = "<body  bgcolor=\"#FFFFFF\">";
    const QString page = joinPage(buildPageFrame(s, pieces).frame, parts);
    EXPECT_TRUE(page.startsWith("<!DOCTYPE HTML PUBLIC"));
    EXPECT_EQ(page.count("<body", Qt::CaseInsensitive), 1);
    EXPECT_EQ(page.count("</body>", Qt::CaseInsensitive), 1);
    EXPECT_LT(page.indexOf("</head>"), page.indexOf("<body"));
}

TEST_F(PageTemplateTest, SkeletonJoinsTheSlotsInOrderForEachDepth) {
    PageFrame frame;
    frame.pieces = {"[body1]", "[body7]", "[body2]", "[body3]", "[body4]", "[body5]", "[body6]"};
    frame.preprocessing = "[PreprocessingText]";
    frame.head = "[headHTML]";
    frame.wrappers.aboveOpen = "[hbody]";
    frame.wrappers.aboveClose = "[hbodyend]";
    frame.wrappers.belowOpen = "[fbody]";
    frame.wrappers.belowClose = "[fbodyend]";
    frame.logoBars[0] = "[create]";
    frame.logoBars[1] = "[Create2]";
    PageParts parts;
    parts.title = "T";
    parts.ownHead = "<script>h</script>";
    parts.bodyTag = "<body>";
    parts.headerAdditions = "<br>1 2";
    parts.content = "C";
    const QString above = "<SCRIPT  language=\"JavaScript\"  SRC=\"%1includes/above.js\"></SCRIPT>";
    const QString below = "<SCRIPT  language=\"JavaScript\"  SRC=\"%1includes/below.js\"></SCRIPT>";
    const QString css =
        "<LINK href=\"%1MXPDefault.css\" type=\"text/css\" rel=\"stylesheet\"> " + CR;
    const auto expected = [&](const QString& up, const QString& logo) -> QString {
        return "[PreprocessingText][body1]T[body7][headHTML]" + css.arg("../" + up) +
               "<script>h</script>[body2]" + CR + "<body>" + CR + "[body3]" + CR + "[hbody]" + CR +
               above.arg(up) + CR + "<br>1 2[hbodyend][body4]" + CR + "C[body5]" + CR + "[fbody]" +
               CR + below.arg(up) + CR + "[fbodyend]" + CR + logo + CR + "[body6]";
    };
    parts.depth = 0;
    EXPECT_EQ(joinPage(frame, parts), expected("", "[create]"));
    parts.depth = 1;
    EXPECT_EQ(joinPage(frame, parts), expected("../", "[Create2]"));
}

} // namespace
} // namespace merxly::project
