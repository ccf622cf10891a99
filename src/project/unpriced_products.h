#pragma once

#include "model/project.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace merxly::project {

// Products a shop shows without a way to buy them: a product is bought by
// its cost options, and one without a ticked option has no price.
struct UnpricedProducts {
    int unpriced = 0;
    int total = 0;
    // Each unpriced product, by its name and its category's, in list order.
    QStringList names;
};

// Counts over the categories at the list positions `rows`, each product
// read as its order page reads it.
UnpricedProducts countUnpricedProducts(const model::Project& project, const QList<int>& rows);

// What a publish says of them, naming the first ten (and how many more),
// with where they are priced in the product editor; empty when every
// product has a price.
QString unpricedProductsNote(const UnpricedProducts& count);

} // namespace merxly::project
