#pragma once

#include "settings/settings.h"
#include "site/output/site_output.h"
#include "site/rules/money_rules.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The server's own record of what the shop sells and how an order is
// counted, so that the order scripts charge what the shop asks and not what
// a browser says. A PHP file that only returns data: served directly it
// prints nothing.
namespace merxly::site::scripts {

inline constexpr char priceBookName[] = "price-book.php";
inline constexpr char priceCheckName[] = "price-book-check.php";

// The price book of a site: every cart line its pages offer (a later line
// with the same item number gives way to the first), and the money rules.
// `adhocSecret` is the key ad-hoc lines are signed with; empty, no ad-hoc
// line is taken.
// With `earlier`, the lines the pages of the site offered before this
// publish: while the publish writes the pages, the book takes an order
// line at the price its page shows, old or new; the book of the publish's
// end has none.
// With `categories`, the money rules each category's pages were made with:
// an order posted from a category's order form is counted by the rules its
// form names among the category's, or by the category's first; `money`
// counts those of any other page.
struct CategoryRules {
    QString folder; // the category's folder, "cat0"
    QList<rules::MoneyRules> sets;
};
QByteArray priceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                     const QString& adhocSecret, const QList<rules::PricedItem>& earlier = {},
                     const QList<CategoryRules>& categories = {});

// The lines of `earlier` that give an item of the book another line than
// `items` gives it, each once, in their order.
QList<rules::PricedItem> earlierPrices(const QList<rules::PricedItem>& items,
                                       const QList<rules::PricedItem>& earlier);

// The warning publishing gives when two categories give one item number
// different lines; empty when none do.
QString collidingItemsWarning(const QList<rules::PricedItem>& items);

// Writes the site's price book into the site's root folder, with the
// project's ad-hoc key (keys::shoppingcart::adhocSecret), and returns the
// write's problem, if any.
QStringList writePriceBook(const settings::Settings& settings,
                           const QList<rules::PricedItem>& items, SiteOutput& output,
                           const QList<rules::PricedItem>& earlier = {});

// The library the order scripts load to rebuild an order from the price
// book and refuse one whose total the browser changed.
QByteArray priceCheckLibrary();

// The line an order script runs before it records, counts, charges or
// mails anything: it loads the library beside it and checks the post.
QString priceCheckHook();

} // namespace merxly::site::scripts
