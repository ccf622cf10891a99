/*
 * Checks the text CreateSaveProductXML builds from a list of categories. Each category gives a run
 * of numbered Roll tags, followed by a set of Img tags for each product, with the Img numbers
 * starting again at 0. Values go in as they are, without escaping. The category password is left
 * out when Secrets::Blank is passed, and the project's working arrays play no part.
 */
#include "model/product_section.h"

#include "model/project.h"

#include <gtest/gtest.h>

using merxly::model::CreateSaveProductXML;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Secrets;

namespace merxly {
namespace {

// The product index goes into name, descriptions and path, so a value written under the wrong Img
// number shows. The lists come out equally long; the test that needs uneven ones changes them
// afterwards.
std::shared_ptr<Roll> category(const QString& name, int products) {
    auto roll = std::make_shared<Roll>();
    roll->RollMainName = name;
    roll->RollMainDesc = name + " desc";
    roll->RollMainpath = "/pics/" + name;
    roll->RollStartNumber = 1001;
    ProductArrays arrays;
    for (int k = 0; k < products; ++k) {
        const QString n = QString::number(k);
        arrays.append({"p" + n, "long" + n, "short" + n, "1", "/pics/p" + n + ".jpg", "0", "a``b``",
                       "1``2``", "0``0``"});
    }
    arrays.copyInto(*roll);
    return roll;
}

TEST(ProductSectionTest, EmptyCategoryContinuesOnTheLineAndProductLinesEndWithBlankAndCr) {
    QList<std::shared_ptr<Roll>> rolls{category("Empty", 0), category("Hats", 2)};
    rolls[0]->RollLock = "No";
    rolls[1]->RollPassword = "pw";
    rolls[1]->RollTemplate = "/t.html";
    // No line break follows the empty category: Roll1 continues on the same line. Each product
    // ends with a blank and a CR, without LF. Tag names are compared letter by letter, including
    // the small s in individualshipText beside the capital C in individualCostText.
    const QString expected =
        "<Roll0>0</Roll0> <Roll0_name>Empty</Roll0_name> <Roll0_desc>Empty desc</Roll0_desc> "
        "<Roll0_path>/pics/Empty</Roll0_path> <Roll0_startnumber>1001</Roll0_startnumber> "
        "<Roll0_lock>No</Roll0_lock> <Roll0_template></Roll0_template> "
        "<Roll0_password></Roll0_password> "
        "<Roll1>1</Roll1> <Roll1_name>Hats</Roll1_name> <Roll1_desc>Hats desc</Roll1_desc> "
        "<Roll1_path>/pics/Hats</Roll1_path> <Roll1_startnumber>1001</Roll1_startnumber> "
        "<Roll1_lock></Roll1_lock> <Roll1_template>/t.html</Roll1_template> "
        "<Roll1_password>pw</Roll1_password> "
        "<Img0_Name>p0</Img0_Name> <Img0_SDesc>short0</Img0_SDesc> <Img0_Desc>long0</Img0_Desc> "
        "<Img0_Options>1</Img0_Options> <Img0_Path>/pics/p0.jpg</Img0_Path> "
        "<Img0_Rotation>0</Img0_Rotation> <Img0_individualText>a``b``</Img0_individualText> "
        "<Img0_individualCostText>1``2``</Img0_individualCostText> "
        "<Img0_individualshipText>0``0``</Img0_individualshipText> \r"
        "<Img1_Name>p1</Img1_Name> <Img1_SDesc>short1</Img1_SDesc> <Img1_Desc>long1</Img1_Desc> "
        "<Img1_Options>1</Img1_Options> <Img1_Path>/pics/p1.jpg</Img1_Path> "
        "<Img1_Rotation>0</Img1_Rotation> <Img1_individualText>a``b``</Img1_individualText> "
        "<Img1_individualCostText>1``2``</Img1_individualCostText> "
        "<Img1_individualshipText>0``0``</Img1_individualshipText> \r";
    EXPECT_EQ(CreateSaveProductXML(rolls), expected);

    // The copy that goes to the web carries no category password.
    QString blank = expected;
    blank.replace("<Roll1_password>pw</Roll1_password>", "<Roll1_password></Roll1_password>");
    EXPECT_EQ(CreateSaveProductXML(rolls, Secrets::Blank), blank);
}

TEST(ProductSectionTest, ProductsRestartAtImg0AndValuesAreWrittenUnchanged) {
    QList<std::shared_ptr<Roll>> rolls{category("A", 1), category("B", 1)};
    // The CR stays inside the value, so a CR alone does not mark the end of a product.
    rolls[1]->Rolldesc[0] = "<b>bold</b>\rsecond line & more";
    const QString text = CreateSaveProductXML(rolls);
    EXPECT_EQ(text.count("<Img0_Name>"), 2);
    EXPECT_FALSE(text.contains("<Img1_"));
    EXPECT_TRUE(text.contains("<Img0_Desc><b>bold</b>\rsecond line & more</Img0_Desc> "));
    EXPECT_TRUE(CreateSaveProductXML({}).isEmpty());
}

TEST(ProductSectionTest, TheNamesDecideHowManyProductsAreWritten) {
    auto roll = category("A", 2);
    // Two names now stand against three descriptions and one individual text: the third
    // description is left out, and the second product gets an empty value. The two CRs counted
    // below are the two product ends.
    roll->Rolldesc.append("beyond the last name");
    roll->RollindividualText = {"only one"};
    const QString text = CreateSaveProductXML({roll});
    EXPECT_FALSE(text.contains("beyond the last name"));
    EXPECT_TRUE(text.contains("<Img1_individualText></Img1_individualText> "));
    EXPECT_EQ(text.count(u'\r'), 2);
}

TEST(ProductSectionTest, WritingLeavesTheWorkingArraysAsTheyWere) {
    Project project;
    project.RollList = {category("A", 3)};
    project.arrays.ArrayReDim();
    project.arrays.append({"open in the editor", "", "", "", "", "0", "", "", ""});
    const ProductArrays before = project.arrays;
    // The category has three products and the arrays hold one, so a writer that used the arrays as
    // its workspace would show in the size.
    CreateSaveProductXML(project.RollList);
    EXPECT_EQ(project.arrays.size(), 1);
    EXPECT_EQ(project.arrays.at(0), before.at(0));
}

} // namespace
} // namespace merxly
