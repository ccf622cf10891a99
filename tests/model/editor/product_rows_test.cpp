/*
 * Checks that adding, inserting, removing, moving and dragging products keeps their parallel value
 * arrays in step. A test builds lettered products, runs an operation and hands the arrays to
 * expectOrder, which compares the names first and then the other values. The return values tell
 * which row to show afterwards or that nothing was done, and the ui of the fixture records the
 * error messages. A refused call must leave the arrays as they were.
 */
#include "model/editor/product_rows.h"

#include "support/temp_home.h"

#include <gtest/gtest.h>

using merxly::model::Product;
using merxly::model::ProductArrays;

namespace merxly {
namespace {

// A product whose nine values all carry its letter, so a product that lost
// or swapped a value shows.
Product letteredProduct(const QString& name) {
    // The first value is the bare name, so contents() can be compared directly with a list of
    // letters.
    return {name,        name + "-d",   name + "-s",   name + "-o",  name + "-p",
            name + "-r", name + "-i``", name + "-c``", name + "-h``"};
}

ProductArrays arraysOf(const QStringList& names) {
    ProductArrays arrays;
    for (const QString& name : names)
        arrays.append(letteredProduct(name));
    return arrays;
}

void expectOrder(const ProductArrays& arrays, const QStringList& names) {
    // The names are compared first and fatally, as reading by index makes no sense on a list of
    // another length. The assertion leaves only this helper; the loop of the caller goes on to its
    // next case.
    ASSERT_EQ(arrays.contents(), names);
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(arrays.at(i), letteredProduct(names.at(i))) << "product " << i;
    // Reading products by index looks only at the first names.size() entries, so a leftover value
    // at the end of one array shows only in its length.
    for (const QStringList* array :
         {&arrays.desc(), &arrays.sdesc(), &arrays.options(), &arrays.paths(), &arrays.rotation(),
          &arrays.individualText(), &arrays.individualCostText(), &arrays.individualShipText()})
        EXPECT_EQ(array->size(), names.size());
}

class ProductRowsTest : public test::TempHomeTest {};

TEST_F(ProductRowsTest, PrimitivesCheckEveryIndexAndShowTheirMessage) {
    // An insert takes the place first and then the row to copy. The place may equal the length, so
    // 3 is valid for three products and 4 is not. Removal is more lenient: row 7 takes off the
    // last product, while -1 is refused.
    const struct {
        const char* what;
        std::function<bool(ProductArrays&)> run;
        bool ok;
        QStringList after;
        // Null when the call must stay silent.
        const char* message;
    } cases[] = {
        {"append row 1",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayAppend(a, 1); },
         true,
         {"A", "B", "C", "B"},
         nullptr},
        {"append missing row",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayAppend(a, 3); },
         false,
         {"A", "B", "C"},
         "error in ArrayAppend"},
        {"insert at end",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayInsert(a, 3, 0); },
         true,
         {"A", "B", "C", "A"},
         nullptr},
        {"insert past end",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayInsert(a, 4, 0); },
         false,
         {"A", "B", "C"},
         "error in ArrayInsert"},
        {"insert negative",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayInsert(a, -1, 0); },
         false,
         {"A", "B", "C"},
         "error in ArrayInsert"},
        {"insert missing row",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayInsert(a, 0, 9); },
         false,
         {"A", "B", "C"},
         "error in ArrayInsert"},
        {"remove past end",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayRemove(a, 7); },
         true,
         {"A", "B"},
         nullptr},
        {"remove negative",
         [](ProductArrays& a) { return model::editor::ProductRows::ArrayRemove(a, -1); },
         false,
         {"A", "B", "C"},
         "error in ArrayRemove"},
    };
    for (const auto& c : cases) {
        // Messages pile up in ui, so they are cleared for the comparison below to see only those
        // of this case.
        ui.clear();
        ProductArrays arrays = arraysOf({"A", "B", "C"});
        EXPECT_EQ(c.run(arrays), c.ok) << c.what;
        expectOrder(arrays, c.after);
        EXPECT_EQ(ui.messages(), c.message ? QStringList{c.message} : QStringList{}) << c.what;
    }
    // With no products there is no last one to fall back on, so even row 0 is refused.
    ui.clear();
    ProductArrays empty;
    EXPECT_FALSE(model::editor::ProductRows::ArrayRemove(empty, 0));
    EXPECT_EQ(ui.messages(), QStringList{"error in ArrayRemove"});
}

TEST_F(ProductRowsTest, MovesKeepEveryValueOfTheMovedProduct) {
    // The result is the new row of the moved product: row 2 moved up becomes 1. At the edges, and
    // for -1, there is nothing to move and the result is nullopt.
    const struct {
        const char* what;
        std::optional<int> (*move)(ProductArrays&, int);
        int row;
        std::optional<int> result;
        QStringList after;
    } cases[] = {
        {"up", model::editor::ProductRows::moveUp, 2, 1, {"A", "C", "B", "D"}},
        {"up first", model::editor::ProductRows::moveUp, 0, std::nullopt, {"A", "B", "C", "D"}},
        {"up none", model::editor::ProductRows::moveUp, -1, std::nullopt, {"A", "B", "C", "D"}},
        {"down", model::editor::ProductRows::moveDown, 0, 1, {"B", "A", "C", "D"}},
        {"down last but one", model::editor::ProductRows::moveDown, 2, 3, {"A", "B", "D", "C"}},
        {"down last", model::editor::ProductRows::moveDown, 3, std::nullopt, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        ProductArrays arrays = arraysOf({"A", "B", "C", "D"});
        EXPECT_EQ(c.move(arrays, c.row), c.result) << c.what;
        expectOrder(arrays, c.after);
    }
    // A move that cannot be done is no error, so even the refused cases above show no message.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProductRowsTest, RemovingShowsTheProductBeforeOrTheFirst) {
    // Removing row 3 of four shows row 2. Row 9 also removes the last product and so shows 2 as
    // well. Row 0 has no product before it, so 0 is shown again and now holds B.
    const struct {
        int row;
        std::optional<int> shown;
        QStringList after;
    } cases[] = {
        {0, 0, {"B", "C", "D"}},
        {1, 0, {"A", "C", "D"}},
        {3, 2, {"A", "B", "C"}},
        {9, 2, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        ProductArrays arrays = arraysOf({"A", "B", "C", "D"});
        EXPECT_EQ(model::editor::ProductRows::removeRow(arrays, c.row), c.shown) << c.row;
        expectOrder(arrays, c.after);
    }
    ProductArrays one = arraysOf({"A"});
    // Removing the only product leaves nothing to show, which is told by -1 and not by nullopt.
    EXPECT_EQ(model::editor::ProductRows::removeRow(one, 0), -1);
    EXPECT_TRUE(one.isEmpty());
}

TEST_F(ProductRowsTest, DraggingPutsTheRowBeforeTheDropPlace) {
    // The drop place is a gap counted while the dragged row is still in the list, from 0 to 3 for
    // three products. Taking the row out shifts the later gaps down by one, so row 0 dropped at 3
    // lands at index 2. Places 1 and 2 both leave row 1 where it is.
    const struct {
        int from, place;
        std::optional<int> index;
        QStringList after;
    } cases[] = {
        {0, 3, 2, {"B", "C", "A"}}, {2, 0, 0, {"C", "A", "B"}}, {1, 1, 1, {"A", "B", "C"}},
        {1, 2, 1, {"A", "B", "C"}}, {0, 2, 1, {"B", "A", "C"}},
    };
    for (const auto& c : cases) {
        ProductArrays arrays = arraysOf({"A", "B", "C"});
        EXPECT_EQ(model::editor::ProductRows::dragRow(arrays, c.from, c.place), c.index)
            << c.from << " to " << c.place;
        expectOrder(arrays, c.after);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    ProductArrays arrays = arraysOf({"A", "B", "C"});
    // Gap 4 and row 3 lie outside three products. Both drags run on the same arrays, so the order
    // checked after them shows that neither took a product out before it failed.
    EXPECT_EQ(model::editor::ProductRows::dragRow(arrays, 0, 4), std::nullopt);
    EXPECT_EQ(model::editor::ProductRows::dragRow(arrays, 3, 0), std::nullopt);
    expectOrder(arrays, {"A", "B", "C"});
    // One message for each refused drag; the successful ones left none.
    EXPECT_EQ(ui.messages().size(), 2);
}

} // namespace
} // namespace merxly
