#pragma once

#include "site/category/category_state.h"

#include <QString>

// An order page of a category around its product rows.
namespace merxly::site::category {

// The file name of order page k: "index.html", "index1.html", ...
QString orderPageName(const settings::Settings& s, const QString& suffix, int k);

// The page: the head with the page's cart script, the order form and
// table with its head, `rows`, and the closing rows with the totals, the
// range links and the cart buttons when some product has an option.
QString orderPage(const Context& c, const CategoryState& category, const PageState& page,
                  Furniture& furniture, const QString& JStext, const QString& rows, int pageCount,
                  int lastProductIndex);

} // namespace merxly::site::category
