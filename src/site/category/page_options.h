#pragma once

#include "site/category/category_state.h"

#include <QList>
#include <QString>

// The option flags of an order page's products, decoded into the page's
// option lists, and the page's cart script block.
namespace merxly::site::category {

// Field `field` (from 1) of a product's individual option text, whose fields
// are each followed by "``"; empty when the text has no such field.
QString individualField(const QString& text, int field);

// How many products an order page holds: the chosen page size, or 30 (what
// the product editor shows) when none was chosen.
int productsPerPage(const settings::Settings& s);

// The option lists of the page's products: a character other than "0" at
// position p of a product's flags turns option p - 1 on, for the 30 common
// options and the product's 6 own ones; characters past those are passed
// over. When no product has a digit 1 to 9 in those flags, every count is 0
// and the lists stay empty. Texts are taken as they stand. One pass over the
// page's flags and texts.
PageOptions decodeOptions(const settings::Settings& s, const QList<model::Product>& slice);

// The page's products as the cart script sees them.
QList<cart::CartProduct> cartProducts(const PageOptions& options);

// The option lists and the cart script block of an order page, built from
// `numbering` as the page's rows will start. When a pay service keeps the
// cart and some product has an option, the block holds OpenIn alone.
struct PageScript {
    PageOptions options;
    QString JStext;
};
PageScript CreateJavaScript(const settings::Settings& s, const QList<model::Product>& slice,
                            cart::OptionNumbering numbering);

} // namespace merxly::site::category
