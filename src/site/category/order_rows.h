#pragma once

#include "site/category/category_state.h"
#include "site/rules/money_rules.h"

#include <QList>
#include <QString>

// The rows of one product on an order page.
namespace merxly::site::category {

// The file name of product i's own page on the page being written (i
// counted on that page; -1 is the previous page's last product).
QString productPageName(const Context& c, const CategoryState& category, const QString& name,
                        int i);

// The paths of a product's pictures, relative to the category folder.
QString thumbnailPath(const QString& name);

// The content of product i's picture cell: its thumbnail (framed when
// frames are on) or its name, linked to its product page. `thumbnail` is
// the size of the thumbnail just made.
QString pictureCell(const Context& c, const CategoryState& category, const PageState& page, int i,
                    QSize thumbnail);

// Product i's rows: the product cell, one row per option (or one pull-down),
// its description and a blank separator. Advances the item number, the
// cost position, the option offset and the stripe phase as the rows use
// them; "" for an index outside the page.
Fragment CreateFormLine(const Context& c, const CategoryState& category, PageState& page,
                        RunState& run, Furniture& furniture, int i, const Fragment& productCell);

// The cart lines the rows of product `product` offer, its options starting
// at position `first` of the page's option lists and its lines numbered
// from `item`, which is left at the next product's first number: one line
// per option, or one per entry of its pull-down numbered from one above
// `item`; none when a pay service keeps the cart of an option row.
QList<rules::PricedItem> productCartLines(const settings::Settings& s,
                                          const CategoryState& category,
                                          const model::Product& product, const PageOptions& o,
                                          int first, int count, qint32& item);

// Every cart line the order pages of the category in folder "cat" +
// `currentRoll` offer, page by page as the category writer lays them out,
// numbered from `firstItem`. `products` carry their description tags filled
// in, as the pages show them.
QList<rules::PricedItem> categoryCartLines(const settings::Settings& s, const QString& currentRoll,
                                           const QList<model::Product>& products, qint32 firstItem);

// The PayPal add-to-cart link of one option: the link's start, the item
// name, the item number by prefs.PayNumberPop, the amount and the link's
// rest.
QString payPalLink(const settings::Settings& s, const model::Product& product,
                   const QString& option, const QString& plainDescription, const QString& cost);

// The Google Checkout buy-now form of one option: the plain description
// as the item's name and description, the option's cost as its price.
QString googleBuyNow(const settings::Settings& s, const QString& plainDescription,
                     const QString& cost);

// The colour attribute of the next striped row (" bgcolor=\"#...\" "): the
// two stripe colours in turn, the first when `phase` is set, which it turns.
QString stripe(const pages::CartTable& cart, bool& phase);

// The cell that holds an option's PayPal link or Google form.
Fragment payCell(const Fragment& content);

} // namespace merxly::site::category
