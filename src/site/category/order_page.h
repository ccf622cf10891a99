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
                  Furniture& furniture, const QString& JStext, const Fragment& rows, int pageCount,
                  int lastProductIndex);

// The colour attribute of a product table, when the options give it one.
Fragment tableColour(const Context& c);

// The page's form around `content`: posting to the search page (`depth`
// folders below the category folder) when the page has a search box.
Fragment pageForm(const settings::Settings& s, const QString& suffix, int depth,
                  const Fragment& content);

} // namespace merxly::site::category
