/*
 * Counts the products of the chosen categories that have no ticked cost option, and words the note
 * a publish shows about them. countUnpricedProducts goes through the categories in the order of
 * `rows` and adds a name for each unpriced product. unpricedProductsNote then relies on that count
 * and its names to choose singular or plural and to cut a long list short.
 */
#include "project/unpriced_products.h"

#include "model/product_arrays.h"
#include "site/category/page_options.h"

namespace merxly::project {

UnpricedProducts countUnpricedProducts(const model::Project& project, const QList<int>& rows) {
    UnpricedProducts count;
    for (const int row : rows) {
        // Positions outside the list and empty places in it are passed over, and add nothing to
        // the total.
        if (row < 0 || row >= project.RollList.size() || !project.RollList.at(row))
            continue;
        const model::Roll& roll = *project.RollList.at(row);
        model::ProductArrays arrays;
        arrays.fillFrom(roll);
        for (int i = 0; i < arrays.size(); ++i) {
            ++count.total;
            // Each product is decoded alone, in a list of one, so its result stands at position 0.
            const site::category::PageOptions options =
                site::category::decodeOptions(project.settings, {arrays.at(i)});
            // value(0) also gives 0 when there is no entry, and the product then counts as
            // unpriced.
            if (options.tempcount.value(0) == 0) {
                ++count.unpriced;
                count.names.append(u'"' + arrays.at(i).contents + QStringLiteral("\" (") +
                                   roll.RollMainName + u')');
            }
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
    // Ten names say which products are meant; a list of hundreds would
    // fill the screen.
    constexpr qsizetype kNamed = 10;
    // mid() copes with a shorter list: four names give those four.
    const QStringList named = count.names.mid(0, kNamed);
    QString which;
    // Twelve names become the first ten "and 2 more", three become "A, B and C", and one stands by
    // itself.
    if (count.names.size() > kNamed)
        which = named.join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                QString::number(count.names.size() - kNamed) + QStringLiteral(" more");
    else if (named.size() > 1)
        which = named.mid(0, named.size() - 1).join(QStringLiteral(", ")) +
                QStringLiteral(" and ") + named.last();
    else
        which = named.value(0);
    // The colon goes in only when there are names to follow it.
    return products + (which.isEmpty() ? QString() : QStringLiteral(": ") + which) +
           QStringLiteral(
               ". A price is a ticked cost option: select the category, "
               "press \"Edit Category\", select the product and, under \"Common Cost Options\" "
               "on the \"Common\" tab, check the box to the left of an option with its "
               "\"Cost\" (\"Give All Products Current Selected Options\" gives every product "
               "the options checked); a product's own options are on the \"Individual\" tab. "
               "Then publish again.");
}

} // namespace merxly::project
