/*
 * Runs the driver's csv-export and csv-import commands and checks their exit codes, their output
 * and the files they leave in a temporary home. Each test starts from the project writeProject
 * saves, whose texts hold characters that CSV has to quote. The tests cover the round trip into an
 * empty project, adding to a filled one, lists that are refused and lists with other line ends.
 */
#include "model/product_list_csv.h"
#include "model/project_document.h"
#include "settings/factory_defaults.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QFileInfo>

using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::model::Roll;
using merxly::settings::applyFactoryDefaults;

namespace merxly {
namespace {

using test::readBytes;
using test::runDriver;
using test::writeBytes;

class CsvCommandsTest : public test::TempHomeTest {
protected:
    // A project file with two categories; the second one's long description
    // holds a comma, quotes and a line break.
    QString writeProject() {
        Project project;
        applyFactoryDefaults(project.settings);
        for (const QString& name : {QString("Hats"), QString("Caps")}) {
            auto roll = std::make_shared<Roll>();
            ProductArrays arrays;
            // The break inside the description is a lone \r. The round trip test expects it as
            // \r\n in the CSV and as it was here after the import.
            arrays.append({name + " one", "Soft, \"warm\"\rand light", "short", QString(31, '1'),
                           "", "0", "", "", ""});
            // Mostly empty cells and other values than the first product's, so that a shifted or
            // dropped column shows in the comparison.
            arrays.append({name + " two", "", "", QString(31, '0'), "", "2", "", "", ""});
            arrays.copyInto(*roll);
            roll->RollMainName = name;
            roll->RollMainpath = " - ";
            // The category is not in RollList yet, so the size is its index: Hats starts at 1000,
            // Caps at 2000.
            roll->RollStartNumber = 1000 * (project.RollList.size() + 1);
            project.RollList.append(roll);
        }
        ProjectDocument document(project);
        const QString file = path("shop.txt");
        // Makes the file exist before the document takes it as its own; the save replaces this
        // content.
        writeBytes(file, "x");
        document.setIdentity(file);
        // An ASSERT would not compile here, as it returns without a value from a function that
        // returns a string.
        EXPECT_TRUE(document.saveProjectFile(false));
        return file;
    }
};

TEST_F(CsvCommandsTest, ExportThenImportIntoAnEmptyProjectGivesBackItsCategories) {
    const QString project = writeProject();
    const auto exported = runDriver({"csv-export", project, path("list.csv")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QByteArray csv = readBytes(path("list.csv"));
    // The category line holds its number, name, empty description, path " - " and start number.
    EXPECT_TRUE(csv.startsWith(
        "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number,,,,,\r\n"
        "0,Hats,, - ,1000,\r\n"));
    // Quotes inside a quoted value are doubled, as CSV asks.
    EXPECT_TRUE(csv.contains("Hats one,short,\"Soft, \"\"warm\"\"\r\nand light\","));

    // An empty file loads as a project without categories, so what out.txt holds of them comes
    // from the list.
    writeBytes(path("empty.txt"), "");
    const auto imported = runDriver(
        {"csv-import", path("empty.txt"), path("list.csv"), "--save-as", path("out.txt")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    const QByteArray original = readBytes(project);
    const QByteArray saved = readBytes(path("out.txt"));
    // Keeps the text before the first blank line, which is where the categories and products end.
    // The settings after it are not compared, since the list does not carry them.
    const auto productSection = [](const QByteArray& text) {
        return text.left(text.indexOf("\r\r"));
    };
    EXPECT_EQ(productSection(saved), productSection(original));
}

TEST_F(CsvCommandsTest, ImportAddsAfterTheProjectsCategoriesOrLeavesItWhole) {
    const QString project = writeProject();
    // The product line has a name and no further cells, which the import accepts.
    writeBytes(path("more.csv"),
               "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number,,,,,\r\n"
               "0,Shoes,,,5000,\r\nboot\r\n");
    const auto added = runDriver({"csv-import", project, path("more.csv")});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    // Without --save-as the project text comes on standard output. Hats and Caps keep numbers 0
    // and 1, so Shoes becomes 2 although its own line in the list says 0.
    EXPECT_TRUE(added.out.contains("<Roll1_name>Caps</Roll1_name>"));
    EXPECT_TRUE(added.out.contains("<Roll2>2</Roll2> <Roll2_name>Shoes</Roll2_name>"));

    writeBytes(path("bad.csv"),
               "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number,,,,,\r\n"
               "0,Shoes,,,5000,\r\n\"boot\r\n");
    const auto failed =
        runDriver({"csv-import", project, path("bad.csv"), "--save-as", path("out.txt")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains("Error in DB Dump\nLine 3: a quoted value is not closed."))
        << failed.err.toStdString();
    // The category line before the bad one was well formed, yet no project is written with half a
    // list.
    EXPECT_FALSE(QFileInfo::exists(path("out.txt")));

    // A list that is not there is a failed run, code 1; a missing file argument is wrong usage,
    // code 2.
    EXPECT_EQ(runDriver({"csv-import", project, path("missing.csv")}).exitCode, 1);
    EXPECT_EQ(runDriver({"csv-import", project}).exitCode, 2);
    EXPECT_EQ(runDriver({"csv-export", project}).exitCode, 2);
    // csv-export names its output as its second file and takes no --save-as.
    EXPECT_EQ(runDriver({"csv-export", project, path("a.csv"), "--save-as", path("b")}).exitCode,
              2);
}

TEST_F(CsvCommandsTest, AListSavedWithOtherLineEndsImportsAndOneWithoutCategoriesFails) {
    const QString project = writeProject();
    ASSERT_EQ(runDriver({"csv-export", project, path("list.csv")}).exitCode, 0);
    const QByteArray exported = readBytes(path("list.csv"));
    writeBytes(path("empty.txt"), "");
    for (const QByteArray& lineEnd : {QByteArray("\n"), QByteArray("\r")}) {
        // As an editor saves it: every line end turned, inside values too.
        QByteArray converted = exported;
        converted.replace("\r\n", lineEnd);
        writeBytes(path("converted.csv"), converted);
        const auto imported = runDriver({"csv-import", path("empty.txt"), path("converted.csv")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        EXPECT_TRUE(imported.out.contains("<Roll0_name>Hats</Roll0_name>"));
        EXPECT_TRUE(imported.out.contains("<Roll1_name>Caps</Roll1_name>"));
        // The last product of the list: finding it as number 1 of its category shows that the line
        // breaks inside earlier descriptions did not break up the rows.
        EXPECT_TRUE(imported.out.contains("<Img1_Name>Caps two</Img1_Name>"));
    }

    // Readable as CSV but without a category line, so the import has to fail instead of succeeding
    // with nothing added.
    writeBytes(path("other.csv"), "Name,Price\nhat,10\n");
    const auto none =
        runDriver({"csv-import", project, path("other.csv"), "--save-as", path("out.txt")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(
        QByteArray("Error in DB Dump\nNo category was found in " + path("other.csv").toUtf8())))
        << none.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.txt")));
}

} // namespace
} // namespace merxly
