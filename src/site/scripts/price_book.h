#pragma once

#include "settings/settings.h"
#include "site/output/site_output.h"
#include "site/rules/money_rules.h"
#include "site/templates/template_renderer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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
struct RuleSet {
    QString name; // rules::moneyRulesIdentity(rules), which the order form posts
    rules::MoneyRules rules;
};
RuleSet ruleSet(const rules::MoneyRules& rules);
// A category being put in place names two sets, its old one and its new
// one, and the edition its record names once its new pages are in place:
// the order scripts read the record to take the old lines and rules alone
// or the new ones alone.
struct CategoryRules {
    QString folder; // the category's folder, "cat0"
    QList<RuleSet> sets;
    QString swapEdition;
    // The item numbers of its pages on disk: the order scripts narrow the
    // earlier lines under these alone, so that another category whose
    // pages offer two figures side by side keeps both taken.
    QStringList swapItems;
    // Whether every earlier line of the book is this category's: only
    // then does the book name the swap for order scripts of an older
    // release too, which narrow it by every earlier line.
    bool swapHoldsEveryEarlierLine = true;
};
QByteArray priceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                     const QString& adhocSecret, const QList<rules::PricedItem>& earlier = {},
                     const QList<CategoryRules>& categories = {});

// A book's lines in groups, as a run knows them: a category's pages, old
// or new. A group whose name is not empty holds the same lines whenever
// it is named, so its lines are rendered once for all the books that
// share a memo: a run writes the books again at each category, and almost
// all they hold is what they held before.
struct LineGroup {
    QString name;
    QList<rules::PricedItem> lines;
};
struct PriceBookMemo {
    struct Group {
        // Where each item number is first offered among the group's lines.
        QHash<QString, qsizetype> first;
        bool indexed = false;
        QString php, asp;
        bool phpRendered = false, aspRendered = false;
    };
    QHash<QString, Group> groups;
    QHash<QString, QString> phpRules, aspRules;
    // Set by the caller when no item number is offered by two of the
    // groups it ever names: no line then gives way to another group's.
    bool disjoint = false;
};
QByteArray priceBook(const rules::MoneyRules& money, const QList<LineGroup>& groups,
                     const QString& adhocSecret, const QList<rules::PricedItem>& earlier,
                     const QList<CategoryRules>& categories, PriceBookMemo* memo);

// The lines of a book: the first of each item number, each rendered by
// `render`, each named group once per memo.
QString bookLines(const QList<LineGroup>& groups, PriceBookMemo* memo, bool asp,
                  Fragment (*render)(const rules::PricedItem&));

// The lines of `earlier` that give an item of the book another line than
// `items` gives it, each once, in their order.
QList<rules::PricedItem> earlierPrices(const QList<rules::PricedItem>& items,
                                       const QList<rules::PricedItem>& earlier);
QList<rules::PricedItem> earlierPrices(const QList<LineGroup>& groups,
                                       const QList<rules::PricedItem>& earlier,
                                       PriceBookMemo* memo = nullptr);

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
