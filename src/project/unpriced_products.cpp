#include "project/unpriced_products.h"

#include "model/product_arrays.h"
#include "site/category/page_options.h"

namespace merxly::project {

UnpricedProducts countUnpricedProducts(const model::Project& project, const QList<int>& rows) {
    UnpricedProducts count;
    for (const int row : rows) {
        if (row < 0 || row >= project.RollList.size() || !project.RollList.at(row))
            continue;
        model::ProductArrays arrays;
        arrays.fillFrom(*project.RollList.at(row));
        for (int i = 0; i < arrays.size(); ++i) {
            ++count.total;
            const site::category::PageOptions options =
                site::category::decodeOptions(project.settings, {arrays.at(i)});
            if (options.tempcount.value(0) == 0)
                ++count.unpriced;
        }
    }
    return count;
}

QString unpricedProductsNote(const UnpricedProducts& count) {
    if (count.unpriced == 0)
        return {};
    const QString products =
        QString::number(count.unpriced) + QStringLiteral(" of the ") +
        QString::number(count.total) +
        (count.unpriced == 1 ? QStringLiteral(" products published has no price, so the shop "
                                              "shows it with no way to buy it")
                             : QStringLiteral(" products published have no price, so the shop "
                                              "shows them with no way to buy them"));
    return products +
           QStringLiteral(
               ". A price is a ticked cost option: select the category, "
               "press \"Edit Category\", select the product and, under \"Common Cost Options\" "
               "on the \"Common\" tab, check the box to the left of an option with its "
               "\"Cost\" (\"Give All Products Current Selected Options\" gives every product "
               "the options checked); a product's own options are on the \"Individual\" tab. "
               "Then publish again.");
}

} // namespace merxly::project
