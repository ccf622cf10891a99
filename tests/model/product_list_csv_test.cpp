/*
 * Pins down the CSV product list in both directions: productListText turns categories into text,
 * readProductList turns text back, and importProductList and the two OptionsDatabase functions put
 * files, dialogs and messages around them. The format tests work on strings alone and mostly
 * compare lines made by summary(); the ProductListFileTest cases go through real files and a
 * scripted ui. Reading is all or nothing: a failure names its line and leaves no category behind.
 * A round trip changes two things: nameless products vanish, and short option fields become a row
 * of zeros.
 */
#include "model/product_list_csv.h"

#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using merxly::model::importProductList;
using merxly::model::OptionsDatabaseDump;
using merxly::model::OptionsDatabaseLoad;
using merxly::model::Product;
using merxly::model::ProductArrays;
using merxly::model::ProductListImport;
using merxly::model::ProductListRead;
using merxly::model::productListText;
using merxly::model::Project;
using merxly::model::readProductList;
using merxly::model::Roll;

namespace merxly {
namespace {

using test::readBytes;
using test::writeBytes;

// The header texts are part of the format, down to the uneven blanks around the commas: the export
// tests compare them byte for byte, while the reader also accepts another case and surrounding
// blanks. The trailing commas are empty fields, which a spreadsheet may add to or drop.
const QByteArray kCategoryHeader =
    "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number,,,,,";
const QByteArray kProductHeader =
    "Product Name , Product Description, Long Description , Image Path , Options Selected , "
    "Rotation, individual text, individual cost, individual ship, packages";
// What an option field too short to be an option string comes back as.
const QString kNoOptions(31, u'0');
// Long enough to pass the reader's limit of 25 characters, so it survives a round trip, and
// different from kNoOptions, so a replacement would show.
const QString kOptions = "1010000000000000000000000000001";

// Goes by way of ProductArrays, so the nine product lists come out equally long; a test that needs
// uneven lists shortens one afterwards. Products are given in the member order of Product, which
// has the long description before the short one and the options before the path. In the file both
// pairs stand the other way round.
std::shared_ptr<Roll> category(const QString& name, const QString& desc, const QString& path,
                               qint32 start, const QList<Product>& products) {
    auto roll = std::make_shared<Roll>();
    roll->RollMainName = name;
    roll->RollMainDesc = desc;
    roll->RollMainpath = path;
    roll->RollStartNumber = start;
    ProductArrays arrays;
    for (const Product& product : products)
        arrays.append(product);
    arrays.copyInto(*roll);
    return roll;
}

// A category as "name|desc|path|start", followed by one line per product
// with its nine values in line order, so a case reads like the file.
QStringList summary(const QList<std::shared_ptr<Roll>>& rolls) {
    QStringList lines;
    for (const auto& roll : rolls) {
        lines.append(QStringList{roll->RollMainName, roll->RollMainDesc, roll->RollMainpath,
                                 QString::number(roll->RollStartNumber)}
                         .join('|'));
        // The names decide how many product lines appear. value(j) gives an empty string past the
        // end of a list, so a list that is too short shows as an empty field in the comparison.
        for (qsizetype j = 0; j < roll->Rollcontents.size(); ++j) {
            lines.append(QStringList{
                "  " + roll->Rollcontents.value(j), roll->RollSDesc.value(j),
                roll->Rolldesc.value(j), roll->Rollpaths.value(j), roll->Rolloptions.value(j),
                roll->RollRotation.value(j), roll->RollindividualText.value(j),
                roll->RollIndividualCostText.value(j), roll->RollindividualShipText.value(j)}
                             .join('|'));
        }
    }
    return lines;
}

// Lets expected lines write Z for the 31 zeros of kNoOptions. Every capital Z is replaced, so no
// other value in a line passed through here may contain one.
QString z(const QString& line) {
    QString text = line;
    return text.replace("Z", kNoOptions);
}

// Two categories, one of them without products; a product with every
// value, one with none.
QList<std::shared_ptr<Roll>> fixtureProject() {
    // summary() makes four lines of this: Hats, the wool hat, the nameless product and Caps. The
    // round trip test removes the nameless one by its index 2, so a product added before it means
    // changing that index too.
    return {
        category("Hats", "Warm hats", "/pics/hats", 1000,
                 {{"Wool hat", "Two paragraphs:\rsoft\rand warm", "Soft", kOptions,
                   "/pics/hats/wool.jpg", "1", "Size``Colour````````", "2.50``0``````````",
                   "1``0``````````"},
                  {}}),
        category("Caps", "", " - ", 2001, {}),
    };
}

TEST(ProductListCsvTest, ExportWritesEachCategoryBlockWithCrLfLineEnds) {
    // The first field of a category line is the category's position in the list, 0 for Hats and 1
    // for Caps. The product without values still gets its line of ten commas, for nine values and
    // the packages. Caps has no products but keeps its product header line.
    const QByteArray expected =
        kCategoryHeader + "\r\n" + "0,Hats,Warm hats,/pics/hats,1000,\r\n" + kProductHeader +
        "\r\n" +
        // Name, short description, long description (its line breaks CR LF
        // and the value quoted), path, options, rotation, the three
        // individual texts and the empty packages value, each with its comma.
        "Wool hat,Soft,\"Two paragraphs:\r\nsoft\r\nand warm\",/pics/hats/wool.jpg," +
        kOptions.toLatin1() + ",1,Size``Colour````````,2.50``0``````````,1``0``````````,,\r\n" +
        ",,,,,,,,,,\r\n" + kCategoryHeader + "\r\n" + "1,Caps,, - ,2001,\r\n" + kProductHeader +
        "\r\n";
    const auto text = productListText(fixtureProject());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toUtf8(), expected);

    // No categories give an empty text, which is a result; a failed export gives no value at all.
    EXPECT_EQ(productListText({}), QString());
}

// A comma, a double quote or a line break causes quoting; blanks and single quotes do not. A CR is
// written as CR LF while a LF is left alone, so a CR LF inside a value comes out as CR LF LF. The
// reader turns CR LF in a quoted value back into CR, which restores the original CR LF.
TEST(ProductListCsvTest, ExportQuotesOnlyValuesThatWouldBeSplitOrCut) {
    const struct {
        QString value;
        QByteArray written;
    } cases[] = {
        {"plain text", "plain text"},
        {" blanks and 'single' quotes ", " blanks and 'single' quotes "},
        {"red, green", "\"red, green\""},
        {"5\" screen", "\"5\"\" screen\""},
        {"\"quoted\"", "\"\"\"quoted\"\"\""},
        {"one\rtwo", "\"one\r\ntwo\""},
        {"one\ntwo", "\"one\ntwo\""},
        {"one\r\ntwo", "\"one\r\n\ntwo\""},
    };
    // The value goes into the third member of Product, the short description, and so becomes the
    // second field of the line, after p. The nine commas behind it close it and the eight empty
    // values that follow.
    const QByteArray block = kCategoryHeader + "\r\n" + "0,C,,,0,\r\n" + kProductHeader + "\r\n";
    for (const auto& c : cases) {
        const auto text = productListText({category("C", "", "", 0, {{"p", "", c.value}})});
        ASSERT_TRUE(text);
        EXPECT_EQ(text->toUtf8(), block + "p," + c.written + ",,,,,,,,,\r\n")
            << c.value.toStdString();
    }
}

TEST(ProductListCsvTest, ACategoryWhoseListsAreOutOfStepCannotBeExported) {
    auto roll = category("Hats", "", "", 0, {{"a"}, {"b"}});
    // Two names now stand against one shipping text, and the export gives no value instead of a
    // line with a gap.
    roll->RollindividualShipText.removeLast();
    EXPECT_FALSE(productListText({roll}));
}

TEST(ProductListCsvTest, ImportGivesBackTheExportedCategoriesAndEveryValue) {
    // Mixes what could end a field or a line early: quotes, commas, all three kinds of line break,
    // and a quote right after a break.
    const QString hostile = "Say \"hi\", then\rgo;\nstay\r\n\"end\" ,";
    QList<std::shared_ptr<Roll>> rolls = fixtureProject();
    rolls.append(category(" Kaffee, Tee & Café ", "Ümlaut\rdesc, \"quoted\"", "/pics/caf\u00e9", -5,
                          {{"Café \"Deluxe\", 1kg", hostile, hostile, kOptions, "/pics/a,b.jpg",
                            "3", hostile, "1,50``", "\r"},
                           {"日本茶", "", "", "short", "", "", "", "", ""}}));
    const auto text = productListText(rolls);
    ASSERT_TRUE(text);
    const ProductListRead read = readProductList(*text);
    ASSERT_TRUE(read.ok()) << read.problem.toStdString();

    QStringList expected = summary(rolls);
    // The product with no name is not a product, and an option field too
    // short to be an option string is an unused one.
    expected.removeAt(2);
    // last() is the line of the second product added above, whose option field has five
    // characters. The bars around it limit the replacement to that whole field.
    expected.last().replace("|short|", "|" + kNoOptions + "|");
    EXPECT_EQ(summary(read.rolls), expected);
    // The list has no fields for lock, template or password, so an imported category starts with
    // these empty.
    for (const auto& roll : read.rolls) {
        EXPECT_FALSE(roll->RollCreatedSinceChanges);
        EXPECT_TRUE(roll->RollLock.isEmpty());
        EXPECT_TRUE(roll->RollTemplate.isEmpty());
        EXPECT_TRUE(roll->RollPassword.isEmpty());
    }
}

// Header lines match whatever their case, surrounding blanks or trailing empty fields. The product
// header may be left out, blank lines are skipped, and CR, LF and CR LF each end a line, even
// mixed in one text. Inside quotes a line break belongs to the value instead, with CR LF read as
// CR and a lone LF kept.
TEST(ProductListCsvTest, ImportReadsWhatSpreadsheetsAndHandsMakeOfTheList) {
    const QByteArray head = kCategoryHeader + "\r\n0,Hats,Warm,/pics,1000,\r\n";
    // The option limit shows in three products: 24 zeros become the 31 zeros of kNoOptions, 25
    // zeros stay as 25, and a lone 0 is replaced. Fields count by position: in the product named
    // long, 1 is the short description, 2 the long one and 3 the path, and from the tenth field on
    // nothing is kept.
    const struct {
        const char* name;
        QByteArray text;
        QStringList categories;
    } cases[] = {
        {"headers in any case, with blanks and blank lines around them",
         "\r\n  " + kCategoryHeader.toUpper() + "  \r\n0,Hats,Warm,/pics,1000,\r\n\r\n \t" +
             kProductHeader.toLower() + " \r\n\r\nhat,s,l,/p.jpg,,0,,,,\r\n",
         {"Hats|Warm|/pics|1000", z("  hat|s|l|/p.jpg|Z|0|||")}},
        {"header lines with the empty fields a spreadsheet adds or drops",
         "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number,,,,,,,\r\n"
         "0,Hats,Warm,/pics,1000,,,,,,\r\n" +
             kProductHeader +
             ",,\r\nhat,,,,,,,,,,,\r\n"
             "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number\r\n"
             "1,Caps,,,2000\r\ncap\r\n",
         {"Hats|Warm|/pics|1000", z("  hat||||Z||||"), "Caps|||2000", z("  cap||||Z||||")}},
        {"option fields shorter than 25 characters are replaced",
         head + kProductHeader + "\r\na,,,," + QByteArray(24, '0') + ",\r\nb,,,," +
             QByteArray(25, '0') + ",\r\nc,,,,0,\r\n",
         {"Hats|Warm|/pics|1000", z("  a||||Z||||"), "  b||||" + QString(25, '0') + "||||",
          z("  c||||Z||||")}},
        {"fewer fields are empty, a tenth and later fields are ignored",
         head + kProductHeader + "\r\nshort,s\r\nlong,1,2,3," + kOptions.toLatin1() +
             ",5,6,7,8,9,10,11\r\n",
         {"Hats|Warm|/pics|1000", z("  short|s|||Z||||"), "  long|1|2|3|" + kOptions + "|5|6|7|8"}},
        {"a product without a name is skipped, and the next one is read",
         head + kProductHeader + "\r\n,no name,,,,\r\n\r\nnext,,,,,\r\n",
         {"Hats|Warm|/pics|1000", z("  next||||Z||||")}},
        {"the product header line may be missing; the last line needs no line end",
         head + "first,,,,,\r\nlast,,,,,",
         {"Hats|Warm|/pics|1000", z("  first||||Z||||"), z("  last||||Z||||")}},
        {"lines may end with CR alone",
         kCategoryHeader + "\r0,Hats,Warm,/pics,1000,\rhat,\r",
         {"Hats|Warm|/pics|1000", z("  hat||||Z||||")}},
        {"non-ASCII names",
         kCategoryHeader + "\r\n0,Müßig,Ça va,/bilder/straße,7,\r\nКепка,日本\r\n",
         {"Müßig|Ça va|/bilder/straße|7", z("  Кепка|日本|||Z||||")}},
        {"a start number that is no number is 0; blanks stay in the category line only",
         kCategoryHeader + "\r\n0,  Hats ,Warm,/pics,about 5,\r\n   hat  ,s ,\r\n",
         {"  Hats |Warm|/pics|0", z("  hat  |s |||Z||||")}},
        {"a block without product lines gives an empty category",
         kCategoryHeader + "\r\n0,Empty,,,0,\r\n" + kProductHeader + "\r\n" + kCategoryHeader +
             "\r\n1,Hats,,,0,\r\n" + kProductHeader + "\r\nhat\r\n" + kCategoryHeader +
             "\r\n2,Last,,,0,\r\n",
         {"Empty|||0", "Hats|||0", z("  hat||||Z||||"), "Last|||0"}},
        {"lines before the first category header line are skipped",
         "My products\r\nwidget,,,,,\r\n" + head + "hat\r\n",
         {"Hats|Warm|/pics|1000", z("  hat||||Z||||")}},
        {"quoted values keep blanks, commas, quotes and line breaks",
         kCategoryHeader + "\r\n0,\"Hats, caps\",\"Say \"\"hi\"\"\r\nthere\",/p,1,\r\n"
                           "\" hat \",\"a\nb\",\"x\"\"\",\"\",\"\",\"\"\r\n",
         {"Hats, caps|Say \"hi\"\rthere|/p|1", z("   hat |a\nb|x\"||Z||||")}},
        {"an empty text imports nothing", "", {}},
        {"lines may end with LF alone",
         kCategoryHeader + "\n0,Hats,,,0,\n" + kProductHeader + "\nhat,\"a\nb\"\n\ncap\n",
         {"Hats|||0", z("  hat|a\nb|||Z||||"), z("  cap||||Z||||")}},
        {"line ends of all three kinds in one list",
         kCategoryHeader + "\r\n0,Hats,,,0,\r" + kProductHeader + "\nhat\r\ncap\rcup\n" +
             kCategoryHeader + "\n1,Caps,,,0,",
         {"Hats|||0", z("  hat||||Z||||"), z("  cap||||Z||||"), z("  cup||||Z||||"), "Caps|||0"}},
    };
    for (const auto& c : cases) {
        const ProductListRead read = readProductList(QString::fromUtf8(c.text));
        EXPECT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(summary(read.rolls), c.categories) << c.name;
    }
}

TEST(ProductListCsvTest, AQuotedValueLeftOpenFailsNamingItsLine) {
    const QByteArray head = kCategoryHeader + "\r\n0,Hats,,,0,\r\n" + kProductHeader + "\r\n";
    const struct {
        QByteArray text;
        int line;
    } cases[] = {
        {head + "a,\"open\r\nb,c\r\n", 4},
        {head + "a,\"two\r\nlines\",\r\n\r\nb\rc\nd,\"open,\r\n", 9},
        {kCategoryHeader + "\r\n0,\"Hats,,,0,\r\n", 2},
    };
    for (const auto& c : cases) {
        const ProductListRead read = readProductList(QString::fromUtf8(c.text));
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.failedLine, c.line) << c.text.toStdString();
        EXPECT_EQ(read.problem, "a quoted value is not closed");
        EXPECT_TRUE(read.rolls.isEmpty());
    }
}

// A list whose header line was mistyped, or whose category line went
// missing, in any block: the reading stops at that line, names it and what
// stands where the header has its name, and gives no category at all, so
// that no product is lost or put into the category before.
TEST(ProductListCsvTest, ALineOfNoKindOfTheListFailsNamingItsLineAndWhatWasExpected) {
    const QByteArray products = "a,,,,,0,\r\nb,,,,,0,\r\n";
    // The return type is written out so that the sum becomes a QByteArray before the lambda
    // returns, also where Qt's + yields a QStringBuilder.
    const auto block = [&](const QByteArray& categoryHeader, const QByteArray& categoryLine,
                           const QByteArray& productHeader) -> QByteArray {
        return categoryHeader + "\r\n" + categoryLine + "\r\n" + productHeader + "\r\n" + products;
    };
    const QByteArray first = block(kCategoryHeader, "0,Hats,,,0,", kProductHeader);
    QByteArray pxth = kCategoryHeader;
    pxth.replace("Roll Path", "Roll Pxth");
    QByteArray dsec = kCategoryHeader;
    dsec.replace("Roll Desc", "Roll Dsec");
    QByteArray pth = kProductHeader;
    pth.replace("Image Path", "Image Pth");
    // %1 is the kind of header, %2 the name as the format spells it and %3 the field as it stands
    // in the text, in its own case. The first differing field is the one named: with Roll Desc
    // left out, Roll Path has moved into its place and is reported.
    const QString where =
        QStringLiteral("it is no line of the list: where the %1 has \"%2\" it has "
                       "\"%3\"");
    // A product header directly after a category header gives this message, whether it is spelled
    // correctly or mistyped; the comparison of names above does not apply there.
    const QString noCategoryLine =
        "a category line (its number, name, description, folder and start number) was expected "
        "after the category header line";
    const struct {
        const char* name;
        QByteArray text;
        int line;
        QString problem;
    } cases[] = {
        {"the first category header mistyped",
         block(pxth, "0,Hats,,,0,", kProductHeader) +
             block(kCategoryHeader, "1,Caps,,,0,", kProductHeader),
         1, where.arg("category header line", "Roll Path", "Roll Pxth")},
        {"a later category header mistyped", first + block(dsec, "1,Caps,,,0,", kProductHeader), 6,
         where.arg("category header line", "Roll Desc", "Roll Dsec")},
        {"a product header mistyped", first + block(kCategoryHeader, "1,Caps,,,0,", pth), 8,
         where.arg("product header line", "Image Path", "Image Pth")},
        {"a product header mistyped in the first block, in lower case",
         block(kCategoryHeader, "0,Hats,,,0,", pth.toLower()), 3,
         where.arg("product header line", "Image Path", "image pth")},
        {"a category header with one name missing",
         first + "Roll Number , Roll Name , Roll Path , Roll Start Number\r\n1,Caps,,,0,\r\n", 6,
         where.arg("category header line", "Roll Desc", "Roll Path")},
        {"a category header among the products, mistyped", first + dsec + "\r\n", 6,
         where.arg("category header line", "Roll Desc", "Roll Dsec")},
        {"a category line missing",
         first + kCategoryHeader + "\r\n" + kProductHeader + "\r\n" + products, 7, noCategoryLine},
        {"a category line that is a mistyped header",
         first + kCategoryHeader + "\r\n" + pth + "\r\n", 7, noCategoryLine},
    };
    for (const auto& c : cases) {
        const ProductListRead read = readProductList(QString::fromUtf8(c.text));
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.failedLine, c.line) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_TRUE(read.rolls.isEmpty()) << c.name;
    }
    // A product whose values happen to hold a few of the header's names is
    // still a product.
    const ProductListRead product = readProductList(
        QString::fromUtf8(first + "Roll Number , Roll Name , shelf, bench, 12\r\n"));
    ASSERT_TRUE(product.ok()) << product.problem.toStdString();
    EXPECT_EQ(product.rolls.first()->Rollcontents, (QStringList{"a", "b", "Roll Number "}));
}

// Gives each test a fresh project with one category, Old, and one product in the working arrays. A
// successful import has to put its categories after Old and empty the arrays; a failed one has to
// leave both alone. Answers for file dialogs are queued in ui before the call, and the messages
// shown are read back from it afterwards.
class ProductListFileTest : public test::TempHomeTest {
protected:
    ProductListFileTest() {
        project.RollList.append(category("Old", "", "", 0, {{"old product"}}));
        // Emptying the arrays first leaves exactly one entry after the append, the count the
        // failure test checks.
        project.arrays.ArrayReDim();
        project.arrays.append({"in the editor"});
    }

    QStringList names() const {
        QStringList names;
        for (const auto& roll : project.RollList)
            names.append(roll->RollMainName);
        return names;
    }

    Project project;
};

TEST_F(ProductListFileTest, AListAsSpreadsheetsWriteItIsAddedAfterTheProjectsCategories) {
    // A byte-order mark, CR LF line ends, quoted fields.
    writeBytes(path("sheet.csv"), "\xEF\xBB\xBF" + kCategoryHeader +
                                      "\r\n0,\"Hats, caps\",Warm,/pics,1000,,,,,\r\n" +
                                      kProductHeader +
                                      "\r\n\"Wool hat\",\"Soft, warm\",\"Line one\r\nLine two\","
                                      "/pics/w.jpg,0,0,,,,\r\n");
    // Success also shows that the byte-order mark is taken off before the first header line is
    // compared.
    EXPECT_EQ(importProductList(project, path("sheet.csv")), ProductListImport::Imported);
    EXPECT_EQ(names(), (QStringList{"Old", "Hats, caps"}));
    EXPECT_EQ(summary({project.RollList.last()}),
              (QStringList{"Hats, caps|Warm|/pics|1000",
                           z("  Wool hat|Soft, warm|Line one\rLine two|/pics/w.jpg|Z|0|||")}));
    EXPECT_EQ(project.RollList.first()->Rollcontents, QStringList{"old product"});
    // The product that stood in the working arrays is dropped once the import succeeds.
    EXPECT_TRUE(project.arrays.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A value holding one of the project file's own tags would lose products at
// the next save and load: the import adds nothing and names the product and
// the field. Markup that only looks alike is imported.
TEST_F(ProductListFileTest, AValueHoldingTheProjectFilesOwnTagsIsRefusedByName) {
    // The list holds shared pointers, so comparing with this copy checks that the same Roll
    // objects stand in the same order, not that their contents are unchanged.
    const QList<std::shared_ptr<Roll>> before = project.RollList;
    // Each value goes with the tag the message has to quote; an empty tag marks the value that has
    // to be imported. In that one, outfield lacks its closing bracket, and b and Img are not among
    // the tags that are refused.
    const std::pair<const char*, const char*> cases[] = {
        {"Warm <outfield> wool", "<outfield>"},
        {"ends </Img0_Desc> here", "</Img0_Desc>"},
        {"<Roll1_name>", "<Roll1_name>"},
        {"<b>bold</b> <outfield <Img>", ""},
    };
    for (const auto& [value, tag] : cases) {
        SCOPED_TRACE(value);
        ui.clear();
        // An accepted value adds a category, so the list is put back for each round and the cases
        // do not depend on their order.
        project.RollList = before;
        writeBytes(path("sheet.csv"), kCategoryHeader + "\r\n0,Hats,Warm,/pics,1000,\r\n" +
                                          kProductHeader + "\r\nWool hat,Soft,\"" + value +
                                          "\",/pics/w.jpg,0,0,,,,\r\n");
        if (!*tag) {
            EXPECT_EQ(importProductList(project, path("sheet.csv")), ProductListImport::Imported);
            EXPECT_EQ(project.RollList.last()->Rolldesc, QStringList{value});
            continue;
        }
        EXPECT_EQ(importProductList(project, path("sheet.csv")), ProductListImport::Failed);
        EXPECT_EQ(project.RollList, before);
        EXPECT_EQ(ui.messages(),
                  QStringList{QStringLiteral("Error in DB Dump\nNothing was imported: the "
                                             "Description of the product \"Wool hat\" of the "
                                             "category \"Hats\" holds \"") +
                              tag +
                              "\", a tag of the project file itself, which would cut the project "
                              "short when it is read again. Change that text and try again."});
    }
}

TEST_F(ProductListFileTest, ALatin1ListIsReadAsLatin1) {
    // The bytes E9, E8 and E0 are not valid UTF-8 where they stand here, and the text is then read
    // as Latin-1. When changing the names, mind that a C++ hex escape also swallows any hex digits
    // right after it.
    writeBytes(path("latin1.csv"),
               kCategoryHeader + "\r\n0,Caf\xE9,Cr\xE8me,/p,0,\r\nTh\xE9 vert,\xE0 la menthe,\r\n");
    EXPECT_EQ(importProductList(project, path("latin1.csv")), ProductListImport::Imported);
    EXPECT_EQ(summary({project.RollList.last()}),
              (QStringList{"Café|Crème|/p|0", z("  Thé vert|à la menthe|||Z||||")}));
}

TEST_F(ProductListFileTest, AFailedImportLeavesTheProjectAsItWasAndNamesTheLine) {
    const QList<std::shared_ptr<Roll>> before = project.RollList;
    writeBytes(path("bad.csv"), kCategoryHeader + "\r\n0,Hats,,,0,\r\nhat\r\n" + kCategoryHeader +
                                    "\r\n1,Caps,,,0,\r\n\"cap,\r\n");
    EXPECT_EQ(importProductList(project, path("bad.csv")), ProductListImport::Failed);
    EXPECT_EQ(project.RollList, before);
    EXPECT_EQ(project.arrays.size(), 1);
    EXPECT_EQ(ui.messages(),
              QStringList{"Error in DB Dump\nLine 6: a quoted value is not closed."});

    // A file without any category adds nothing and says so.
    ui.clear();
    // Without a category header before them, these lines are passed over like any others ahead of
    // the first category, so none is found.
    writeBytes(path("none.csv"), kProductHeader + "\r\nhat,,,,\r\n");
    EXPECT_EQ(importProductList(project, path("none.csv")), ProductListImport::Failed);
    EXPECT_EQ(project.RollList, before);
    EXPECT_EQ(ui.messages(),
              QStringList{"Error in DB Dump\nNo category was found in " + path("none.csv") +
                          ": a category starts with the line \"" + kCategoryHeader + "\"."});

    // A mistyped header line adds nothing and names its line.
    ui.clear();
    QByteArray mistyped = kCategoryHeader + "\r\n0,Hats,,,0,\r\nhat\r\n" + kCategoryHeader +
                          "\r\n1,Caps,,,0,\r\n" + kProductHeader + "\r\ncap\r\n";
    mistyped.replace(mistyped.lastIndexOf("Image Path"), 10, "Image Pth");
    writeBytes(path("mistyped.csv"), mistyped);
    EXPECT_EQ(importProductList(project, path("mistyped.csv")), ProductListImport::Failed);
    EXPECT_EQ(project.RollList, before);
    EXPECT_EQ(ui.messages(),
              QStringList{"Error in DB Dump\nLine 6: it is no line of the list: where the product "
                          "header line has \"Image Path\" it has \"Image Pth\"."});

    ui.clear();
    // A file that cannot be read gives NotRead and no message, unlike the Failed results above,
    // which each come with one.
    EXPECT_EQ(importProductList(project, path("missing.csv")), ProductListImport::NotRead);
    EXPECT_EQ(project.RollList, before);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProductListFileTest, TheExportAsksWhereAndWritesUtf8InOnePiece) {
    project.RollList = fixtureProject();
    project.RollList.first()->RollMainName = "Hüte";
    const QString file = path("out/MerxlyProDB.csv");
    // The folder has to exist beforehand: the export does not create it, as the missing folder
    // below shows.
    QDir().mkpath(path("out"));
    ui.queueChoice(file);
    EXPECT_TRUE(OptionsDatabaseDump(project));
    EXPECT_EQ(ui.dialogs(), QStringList{"Database Dump-Excel export"});
    EXPECT_EQ(ui.lastSuggestedName(), "MerxlyProDB.csv");
    EXPECT_EQ(readBytes(file), productListText(project.RollList)->toUtf8());
    EXPECT_TRUE(readBytes(file).contains("0,H\xC3\xBCte,"));

    // Cancelled: the file stays as it was.
    writeBytes(file, "keep");
    ui.queueChoice(std::nullopt);
    EXPECT_FALSE(OptionsDatabaseDump(project));
    EXPECT_EQ(readBytes(file), "keep");

    // A place that cannot be written: told, with the reason.
    ui.clear();
    ui.queueChoice(path("out/no such folder/list.csv"));
    EXPECT_FALSE(OptionsDatabaseDump(project));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith("Error in DBdump: "))
        << qPrintable(ui.messages().first());

    // A category that cannot be written: a message and no dialog.
    project.RollList.first()->RollSDesc.clear();
    ui.clear();
    EXPECT_FALSE(OptionsDatabaseDump(project));
    EXPECT_EQ(ui.messages(), QStringList{"Error in DBdump"});
    EXPECT_TRUE(ui.dialogs().isEmpty());
}

TEST_F(ProductListFileTest, TheImportAsksForAnyFile) {
    const auto text = productListText({category("Hats", "", "", 0, {{"hat"}})});
    writeBytes(path("list.csv"), text->toUtf8());
    ui.queueChoice(path("list.csv"));
    EXPECT_EQ(OptionsDatabaseLoad(project), ProductListImport::Imported);
    EXPECT_EQ(ui.dialogs(), QStringList{"Database Load-Excel import"});
    EXPECT_EQ(names(), (QStringList{"Old", "Hats"}));

    // Cancelling gives the same NotRead as a missing file. ui has not been cleared since the first
    // import, so the last check covers both calls.
    ui.queueChoice(std::nullopt);
    EXPECT_EQ(OptionsDatabaseLoad(project), ProductListImport::NotRead);
    EXPECT_EQ(names(), (QStringList{"Old", "Hats"}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
} // namespace merxly
