#pragma once

#include "site/category/category_state.h"

#include <QSize>
#include <QString>

// A product's own page in the category's "pages" folder: its picture, its
// description and its order table.
namespace merxly::site::category {

// The order table of product i of the order page being written, numbered
// from the run's counters as they stand for the product's first row. The
// product's option positions are counted from its own place on the page.
QString productTable(const Context& c, const CategoryState& category, const PageState& page,
                     const RunState& run, Furniture& furniture, int i);

// The whole page of product i; `full` is the size of its full-size image
// (for the frame).
QString imgCreateHTMLpage(const Context& c, const CategoryState& category, const PageState& page,
                          const RunState& run, Furniture& furniture, int i, QSize full);

} // namespace merxly::site::category
