#include "project/category_list_model.h"

#include "support/publish_test_support.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using merxly::model::Project;
using merxly::model::Roll;

namespace merxly::ui::project {
namespace {

// A change made to the project's category list without the model, as the
// product editor's save makes one, and the category that stays current.
struct ListChange {
    const char* name;
    QStringList before;
    QStringList after;
    // The category selected before the change and whether it is still
    // selected after it (a change the model cannot describe row by row
    // resets the list and with it the selection).
    QString selected;
    bool keepsSelection;
};

void PrintTo(const ListChange& change, std::ostream* out) {
    *out << change.name;
}

class CategoryListViewTest : public ::testing::TestWithParam<ListChange> {
protected:
    std::shared_ptr<Roll> roll(const QString& name) {
        if (!rolls.contains(name))
            rolls.insert(name, test::makeRoll(name, {}));
        return rolls.value(name);
    }
    void setList(const QStringList& names) {
        project.RollList.clear();
        for (const QString& name : names)
            project.RollList.append(roll(name));
    }
    // The category names as the view shows them, row by row.
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < view.verticalHeader()->count(); ++row)
            names.append(view.model()
                             ->index(row, merxly::project::CategoryListModel::Category)
                             .data()
                             .toString());
        return names;
    }

    QHash<QString, std::shared_ptr<Roll>> rolls;
    Project project;
    QTableView view;
};

TEST_P(CategoryListViewTest, TheViewFollowsAChangeMadeBehindTheModel) {
    const ListChange& change = GetParam();
    setList(change.before);
    merxly::project::CategoryListModel model(project);
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    const int selectedRow = int(change.before.indexOf(change.selected));
    if (selectedRow >= 0)
        view.setCurrentIndex(model.index(selectedRow, 0));

    setList(change.after);
    // Until the model is told, the view keeps what it had, and reading it
    // reaches no category the view has not heard of.
    EXPECT_EQ(shownNames(), change.before);
    model.follow();

    EXPECT_EQ(shownNames(), change.after);
    const QModelIndex current = view.currentIndex();
    if (change.keepsSelection)
        EXPECT_EQ(current.data().toString(), change.selected);
    else
        EXPECT_FALSE(current.isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CategoryListViewTest,
    ::testing::Values(ListChange{"AddedToAnEmptyList", {}, {"A"}, {}, false},
                      ListChange{"AddedAtTheEnd", {"A", "B"}, {"A", "B", "C"}, "B", true},
                      ListChange{"AddedInTheMiddle", {"A", "C"}, {"A", "B", "C"}, "C", true},
                      ListChange{"SeveralAddedAtTheStart", {"C"}, {"A", "B", "C"}, "C", true},
                      ListChange{"RemovedFromTheMiddle", {"A", "B", "C"}, {"A", "C"}, "C", true},
                      ListChange{"Emptied", {"A", "B"}, {}, "A", false},
                      ListChange{"Replaced", {"A", "B"}, {"A", "X"}, "A", false},
                      ListChange{"Reordered", {"A", "B", "C"}, {"C", "B", "A"}, "B", false},
                      ListChange{"Unchanged", {"A", "B"}, {"A", "B"}, "B", true}),
    [](const ::testing::TestParamInfo<ListChange>& info) { return std::string(info.param.name); });

TEST(CategoryListViewAppendTest, AnAppendAfterAChangeBehindTheModelShowsBoth) {
    Project project;
    project.RollList = {test::makeRoll("A", {})};
    merxly::project::CategoryListModel model(project);
    QTableView view;
    view.setModel(&model);
    project.RollList.append(test::makeRoll("B", {}));
    model.append(test::makeRoll("C", {}));
    ASSERT_EQ(view.verticalHeader()->count(), 3);
    EXPECT_EQ(view.model()->index(1, 0).data().toString(), "B");
    EXPECT_EQ(view.model()->index(2, 0).data().toString(), "C");
}

} // namespace
} // namespace merxly::ui::project
