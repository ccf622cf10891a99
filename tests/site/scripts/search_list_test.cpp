/*
 * Checks the script text that JSCreateSearchList writes for a shop's search page, and the cleaning
 * of titles and descriptions behind it. Projects are built in memory from makeRoll rolls and the
 * result is compared byte for byte with a shared head of declarations followed by the expected
 * entries. After that head, title[0] holds the number of entries, and the entries themselves count
 * from 1. One further case writes the script to a file and lets Node run it, so that a quoting
 * mistake shows as a parse error or as wrong data.
 */
#include "site/scripts/search_list.h"

#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/file_names.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <gtest/gtest.h>

using merxly::model::Project;

namespace merxly::site::scripts {
namespace {

using test::makeRoll;

// Spacing and line ends are part of the expected bytes: "links= new" has a blank only after the
// equals sign, and each line ends in \r alone.
const QString kHead = QStringLiteral("title = new Object();\rdesc = new Object();\r"
                                     "links= new Object();\rmatched= new Object();\r"
                                     "keywords= new Object();\rfound= new Object();\r"
                                     "var temp=0;\rkeywords[0]=0\rfound[0]=0\r");

TEST(SearchListTest, EmptyProjectHasOnlyTheDeclarations) {
    Project project;
    EXPECT_EQ(site::scripts::JSCreateSearchList(project), kHead + "title[0]=0\r\r\r");
    // A category without products leaves no trace: the output is the same as for a project with no
    // category at all.
    project.RollList = {makeRoll("Nothing", {})};
    EXPECT_EQ(site::scripts::JSCreateSearchList(project), kHead + "title[0]=0\r\r\r");
}

// The entry number runs on while the page number starts again in each category: b1 is entry 3, yet
// its link is ../cat1/pages/p001.html.
TEST(SearchListTest, EntriesRunOnAcrossCategoriesAndPageNumbersStartAgain) {
    Project project;
    project.settings.set(keys::prefs::filesuffix, ".html");
    project.RollList = {makeRoll("A", {"a1", "a2"}), makeRoll("B", {"b1", "b2", "b3"})};
    // k counts from 1 over the whole project, category from 0, and position from 1 within its
    // category. The "p00" is fixed text, so this helper suits positions of one digit only.
    const auto entry = [](int k, const QString& product, int category, int position) -> QString {
        const QString n = QString::number(k);
        return "title[" + n + "]=\"" + product + " short\";desc[" + n + "]=\"" + product +
               " long\";links[" + n + "]=\"../cat" + QString::number(category) + "/pages/p00" +
               QString::number(position) + ".html\";matched[" + n + "]=0;\r";
    };
    EXPECT_EQ(site::scripts::JSCreateSearchList(project),
              kHead + "title[0]=5\r\r\r" + entry(1, "a1", 0, 1) + entry(2, "a2", 0, 2) +
                  entry(3, "b1", 1, 1) + entry(4, "b2", 1, 2) + entry(5, "b3", 1, 3));
}

// Outer blanks go and inner ones stay. \r is dropped from both texts, while \n is dropped from a
// title but kept as %0A in a description. The percent sign is encoded too, so a typed "%20"
// becomes "%2520" and one decoding gives back what was typed, not a blank.
TEST(SearchListTest, TextsAreCleanedForTheSearchPage) {
    const struct {
        const char* in;
        const char* title;
        const char* description;
    } cases[] = {
        {"  red  shirt ", "red  shirt", "red  shirt"},
        {"two\rlines", "twolines", "twolines"},
        {"two\nlines", "twolines", "two%0Alines"},
        {"say \"hi\"", "say %22hi%22", "say %22hi%22"},
        {"100% cotton, men's", "100%25 cotton, men's", "100%25 cotton, men's"},
        {"typed %20 blank", "typed %2520 blank", "typed %2520 blank"},
        {"caf\xc3\xa9", "caf%C3%A9", "caf%C3%A9"},
        {"a\\b", "a%5Cb", "a%5Cb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(site::scripts::titleText(QString::fromUtf8(c.in)), QString::fromUtf8(c.title));
        EXPECT_EQ(site::scripts::descriptionText(QString::fromUtf8(c.in)),
                  QString::fromUtf8(c.description));
    }
}

class SearchListScriptTest : public test::TempHomeTest {};

// The file must parse as JavaScript and yield the expected data even when
// product names and descriptions carry quotes, backslashes and line ends.
TEST_F(SearchListScriptTest, NodeReadsTheEntriesBack) {
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    Project project;
    project.settings.set(keys::prefs::filesuffix, ".html");
    // Page files are then named after the product's image instead of p001: the product "x" gets
    // the page x.jpg.html.
    project.settings.set(keys::shoppingcart::UseImageasFileName, true);
    auto roll = makeRoll("A", {"Joe's \"best\" shirt.png", "back\\slash\r</script>.gif", "a/b#c"});
    // The short description feeds the title and the long one the description. Its \r is dropped
    // with nothing put in its place, so "best" and shirt run together in the title expected below.
    roll->RollSDesc[0] = "The \"best\"\rshirt";
    roll->Rolldesc[0] = "Line one\nline two \\ end";
    project.RollList = {makeRoll("First", {"x"}), roll};
    const QString file = path("list.js");
    test::writeBytes(file, site::scripts::JSCreateSearchList(project).toUtf8());

    // With -e, process.argv[1] is the first argument after the script, here the path of list.js.
    // The list runs in a context of its own, where its variables become properties of c; the loop
    // then trusts title[0] as the number of the last entry and prints what it finds as JSON.
    const QString script = QStringLiteral(
        "const fs=require('fs'),vm=require('vm');const c={};"
        "vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8'),c);"
        "const e=[];for(let k=1;k<=c.title[0];k++)e.push([c.title[k],c.desc[k],c.links[k],"
        "c.matched[k]]);"
        "console.log(JSON.stringify({n:c.title[0],temp:c.temp,kw:c.keywords[0],f:c.found[0],e:e}))"
        ";");
    const auto result = test::runProgram(node, {"-e", script, file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject data = QJsonDocument::fromJson(result.out).object();
    EXPECT_EQ(data["n"].toInt(), 4);
    EXPECT_EQ(data["temp"].toInt(), 0);
    EXPECT_EQ(data["kw"].toInt(), 0);
    EXPECT_EQ(data["f"].toInt(), 0);
    const QJsonArray entries = data["e"].toArray();
    // Stops here on a wrong count, because the checks below index into the entries.
    ASSERT_EQ(entries.size(), 4);
    // Entries count from 0 here, so at(1, ...) reads title[2] and its fellows. The fields are 0
    // title, 1 description, 2 link and 3 matched.
    const auto at = [&](int entry, int field) -> QJsonValue {
        return entries[entry].toArray().at(field);
    };
    EXPECT_EQ(at(0, 2).toString(), "../cat0/pages/x.jpg.html");
    EXPECT_EQ(at(1, 0).toString(), "The %22best%22shirt");
    EXPECT_EQ(at(1, 1).toString(), "Line one%0Aline two %5C end");
    EXPECT_EQ(at(1, 2).toString(), "../cat1/pages/Joe%27s%20%22best%22%20shirt.jpg.html");
    // In a file name \r and / each become "_", and < and > are percent-encoded. The single
    // backslash comes back unchanged, which shows that the script held it escaped for JavaScript.
    EXPECT_EQ(at(2, 2).toString(), "../cat1/pages/back\\slash_%3C_script%3E.jpg.html");
    // This name has no extension to replace, so .jpg is added. An unencoded # would end the path
    // and start the link's fragment.
    EXPECT_EQ(at(3, 2).toString(), "../cat1/pages/a_b%23c.jpg.html");
    EXPECT_EQ(at(3, 3).toInt(), 0);
}

} // namespace
} // namespace merxly::site::scripts
