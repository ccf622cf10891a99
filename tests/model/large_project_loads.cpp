// Large and crafted project texts. Each must load in a moment; a reader that
// goes back over the text for every element takes minutes or hours on them,
// and the CTest timeout of this executable turns that into a failure.

#include "model/large_project_texts.h"
#include "model/project_reader.h"
#include "platform/scripted_interaction.h"
#include "settings/keys/application/output.h"
#include "settings/keys/page/text_styles.h"

#include <gtest/gtest.h>

using merxly::base::XMLCreateName;
using merxly::model::CreateSaveProductXML;
using merxly::model::ImageLocator;
using merxly::model::MissingImageSearch;
using merxly::model::Project;
using merxly::model::readProjectText;
using merxly::model::ReadResult;
using merxly::model::Roll;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

// Reads project texts with a scripted user and a locator that answers at once, so the time goes
// into the reader and not into disk searches or dialogs. The project is a member because read
// fills it and the tests look at it afterwards.
class LargeProjectLoadTest : public ::testing::Test {
protected:
    ReadResult read(const QString& text) {
        return readProjectText(text, project, SettingsSection::standard(), locate);
    }

    // Builds a text, reads it and compares. Only the first and last category, and the last product
    // in them, are looked at closely, since an element lost or shifted on the way would show
    // there. With one category both passes look at category 0.
    void expectReadBackWhole(int categories, int products) {
        const QString text = test::largeProjectText(categories, products);
        ASSERT_EQ(read(text), ReadResult::Complete);
        ASSERT_EQ(project.RollList.size(), categories);
        for (int k : {0, categories - 1}) {
            const Roll& roll = *project.RollList.at(k);
            EXPECT_EQ(roll.RollMainName, QStringLiteral("Category %1").arg(k));
            ASSERT_EQ(roll.Rollcontents.size(), products);
            EXPECT_EQ(roll.RollindividualShipText.size(), products);
            EXPECT_EQ(roll.Rollcontents.last(), test::largeProductName(k, products - 1));
            EXPECT_EQ(roll.Rollpaths.last(),
                      QStringLiteral("/pictures/%1/%2.jpg").arg(k).arg(products - 1));
        }
        // The locator must be asked once for each product, which makes 100,000 calls for a
        // thousand categories of a hundred.
        EXPECT_EQ(located, categories * products);
        EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/out");
        // Read back, the project writes the very same text.
        EXPECT_EQ(CreateSaveProductXML(project.RollList),
                  text.first(text.indexOf(QStringLiteral("\r\r<outfield>"))));
    }

    platform::ScriptedInteraction ui;
    // Declared after ui, which it is built from, so that it is taken down before ui is gone.
    platform::ScopedInteraction installed{ui};
    Project project;
    int located = 0;
    // Hands the path back unchanged as found, so the paths compared above are those of the text.
    ImageLocator locate = [this](const QString&, const QString& path) {
        ++located;
        return MissingImageSearch::Result{MissingImageSearch::Result::Found, path};
    };
};

// Each size is a test of its own, so that each has the whole timeout.
TEST_F(LargeProjectLoadTest, OneCategoryOfFiftyThousandProductsReadsBackWhole) {
    expectReadBackWhole(1, 50'000);
}

TEST_F(LargeProjectLoadTest, AThousandCategoriesOfAHundredProductsReadBackWhole) {
    expectReadBackWhole(1'000, 100);
}

TEST_F(LargeProjectLoadTest, CraftedSettingsSectionsReadTheElementsThatFollow) {
    const QString bold = QStringLiteral("<Regular_Bold>true</Regular_Bold>\r");
    // These texts hold no categories, only settings. In the third case the run of brackets and the
    // name behind it count as one tag, so Regular_Bold is not recognised and bold stays false. In
    // the last case the final closing-tag start joins outfield> to close the element, so 199,999
    // of the 200,000 are left as its value.
    struct Case {
        const char* what;
        QString text;
        bool bold;
        QString outfield;
    } const cases[] = {
        {"elements without closing tags", QStringLiteral("<a>").repeated(350'000) + bold, true,
         "/old"},
        {"stray closing brackets", QStringLiteral(">").repeated(400'000) + bold, true, "/old"},
        {"one tag of many opening brackets", QStringLiteral("<").repeated(400'000) + bold, false,
         "/old"},
        {"a value of many closing-tag starts",
         "<outfield>" + QStringLiteral("</").repeated(200'000) + "outfield>\r" + bold, true,
         QStringLiteral("</").repeated(199'999)},
    };
    for (const Case& c : cases) {
        project = Project();
        // With a value set beforehand, an outfield that was not read shows as /old and cannot be
        // taken for one read as empty.
        project.settings.set(keys::prefs::outfield, "/old");
        EXPECT_EQ(read(c.text), ReadResult::Complete) << c.what;
        EXPECT_TRUE(project.RollList.isEmpty()) << c.what;
        EXPECT_EQ(project.settings.get(keys::prefs::rb), c.bold) << c.what;
        EXPECT_EQ(project.settings.get(keys::prefs::outfield), c.outfield) << c.what;
    }
}

TEST_F(LargeProjectLoadTest, ProductsWithoutClosingTagsAreReadOneAfterTheOther) {
    constexpr int kProducts = 20'000;
    QString text = QStringLiteral("<Roll0>0</Roll0> <Roll0_name>A</Roll0_name> ");
    for (int j = 0; j < kProducts; ++j) {
        const QString img = QStringLiteral("Img%1_").arg(j);
        // Only the name lacks its closing tag; the four elements after it are whole. A reader that
        // looked for the missing tag to the end of the text would do so 20,000 times.
        text += '<' + img + "Name>n " + XMLCreateName(img + "Desc", "d") + ' ' +
                XMLCreateName(img + "Options", "1") + ' ' + XMLCreateName(img + "Path", "") + ' ' +
                XMLCreateName(img + "Rotation", "0") + " \r";
    }
    text += "\r\r<outfield></outfield>\r";
    ASSERT_EQ(read(text), ReadResult::Complete);
    ASSERT_EQ(project.RollList.size(), 1);
    const Roll& roll = *project.RollList.first();
    // An unclosed name reads as empty, but its product still counts, so the descriptions and
    // rotations stay lined up with the names.
    EXPECT_EQ(roll.Rollcontents, QStringList(kProducts, QString()));
    EXPECT_EQ(roll.Rolldesc, QStringList(kProducts, QStringLiteral("d")));
    EXPECT_EQ(roll.RollRotation, QStringList(kProducts, QStringLiteral("0")));
}

} // namespace
} // namespace merxly
