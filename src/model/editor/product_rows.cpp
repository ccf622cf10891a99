/*
 * Copies, removes and reorders products in the working arrays. A move inserts a copy at the new
 * place and then removes the original, whose index has shifted by one if the copy went in before
 * it. The index checks come before the first change, so a refused move leaves the arrays as they
 * were. The returned index tells the caller which row to show next.
 */
#include "model/editor/product_rows.h"

#include "platform/user_interaction.h"

#include <algorithm>

namespace merxly::model::editor::ProductRows {
namespace {

bool isProduct(const ProductArrays& arrays, int row) {
    return row >= 0 && row < arrays.size();
}

} // namespace

bool ArrayAppend(ProductArrays& arrays, int row) {
    if (!isProduct(arrays, row)) {
        platform::showMessage(QStringLiteral("error in ArrayAppend"));
        return false;
    }
    arrays.append(arrays.at(row));
    return true;
}

bool ArrayInsert(ProductArrays& arrays, int index, int row) {
    if (!isProduct(arrays, row) || index < 0 || index > arrays.size()) {
        platform::showMessage(QStringLiteral("error in ArrayInsert"));
        return false;
    }
    arrays.insert(index, arrays.at(row));
    return true;
}

bool ArrayRemove(ProductArrays& arrays, int index) {
    if (index > arrays.size() - 1)
        index = arrays.size() - 1;
    if (index < 0) {
        platform::showMessage(QStringLiteral("error in ArrayRemove"));
        return false;
    }
    arrays.remove(index);
    return true;
}

std::optional<int> moveUp(ProductArrays& arrays, int row) {
    if (row == -1 || row == 0)
        return std::nullopt;
    if (!ArrayInsert(arrays, row - 1, row))
        return std::nullopt;
    // The copy went in above the original and pushed it down one. With A B C and row 2 the steps
    // are A C B C, then A C B.
    ArrayRemove(arrays, row + 1);
    return row - 1;
}

std::optional<int> moveDown(ProductArrays& arrays, int row) {
    const int last = arrays.size() - 1;
    if (row == -1 || row == last)
        return std::nullopt;
    // The product below is the last one, so the copy goes to the very end.
    if (row == last - 1) {
        if (!ArrayAppend(arrays, row))
            return std::nullopt;
    } else if (!ArrayInsert(arrays, row + 2, row)) {
        return std::nullopt;
    }
    // The copy lies below, so the original has kept its index. With A B C and row 0 the steps are
    // A B A C, then B A C.
    ArrayRemove(arrays, row);
    return row + 1;
}

std::optional<int> removeRow(ProductArrays& arrays, int row) {
    // Limited as ArrayRemove limits it, and worked out beforehand because the size changes with
    // the removal.
    const int removed = std::min(row, arrays.size() - 1);
    if (!ArrayRemove(arrays, row))
        return std::nullopt;
    if (arrays.isEmpty())
        return -1;
    return removed <= 1 ? 0 : removed - 1;
}

std::optional<int> dragRow(ProductArrays& arrays, int from, int dropPlace) {
    if (!isProduct(arrays, from) || dropPlace < 0 || dropPlace > arrays.size()) {
        platform::showMessage(QStringLiteral("Error in main1 list drag ReOrder Rows"));
        return std::nullopt;
    }
    arrays.insert(dropPlace, arrays.at(from));
    // From 3 to place 1, A B C D becomes A D B C D and then A D B C.
    if (dropPlace <= from) {
        arrays.remove(from + 1);
        return dropPlace;
    }
    arrays.remove(from);
    // Removing the original pulls the copy back one place. Dropping a row just after itself
    // therefore returns its old index.
    return dropPlace - 1;
}

} // namespace merxly::model::editor::ProductRows
