/*
 * Feeds hand-built project text to readProjectText and checks which categories, products and
 * settings arrive in a Project. The text has numbered categories, each followed by its numbered
 * products, and then the settings, which start at the outfield element. Product images go through
 * a locator function, and setting names unknown to the application go through two recording parts,
 * so the tests can see what was asked for as well as what was stored. A read adds to the project
 * it is given, which is why tests that read several texts clear RollList or use a new Project in
 * between.
 */
#include "model/project_reader.h"

#include "base/xml_element.h"
#include "model/product_section.h"
#include "platform/scripted_interaction.h"
#include "settings/application_elements.h"
#include "settings/cart_elements.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/output.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/text_styles.h"

#include <gtest/gtest.h>

using merxly::base::kCr;
using merxly::base::XMLCreateName;
using merxly::model::CreateSaveProductXML;
using merxly::model::ImageLocator;
using merxly::model::MissingImageSearch;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::readProjectText;
using merxly::model::ReadResult;
using merxly::model::Roll;
using merxly::settings::applicationElements;
using merxly::settings::cartElements;
using merxly::settings::ElementSpec;
using merxly::settings::ElementTable;
using merxly::settings::factorySettings;
using merxly::settings::Secrets;
using merxly::settings::Settings;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

// Records the names that the application part hands over.
struct RecordingPart {
    QStringList names;
    // The returned functions keep a pointer to this object, so it has to stay in place for as long
    // as a section uses them. Returning false claims nothing, which lets the same name travel on
    // to the next part.
    SettingsSection::Part part() {
        return {[](const Settings&, Secrets) { return QString(); },
                [this](Settings&, const QString& name, const QString&) {
                    names.append(name);
                    return false;
                }};
    }
};

class ProjectReaderTest : public ::testing::Test {
protected:
    // Uses the members as they stand at the call, so a test can put in another locator first.
    ReadResult read(const QString& text) { return readProjectText(text, project, section, locate); }
    QStringList names() const {
        QStringList result;
        for (const auto& roll : project.RollList)
            result.append(roll->RollMainName);
        return result;
    }
    const Roll& roll(int index) const { return *project.RollList.at(index); }

    // Builds one product in the order the file uses, ending in a blank and a carriage return. The
    // number k counts within its category and starts again at 0 for the next one.
    static QString product(int k, const QString& name, const QString& path = QString()) {
        const QString img = "Img" + QString::number(k) + "_";
        return XMLCreateName(img + "Name", name) + " " + XMLCreateName(img + "SDesc", "s") + " " +
               XMLCreateName(img + "Desc", "d") + " " + XMLCreateName(img + "Options", "1") + " " +
               XMLCreateName(img + "Path", path) + " " + XMLCreateName(img + "Rotation", "0") +
               " " + XMLCreateName(img + "individualText", "a``") + " " +
               XMLCreateName(img + "individualCostText", "1``") + " " +
               XMLCreateName(img + "individualshipText", "0``") + " \r";
    }
    // Builds the start of a category: header(1, "B") gives the elements Roll1 with 1, Roll1_name
    // with B and Roll1_desc with "desc B", each followed by a blank.
    static QString header(int i, const QString& name) {
        const QString roll = "Roll" + QString::number(i);
        return XMLCreateName(roll, QString::number(i)) + " " + XMLCreateName(roll + "_name", name) +
               " " + XMLCreateName(roll + "_desc", "desc " + name) + " ";
    }

    platform::ScriptedInteraction ui;
    // Declared after ui, which it refers to, so it is gone before ui is destroyed.
    platform::ScopedInteraction installed{ui};
    RecordingPart cart, watermark;
    // Needs cart and watermark to exist already, hence their place above it.
    SettingsSection section{cart.part(), watermark.part()};
    Project project;
    QStringList located;
    // Reports the stored path as found without looking at the disk, and notes the image's name so
    // tests can tell which products caused a search.
    ImageLocator locate = [this](const QString& name, const QString& path) {
        located.append(name);
        return MissingImageSearch::Result{MissingImageSearch::Result::Found, path};
    };
};

TEST_F(ProjectReaderTest, WrittenProjectReadsBackToTheSameBytes) {
    auto hats = std::make_shared<Roll>();
    ProductArrays arrays;
    // The values are picked to be easy to damage: blanks around a name, a line break inside a
    // text, markup, and further down a negative start number and a category without products.
    arrays.append({" Cap ", "line one\rline two", "short", "101", "/p/cap.jpg", "1", "a``b``",
                   "1``2``", "0``0``"});
    arrays.append({"<b>Hat</b>", "", "", "", "", "0", "", "", ""});
    arrays.copyInto(*hats);
    hats->RollMainName = " Hats ";
    hats->RollMainDesc = "All\rhats";
    hats->RollMainpath = "/p";
    hats->RollStartNumber = -3;
    hats->RollLock = "Yes";
    hats->RollPassword = "secret";
    auto empty = std::make_shared<Roll>();
    empty->RollMainName = "Empty";
    empty->Rollcontents.clear();
    project.RollList = {hats, empty};
    project.settings = factorySettings();
    // An empty setting whose element reads back as a substitute would come
    // back changed; a project holds the substitute already.
    for (const ElementTable* table : {&applicationElements(), &cartElements()}) {
        for (const ElementSpec& row : table->rows()) {
            // The check of emptyValue has to come first, because the next line reads through it.
            // Elements tied to no property have no setting to fill and are skipped.
            if (row.emptyValue && !row.property.isEmpty() &&
                project.settings.encoded(row.property).isEmpty())
                project.settings.setEncoded(row.property, *row.emptyValue);
        }
    }
    project.settings.set(keys::prefs::outfield, "/out");
    project.settings.set(keys::prefs::rb, true);
    // The real section, not the recording one, since this test needs the cart and watermark
    // settings to be written and read too.
    const SettingsSection& standard = SettingsSection::standard();
    const QString text =
        CreateSaveProductXML(project.RollList) + kCr + kCr + standard.write(project.settings) + kCr;

    Project again;
    // Both projects start from the same settings, so a difference in the rewritten text must come
    // from the reading or the writing.
    again.settings = factorySettings();
    ASSERT_EQ(readProjectText(text, again, standard, locate), ReadResult::Complete);
    const QString rewritten =
        CreateSaveProductXML(again.RollList) + kCr + kCr + standard.write(again.settings) + kCr;
    // Comparing the text written again covers fields that have no check of their own here.
    EXPECT_EQ(rewritten, text);
    EXPECT_EQ(again.RollList.at(0)->RollMainName, " Hats ");
    EXPECT_TRUE(again.settings.get(keys::prefs::rb));
    // The second product has no path and so causes no search; the locator gets the file name
    // cap.jpg, not the whole of /p/cap.jpg.
    EXPECT_EQ(located, QStringList{"cap.jpg"});
}

TEST_F(ProjectReaderTest, LoadAppendsCategoriesAndLaysSettingsOver) {
    for (const char* name : {"one", "two", "three"}) {
        auto roll = std::make_shared<Roll>();
        roll->RollMainName = name;
        project.RollList.append(roll);
    }
    project.settings.set(keys::prefs::rb, true);
    project.settings.set(keys::prefs::ProductSpanningText, "kept");
    project.settings.set(keys::prefs::outfield, "/old");
    // Numbers in the text count from 0 whatever the project already holds: with three categories
    // present, Roll0 and Roll1 end up at index 3 and 4.
    ASSERT_EQ(read(header(0, "four") + header(1, "five") + "\r\r<outfield>/new</outfield>\r"),
              ReadResult::Complete);
    EXPECT_EQ(names(), (QStringList{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/new");
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));
    EXPECT_EQ(project.settings.get(keys::prefs::ProductSpanningText), "kept");
    EXPECT_EQ(roll(4).RollMainDesc, "desc five");
}

TEST_F(ProjectReaderTest, UnknownNamesReachTheCartThenTheWatermarkReader) {
    read(header(0, "A") + product(0, "x") +
         "\r\r<outfield></outfield>\r<CartThing>1</CartThing>\r"
         "\r<FWM.Text>hello</FWM.Text>\r");
    // The last category's own elements are the product section's, not
    // settings: they stay away from the settings readers.
    const QStringList expected{"CartThing", "FWM.Text"};
    // The element outfield is missing from both lists because the application knows it. The
    // watermark part sees CartThing as well, since the cart part did not claim it.
    EXPECT_EQ(cart.names, expected);
    EXPECT_EQ(watermark.names, expected);
}

TEST_F(ProjectReaderTest, BlankNamedCategoriesAreReadButRemoved) {
    // Both "  " and a name of a carriage return and a tab count as blank. The blank categories are
    // still read in their turn, so the one numbered 2 is reached and becomes index 0, with the
    // blanks around its own name kept.
    read(header(0, "  ") + product(0, "lost", "/p/lost.jpg") + header(1, "\r\t") +
         header(2, " Kept ") + product(0, "p") + "\r\r<outfield></outfield>");
    EXPECT_EQ(names(), QStringList{" Kept "});
    EXPECT_EQ(roll(0).Rollcontents, QStringList{"p"});
    // Its products were read all the same: the image was looked for.
    EXPECT_EQ(located, QStringList{"lost.jpg"});
}

TEST_F(ProjectReaderTest, WithoutOutfieldOnlyTheFirstProductOfEachCategoryIsRead) {
    // Without the outfield element to mark the end of the product section, reading a category
    // stops after its first product. The second read uses the same text with that element added,
    // and then gets both products of each.
    read(header(0, "A") + product(0, "a0") + product(1, "a1") + header(1, "B") + product(0, "b0") +
         product(1, "b1"));
    ASSERT_EQ(names(), (QStringList{"A", "B"}));
    EXPECT_EQ(roll(0).Rollcontents, QStringList{"a0"});
    EXPECT_EQ(roll(1).Rollcontents, QStringList{"b0"});

    project.RollList.clear();
    read(header(0, "A") + product(0, "a0") + product(1, "a1") + header(1, "B") + product(0, "b0") +
         product(1, "b1") + "\r\r<outfield></outfield>");
    EXPECT_EQ(roll(0).Rollcontents, (QStringList{"a0", "a1"}));
    EXPECT_EQ(roll(1).Rollcontents, (QStringList{"b0", "b1"}));
}

TEST_F(ProjectReaderTest, ValuesFollowTheReadingRules) {
    const QString text =
        "<Roll0>0</Roll0> <Roll0_name> Name </Roll0_name> "
        "<Roll0_startnumber>12</Roll0_startnumber> "
        "<Img0_Name> a </Img0_Name> <Img0_SDesc>one\rtwo\r\nthree\nfour</Img0_SDesc> "
        "<Img0_Desc>keep\rlines</Img0_Desc> <Img0_Options></Img0_Options> "
        "<Img0_Path> \t/p/a.jpg</Img0_Path> <Img0_Rotation>2</Img0_Rotation> "
        "<Img0_packages>x</Img0_packages> \r"
        "<Img1_Name>b</Img1_Name> <Img1_Desc>d</Img1_Desc> <Img1_Options>1</Img1_Options> "
        "<Img1_Path></Img1_Path> <Img1_Rotation>0</Img1_Rotation> "
        "<Img1_individualCostText>9``</Img1_individualCostText> \r"
        "<Roll1>1</Roll1> <Roll1_name>B</Roll1_name> <Roll1_startnumber>x12</Roll1_startnumber> "
        "\r\r<outfield></outfield>";
    read(text);
    ASSERT_EQ(names(), (QStringList{" Name ", "B"}));
    const Roll& a = roll(0);
    EXPECT_EQ(a.RollStartNumber, 12);
    // The value x12 does not begin with a digit and gives 0, not an error and not 12.
    EXPECT_EQ(roll(1).RollStartNumber, 0);
    EXPECT_EQ(a.Rollcontents, (QStringList{" a ", "b"}));
    // A short description loses its line breaks, with nothing put in their place: one, two, three
    // and four run together. The long description keeps its carriage return.
    EXPECT_EQ(a.RollSDesc, (QStringList{"onetwothreefour", ""}));
    EXPECT_EQ(a.Rolldesc, (QStringList{"keep\rlines", "d"}));
    EXPECT_EQ(a.Rolloptions, (QStringList{"", "1"}));
    // The blank and the tab in front of the path are dropped; blanks around a product's name,
    // checked above, are kept.
    EXPECT_EQ(a.Rollpaths, (QStringList{"/p/a.jpg", ""}));
    EXPECT_EQ(a.RollRotation, (QStringList{"2", "0"}));
    EXPECT_EQ(a.RollindividualText, (QStringList{"", ""}));
    // The first product has no such element and gets an empty entry. That keeps the lists the same
    // length, so one index means the same product in each of them.
    EXPECT_EQ(a.RollIndividualCostText, (QStringList{"", "9``"}));
    EXPECT_EQ(a.RollindividualShipText, (QStringList{"", ""}));
    EXPECT_FALSE(a.RollCreatedSinceChanges);
    // An empty path is stored without a search.
    EXPECT_EQ(located, QStringList{"a.jpg"});
}

TEST_F(ProjectReaderTest, AGapInTheNumberingEndsTheCategoryPassOrTheProducts) {
    // The reader looks for the next number in line. After Img0 it wants Img1 and finds Img2, and
    // after Roll0 it wants Roll1 and finds Roll2, so both passes end there without an error.
    read(header(0, "A") + product(0, "a0") + product(2, "a2") + header(2, "C") +
         "\r\r<outfield></outfield>");
    EXPECT_EQ(names(), QStringList{"A"});
    EXPECT_EQ(roll(0).Rollcontents, QStringList{"a0"});
}

TEST_F(ProjectReaderTest, AMissingClosingTagCountsAsEmptyAndReadingGoesOn) {
    struct Case {
        const char* what;
        QString text;
    } const cases[] = {
        {"category element", "<Roll0>0 <Roll0_name>A</Roll0_name> "},
        {"product element", header(0, "A") + "<Img0_Name>x <Img0_Desc>d</Img0_Desc> \r"},
        {"settings element", "\r\r<outfield>/out <Regular_Bold>true</Regular_Bold>\r"},
        {"no closing bracket", header(0, "A") + "<Img0_Name>x</Img0_Name> <Img0_Desc"},
        {"stray opening bracket", "\r\r<outfield></outfield>\r<"},
    };
    // A damaged text still counts as completely read, so the result alone does not tell a caller
    // that something was lost.
    for (const Case& c : cases) {
        Project fresh;
        EXPECT_EQ(readProjectText(c.text, fresh, section, locate), ReadResult::Complete) << c.what;
    }
    // The elements after the broken one are still found.
    read(cases[0].text);
    // The element Roll0 is not closed, yet the name right after it is found.
    EXPECT_EQ(names(), QStringList{"A"});
    project.RollList.clear();
    read(cases[1].text);
    ASSERT_EQ(names(), QStringList{"A"});
    // The product is kept with an empty name; dropping it would lose the description that could
    // still be read.
    EXPECT_EQ(roll(0).Rollcontents, QStringList{""});
    EXPECT_EQ(roll(0).Rolldesc, QStringList{"d"});
    // Set beforehand to show that the unclosed element overwrites the setting with an empty value
    // and does not leave the old one.
    project.settings.set(keys::prefs::outfield, "/old");
    readProjectText(cases[2].text, project, SettingsSection::standard(), locate);
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "");
}

TEST_F(ProjectReaderTest, OddSettingsTextIsCutByTheSameRules) {
    // Each text follows "<Regular_Bold>" set to true beforehand; the element
    // names are matched without regard to case, the closing tags are not.
    struct Case {
        const char* what;
        QString text;
        // The expected value after the read. A row with true may mean that the text set it or that
        // no element was recognised and the value set beforehand survived, as with the text that
        // starts with junk.
        bool bold;
    } const cases[] = {
        {"elements without closing tags before a whole one",
         "<a><a><b><Regular_Bold>false</Regular_Bold>\r", false},
        {"stray closing brackets before an element", "> >>\r<Regular_Bold>false</Regular_Bold>",
         false},
        {"a stray closing bracket inside a value", "<Regular_Bold>fal>se</Regular_Bold>>\r>",
         false},
        {"text before the first opening bracket", "junk<Regular_Bold>false</Regular_Bold>\r", true},
        {"an opening bracket without a closing one", "<Regular_Bold", true},
        {"the name in other letters", "<rEGULAR_bOLD>false</rEGULAR_bOLD>\r", false},
        {"a closing tag in other letters than the opening one",
         "<REGULAR_BOLD>true</regular_bold>\r", false},
        {"a value holding its own closing tag's look-alike",
         "<Regular_Bold>false</Regular_Bold >true</Regular_Bold>\r", false},
        {"a stray closing bracket before an element's name", "<outfield>/o</outfield>>Regular_Bold",
         true},
        {"a stray closing bracket before an element's name and an opening bracket",
         "<outfield>/o</outfield>>Regular_Bold\r<", true},
        {"a later element in other letters wins",
         "<Regular_Bold>false</Regular_Bold><regular_bold>true</regular_bold>", true},
    };
    for (const Case& c : cases) {
        Project fresh;
        // Starting from true makes a recognised element visible: a value other than "true", such
        // as "fal>se" or the empty one from a closing tag that does not match, turns the setting
        // off.
        fresh.settings.set(keys::prefs::rb, true);
        EXPECT_EQ(readProjectText(c.text, fresh, SettingsSection::standard(), locate),
                  ReadResult::Complete)
            << c.what;
        EXPECT_EQ(fresh.settings.get(keys::prefs::rb), c.bold) << c.what;
    }
}

TEST_F(ProjectReaderTest, OddProductTextIsCutByTheSameRules) {
    // A closing tag is looked for in the category's own text only.
    read(header(0, "A") + "<Img0_Name>x <Img0_Desc>d</Img0_Desc> \r" + header(1, "B") +
         "<Img0_Name>y</Img0_Name> </Img0_Name> \r\r<outfield></outfield>");
    ASSERT_EQ(names(), (QStringList{"A", "B"}));
    EXPECT_EQ(roll(0).Rollcontents, QStringList{""});
    EXPECT_EQ(roll(0).Rolldesc, QStringList{"d"});
    EXPECT_EQ(roll(1).Rollcontents, QStringList{"y"});

    // "<outfield>" between two categories lets only the first read them all.
    project.RollList.clear();
    read(header(0, "A") + product(0, "a0") + product(1, "a1") + "<outfield></outfield>" +
         header(1, "B") + product(0, "b0") + product(1, "b1"));
    EXPECT_EQ(roll(0).Rollcontents, (QStringList{"a0"}));
    EXPECT_EQ(roll(1).Rollcontents, (QStringList{"b0"}));

    // Tags in other letters are not the product section's.
    project.RollList.clear();
    // The tag roll1 does not begin a category, so Roll1_name is not read as the name of one, and
    // IMG1_Name does not continue the products.
    read(header(0, "A") + product(0, "a0") + "<roll1>1</roll1> <Roll1_name>B</Roll1_name> " +
         "<IMG1_Name>z</IMG1_Name> \r\r<outfield></outfield>");
    ASSERT_EQ(names(), QStringList{"A"});
    EXPECT_EQ(roll(0).Rollcontents, QStringList{"a0"});

    // An optional element that is not next in line is left where it stands.
    project.RollList.clear();
    read(header(0, "A") +
         "<Img0_Name>n</Img0_Name> <Img0_Desc>d <Img0_SDesc>s</Img0_SDesc></Img0_Desc> "
         "<Img0_Options>1</Img0_Options> <Img0_Path></Img0_Path> <Img0_Rotation>0</Img0_Rotation> "
         "x<Img0_individualText>t</Img0_individualText> \r\r<outfield></outfield>");
    ASSERT_EQ(names(), QStringList{"A"});
    // The short description would have to come right after the name. Here it sits inside the
    // description, so its own field stays empty and its tags remain part of the description's
    // text.
    EXPECT_EQ(roll(0).RollSDesc, QStringList{""});
    EXPECT_EQ(roll(0).Rolldesc, QStringList{"d <Img0_SDesc>s</Img0_SDesc>"});
    EXPECT_EQ(roll(0).RollindividualText, QStringList{"t"});
}

TEST_F(ProjectReaderTest, GivingUpOnAnImageStopsTheReadAndKeepsWhatWasComplete) {
    int asked = 0;
    // Stands in for the user giving up on one image. The third path asked for is the missing one,
    // so complete products and a complete category come before it.
    locate = [&](const QString&, const QString& path) {
        ++asked;
        if (path == "/gone.jpg")
            return MissingImageSearch::Result{MissingImageSearch::Result::Cancelled, {}};
        return MissingImageSearch::Result{MissingImageSearch::Result::Found, path};
    };
    project.settings.set(keys::prefs::rb, false);
    const auto result = read(header(0, "A") + product(0, "a0", "/a.jpg") + header(1, "B") +
                             product(0, "b0", "/b.jpg") + product(1, "b1", "/gone.jpg") +
                             product(2, "b2", "/c.jpg") + header(2, "C") +
                             "\r\r<outfield></outfield>\r<Regular_Bold>true</Regular_Bold>");
    EXPECT_EQ(result, ReadResult::Aborted);
    EXPECT_EQ(ui.messages(), QStringList{"Load aborted by user"});
    // The path /c.jpg is not asked for: the read ends at once, without going on to the next
    // product.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(names(), (QStringList{"A", "B"}));
    // The product whose image was given up is left out as a whole, while b0 before it stays, and
    // so does the category B.
    EXPECT_EQ(roll(1).Rollcontents, QStringList{"b0"});
    // The last of a product's lists is checked too, as it would be the one out of step if a
    // product were stored by halves.
    EXPECT_EQ(roll(1).RollindividualShipText.size(), 1);
    EXPECT_TRUE(cart.names.isEmpty()); // the settings were not reached
}

TEST_F(ProjectReaderTest, AFailedImageSearchKeepsTheStoredPath) {
    locate = [](const QString&, const QString&) {
        // Failed differs from Cancelled in the test before: the read goes on, and the empty path
        // returned here must not replace the stored one.
        return MissingImageSearch::Result{MissingImageSearch::Result::Failed, {}};
    };
    read(header(0, "A") + product(0, "a", "Disk:pics:a.jpg") + "\r\r<outfield></outfield>");
    EXPECT_EQ(roll(0).Rollpaths, QStringList{"Disk:pics:a.jpg"});
}

TEST_F(ProjectReaderTest, SettingsOnlyTextAddsNoCategory) {
    // Text of this form has no categories, like the file of default settings. The value TRUE is
    // accepted in capitals.
    read("<outfield>/o</outfield>\r<Regular_Bold>TRUE</Regular_Bold>\r");
    EXPECT_TRUE(project.RollList.isEmpty());
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));
    // An empty text is valid input and adds nothing.
    read(QString());
    EXPECT_TRUE(project.RollList.isEmpty());
}

TEST_F(ProjectReaderTest, AnErrorInOneSettingsElementIsReportedAndReadingGoesOn) {
    SettingsSection throwing{{[](const Settings&, Secrets) { return QString(); },
                              [](Settings&, const QString& name, const QString&) -> bool {
                                  // The exception is caught for the one element, so the element
                                  // after it is still read and sets its value.
                                  if (name == "Bad")
                                      throw std::runtime_error("cart reader failed");
                                  return false;
                              }},
                             watermark.part()};
    readProjectText("<Bad>1</Bad>\r<Regular_Bold>true</Regular_Bold>\r", project, throwing, locate);
    EXPECT_EQ(ui.messages(), QStringList{"Error in CreateLoadSettingXML"});
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));
    // The cart part threw before Bad could be passed on, and Regular_Bold is the application's own
    // name, so the watermark part gets neither.
    EXPECT_EQ(watermark.names, QStringList{}); // not called for the failed element
}

} // namespace
} // namespace merxly
