#pragma once

#include "model/product_arrays.h"

#include <optional>

namespace merxly::model::editor {

// The row operations of the product editor on the working arrays. The
// editor's list is always rebuilt from the arrays, so a list row and the
// product at the same index are one. Every index is checked: a bad one
// shows the operation's own message and changes nothing.
namespace ProductRows {

// Copies product `row` to the end. "error in ArrayAppend" when there is no
// such product.
bool ArrayAppend(ProductArrays& arrays, int row);
// Copies product `row` to position `index` (0 to the number of products; the
// number appends). "error in ArrayInsert" for a missing product or a
// position outside that range.
bool ArrayInsert(ProductArrays& arrays, int index, int row);
// Removes product `index`; an index past the last removes the last.
// "error in ArrayRemove" for a negative index or when there is no product.
bool ArrayRemove(ProductArrays& arrays, int index);

// Moves product `row` one place up or down; returns its new index, or
// nothing when it does not move (first product up, last one down, no row).
std::optional<int> moveUp(ProductArrays& arrays, int row);
std::optional<int> moveDown(ProductArrays& arrays, int row);

// Removes product `row`; returns the product to show afterwards (product 0
// after deleting product 0 or 1, else the one before), -1 when none is left,
// or nothing when nothing was removed.
std::optional<int> removeRow(ProductArrays& arrays, int row);

// Moves product `from` before product `dropPlace` (the number of products:
// after the last one); returns its new index. "Error in main1 list drag
// ReOrder Rows" for a missing product or drop place.
std::optional<int> dragRow(ProductArrays& arrays, int from, int dropPlace);

} // namespace ProductRows
} // namespace merxly::model::editor
