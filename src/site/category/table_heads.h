#pragma once

#include "settings/settings.h"
#include "site/category/category_state.h"

#include <QString>

// The heads of the product tables and the range links between a category's
// order pages.
namespace merxly::site::category {

// One range per order page (for 25 products at 10 a page: 1-10, 11-20,
// 21-25), the page being written as plain text and every other a link to
// its page; "" for a category of one page. lastProductIndex is the
// category's last index.
QString CreateRollIndexLinks(const settings::Settings& s, const QString& suffix, int pageIndex,
                             int pageCount, int lastProductIndex);

// The head of an order page's table: the search row, the range row, the
// hint and home cells, and the column titles.
QString orderTableHeads(const Context& c, const CategoryState& category, Furniture& furniture,
                        int pageIndex, int pageCount, int lastProductIndex);

// The search box of a product table's search row; with Google Checkout,
// whose rows carry forms of their own, inside a form of its own posting to
// the search page (`depth` folders below the category folder).
QString searchBox(const settings::Settings& s, const QString& suffix, int depth);

// A product table's search row, `columns` wide, around searchBox(); the
// order pages end its lines with `lineEnd`, the product pages do not.
Fragment searchRow(const settings::Settings& s, const QString& suffix, int depth, int columns,
                   const QString& lineEnd);

// The kinds of table cartTableHeads heads.
enum class CheckoutTable { ViewCart = 0, Checkout = 1, OrderForm = 2 };

// The column titles of the cart pages' table ("viewcart", "checkout") and of
// the order form page's ("checkout1"), with the search row in front on
// "viewcart" only and the delete column on the two cart pages.
// `titleBGText` is the title cells' colour attribute ("bgcolor=\"#c7c7c7\" "
// or ""), `shortLineEnd` the short line end the category writer left.
QString cartTableHeads(const settings::Settings& s, CheckoutTable table, const QString& titleBGText,
                       const QString& shortLineEnd);

} // namespace merxly::site::category
