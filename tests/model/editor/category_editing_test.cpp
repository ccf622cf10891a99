/*
 * Follows a category through the editor: opening copies a Roll into the product arrays and the
 * project settings, saving writes the edited products back into a Roll of the project's RollList,
 * and finishing clears the editing state. The Roll pointer handed to saveCategory decides what is
 * rewritten, and a null pointer asks for a new category. The fixture's header links the steps:
 * openCategory or openNewCategory returns it, and saveOf copies it into the save, so a test has to
 * open before it calls saveOf if the name matters.
 */
#include "model/editor/category_editing.h"

#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <limits>

using merxly::model::Product;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::Roll;
using merxly::model::editor::CategoryHeader;
using merxly::model::editor::CategorySave;
using merxly::model::editor::finishEditing;
using merxly::model::editor::openCategory;
using merxly::model::editor::openNewCategory;
using merxly::model::editor::saveCategory;
using merxly::model::editor::SavedCategory;

namespace merxly {
namespace {

// The last three values are the individual text, cost and shipping of a product, each holding one
// field closed by its two-backquote end mark.
Product sampleProduct(const QString& name) {
    return {name, name + " long", name + " short", "1", "/p/" + name, "2", "a``", "1``", "2``"};
}

// Lock, template, password and RollCreatedSinceChanges get values that differ from a blank Roll,
// so that a test can tell whether a save kept or reset them.
std::shared_ptr<Roll> category(const QString& name, const QStringList& products) {
    auto roll = std::make_shared<Roll>();
    roll->RollMainName = name;
    roll->RollMainDesc = name + " description";
    roll->RollMainpath = "/pictures/" + name;
    roll->RollLock = QStringLiteral("Yes");
    roll->RollTemplate = QStringLiteral("template.html");
    roll->RollPassword = QStringLiteral("secret");
    roll->RollCreatedSinceChanges = true;
    ProductArrays arrays;
    for (const QString& p : products)
        arrays.append(sampleProduct(p));
    arrays.copyInto(*roll);
    return roll;
}

class CategoryEditingTest : public ::testing::Test {
protected:
    // Builds what the editor would hand over, from the header as it stands at the time of the
    // call. The spaces around the option name and its two amounts are deliberate: after a save the
    // name still has them, while " 5 " and " 1.5 " arrive in the settings as "5" and "1.5".
    CategorySave saveOf(const QStringList& products) {
        CategorySave save;
        save.header = header;
        for (const QString& p : products)
            save.products.append(sampleProduct(p));
        save.spanpop = QStringLiteral("15");
        save.commonOptions[0] = {QStringLiteral(" Frame "), QStringLiteral(" 5 "),
                                 QStringLiteral(" 1.5 ")};
        return save;
    }

    Project project;
    ProductArrays arrays;
    CategoryHeader header;
};

TEST_F(CategoryEditingTest, OpeningCopiesTheCategoryIntoTheArrays) {
    auto roll = category("Roses", {"r1", "r2"});
    // Emptying this one list marks the category as having no individual names. The cost and
    // shipping lists still hold "1``" and "2``", yet the opened products must come out with all
    // three texts empty.
    roll->RollindividualText.clear();
    header = openCategory(project.settings, *roll, arrays);
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollName), QStringLiteral("Roses"));
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollPath), QStringLiteral("/pictures/Roses"));
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollDesc), QStringLiteral("Roses description"));
    ASSERT_EQ(arrays.size(), 2);
    // Without individual names the three individual texts are empty.
    Product expected = sampleProduct("r2");
    expected.individualText = expected.individualCostText = expected.individualShipText = "";
    EXPECT_EQ(arrays.at(1), expected);
    // A second opening replaces the products of the first. If it appended them, the size would be
    // 4.
    header = openCategory(project.settings, *roll, arrays);
    EXPECT_EQ(arrays.size(), 2);
}

TEST_F(CategoryEditingTest, SavingAnOpenedCategoryRewritesThatVeryCategory) {
    auto first = category("Roses", {"r1"});
    auto second = category("Tulips", {"t1"});
    project.RollList = {first, second};
    // The site's start number is 1 and Tulips is at index 1 of the list, so its own start number
    // becomes 1 + 1 * 1000 = 1001.
    project.settings.set(keys::prefs::StartNUmber, 1);
    header = openCategory(project.settings, *second, arrays);
    EXPECT_EQ(header.name, QStringLiteral("Tulips"));
    // Others may name another category in hand meanwhile (a publish run).
    project.settings.set(keys::prefs::NewRollName, QStringLiteral("Roses"));
    // The category to write is found by the pointer, and its name comes from the header. Were the
    // NewRollName setting used instead, this save would rename Tulips to Roses or overwrite the
    // wrong category.
    const SavedCategory saved = saveCategory(project, second, saveOf({"t1", "t2"}));
    EXPECT_EQ(saved.roll, second);
    EXPECT_FALSE(saved.added);
    ASSERT_EQ(project.RollList.size(), 2);
    EXPECT_EQ(second->Rollcontents, (QStringList{"t1", "t2"}));
    EXPECT_EQ(second->RollMainName, QStringLiteral("Tulips"));
    EXPECT_EQ(second->RollMainpath, QStringLiteral("/pictures/Tulips"));
    EXPECT_EQ(second->RollindividualShipText, (QStringList{"2``", "2``"}));
    EXPECT_EQ(second->RollStartNumber, 1001);
    // The flag was set by category() and the save clears it, while lock, template and password
    // live through the rewrite.
    EXPECT_FALSE(second->RollCreatedSinceChanges);
    EXPECT_EQ(second->RollLock, QStringLiteral("Yes"));
    EXPECT_EQ(second->RollTemplate, QStringLiteral("template.html"));
    EXPECT_EQ(second->RollPassword, QStringLiteral("secret"));
    // The neighbour in the list must not change when Tulips is saved.
    EXPECT_EQ(first->Rollcontents, QStringList{"r1"});
    EXPECT_EQ(project.settings.get(keys::prefs::spanpop), QStringLiteral("15"));
    EXPECT_EQ(project.settings.get(keys::shoppingcart::fOptionField[0]), QStringLiteral(" Frame "));
    EXPECT_EQ(project.settings.get(keys::shoppingcart::fCostField[0]), QStringLiteral("5"));
    EXPECT_EQ(project.settings.get(keys::shoppingcart::fshipField[0]), QStringLiteral("1.5"));
}

// An existing "Roses" must not be taken for the new "ROSES". The null pointer alone makes this an
// addition, so the old category keeps its products and name.
TEST_F(CategoryEditingTest, ANewCategoryIsAlwaysAddedEvenWithAnExistingName) {
    auto roses = category("Roses", {"r1", "r2"});
    project.RollList = {roses};
    // This is a copy of the Roll itself and not of the pointer, so later changes to roses would
    // show up against it.
    const Roll before = *roses;
    header = openNewCategory(project.settings, QStringLiteral("ROSES"), QStringLiteral("More"),
                             QString(), arrays);
    // An empty folder is stored as " - " in the setting.
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollPath), QStringLiteral(" - "));
    const SavedCategory saved = saveCategory(project, nullptr, saveOf({"n1"}));
    EXPECT_TRUE(saved.added);
    ASSERT_EQ(project.RollList.size(), 2);
    EXPECT_EQ(project.RollList.last(), saved.roll);
    EXPECT_EQ(saved.roll->RollMainName, QStringLiteral("ROSES"));
    EXPECT_EQ(saved.roll->Rollcontents, QStringList{"n1"});
    // No start number was set, which counts as 0 here, and the new category lands at index 1,
    // hence 1000.
    EXPECT_EQ(saved.roll->RollStartNumber, 1000);
    EXPECT_EQ(saved.roll->RollLock, QString());
    EXPECT_EQ(roses->Rollcontents, before.Rollcontents);
    EXPECT_EQ(roses->RollMainName, before.RollMainName);
}

// The start number is the site's start plus 1000 for each category before this one, held at the
// highest qint32. From highest - 1500 with one category before, the sum is highest - 500 and fits;
// from highest - 500 it would pass the limit by 500, so the result is the limit itself. The lowest
// start at position 0 has nothing added and stays as it is.
TEST_F(CategoryEditingTest, StartNumbersNearTheLimitStopThereInsteadOfWrapping) {
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    const struct {
        qint32 siteStart;
        int position;
        qint32 expected;
    } cases[] = {
        {highest, 1, highest},
        {highest - 500, 1, highest},
        {highest - 1500, 1, highest - 500},
        {std::numeric_limits<qint32>::min(), 0, std::numeric_limits<qint32>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.siteStart);
        // The project is shared by all cases, so the list is rebuilt to make the new category land
        // at exactly c.position.
        project.RollList.clear();
        for (int i = 0; i < c.position; ++i)
            project.RollList.append(category("Before", {"b"}));
        project.settings.set(keys::prefs::StartNUmber, c.siteStart);
        const SavedCategory saved = saveCategory(project, nullptr, saveOf({"n1"}));
        EXPECT_EQ(saved.roll->RollStartNumber, c.expected);
    }
}

// The category is no longer in the list when the save comes. The same Roll object is put back
// rather than a copy, so pointers held elsewhere still refer to the listed category.
TEST_F(CategoryEditingTest, ACategoryRemovedWhileEditedIsAddedBackWithItsIdentity) {
    auto roses = category("Roses", {"r1"});
    project.RollList = {};
    const SavedCategory saved = saveCategory(project, roses, saveOf({"r1", "r9"}));
    EXPECT_TRUE(saved.added);
    EXPECT_EQ(saved.roll, roses);
    EXPECT_EQ(project.RollList, QList<std::shared_ptr<Roll>>{roses});
}

// With no products the lists of the Roll must be empty, without a leftover blank entry, and the
// header's folder is still stored.
TEST_F(CategoryEditingTest, SavingWithoutProductsStillWritesTheCategory) {
    header = openNewCategory(project.settings, QStringLiteral("Empty"), QString(),
                             QStringLiteral("/pics"), arrays);
    const SavedCategory saved = saveCategory(project, nullptr, saveOf({}));
    EXPECT_TRUE(saved.roll->Rollcontents.isEmpty());
    EXPECT_TRUE(saved.roll->RollindividualText.isEmpty());
    EXPECT_EQ(saved.roll->RollMainpath, QStringLiteral("/pics"));
}

// The folder setting outlives the editing session, whereas the name and description are reset to
// empty.
TEST_F(CategoryEditingTest, FinishingEmptiesTheArraysNameAndDescriptionButNotTheFolder) {
    header = openCategory(project.settings, *category("Roses", {"r1"}), arrays);
    finishEditing(project.settings, arrays);
    EXPECT_TRUE(arrays.isEmpty());
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollName), QString());
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollDesc), QString());
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollPath), QStringLiteral("/pictures/Roses"));
}

} // namespace
} // namespace merxly
