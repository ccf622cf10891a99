/*
 * Tests the category list at two levels: the functions that search and remove in a project's
 * RollList, and the table model that shows that list. The model works on the project it is given,
 * so rows appended through it appear in RollList. Positions matter throughout, because removing a
 * category shifts those behind it.
 */
#include "project/category_list.h"
#include "project/category_list_model.h"

#include "support/publish_test_support.h"

#include <gtest/gtest.h>

using merxly::model::Project;

namespace merxly::project {
namespace {

using test::makeRoll;

TEST(CategoryListTest, NamesAreComparedTrimmedAndCaseBlind) {
    Project project;
    project.RollList = {makeRoll("Shirts", {}), makeRoll("Hats", {})};
    EXPECT_EQ(categories::indexOfName(project, "  shirts "), 0);
    EXPECT_EQ(categories::indexOfName(project, "HATS"), 1);
    // The whole name has to match; the beginning of one is not enough.
    EXPECT_EQ(categories::indexOfName(project, "Shirt"), -1);
    // Renaming a category to its own name is no clash.
    EXPECT_EQ(categories::indexOfName(project, "hats", project.RollList[1].get()), -1);
    // The third argument is the category left out of the search. With Shirts left out, Hats is
    // still found at 1.
    EXPECT_EQ(categories::indexOfName(project, "hats", project.RollList[0].get()), 1);
}

TEST(CategoryListTest, RemovingClearsThePublishedMarkOfTheCategoriesThatMove) {
    Project project;
    project.RollList = {makeRoll("A", {}), makeRoll("B", {}), makeRoll("C", {}), makeRoll("D", {})};
    // All four start out marked, so a cleared mark can only come from the removal.
    for (const auto& roll : project.RollList)
        roll->RollCreatedSinceChanges = true;
    EXPECT_TRUE(categories::remove(project, 1));
    ASSERT_EQ(project.RollList.size(), 3);
    EXPECT_EQ(project.RollList[1]->RollMainName, "C");
    EXPECT_TRUE(project.RollList[0]->RollCreatedSinceChanges);
    // Published folders are numbered by position. C moves from 2 to 1 and D from 3 to 2, so what
    // was published for them no longer matches, while A stays at 0 and keeps its mark.
    EXPECT_FALSE(project.RollList[1]->RollCreatedSinceChanges);
    EXPECT_FALSE(project.RollList[2]->RollCreatedSinceChanges);
    // Three categories remain, so 3 is just past the end.
    EXPECT_FALSE(categories::remove(project, 3));
    EXPECT_FALSE(categories::remove(project, -1));
}

TEST(CategoryListModelTest, RowsShowTheCategoriesWithThePasswordMasked) {
    Project project;
    auto roll = makeRoll("Private", {}, "Members only");
    roll->RollMainpath = "/pictures/private";
    roll->RollLock = "Yes";
    roll->RollTemplate = "/t/private.html";
    roll->RollPassword = "secret";
    project.RollList = {roll, makeRoll("Open", {})};
    CategoryListModel model(project);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 6);
    const QStringList headings{"Category", "Description", "Path", "Lock", "Template", "Password"};
    // The six letters of the password show as eight bullets, so the mask does not give away its
    // length.
    const QStringList row0{"Private", "Members only",    "/pictures/private",
                           "Yes",     "/t/private.html", QString(8, QChar(0x2022))};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), headings[column]);
        EXPECT_EQ(model.data(model.index(0, column)).toString(), row0[column]);
    }
    // Without a password the cell is empty, not masked.
    EXPECT_EQ(model.data(model.index(1, CategoryListModel::Password)).toString(), QString());
}

TEST(CategoryListModelTest, ChangesGoThroughTheModel) {
    Project project;
    CategoryListModel model(project);
    int inserted = 0;
    int removed = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    EXPECT_EQ(model.append(makeRoll("A", {})), 0);
    EXPECT_EQ(model.append(makeRoll("B", {})), 1);
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(project.RollList.size(), 2);
    EXPECT_TRUE(model.remove(0));
    EXPECT_FALSE(model.remove(5));
    // The refused removal of row 5 must not emit rowsRemoved, so the count stays at one.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(model.rollAt(0)->RollMainName, "B");
    // Only B is left, at row 0; a row past the end gives a null pointer.
    EXPECT_EQ(model.rollAt(1), nullptr);
}

} // namespace
} // namespace merxly::project
