/*
 * Builds the PHP price book as text: cart lines, the earlier prices still accepted, and the money
 * rules, each rendered to PHP source by a small helper and filled into a template. Both priceBook
 * overloads end in the one taking line groups, which joins the output of bookLines, earlierLines,
 * moneyRules and categoryRules. A PriceBookMemo passed to successive calls carries item indexes
 * and rendered text between them, so a group or rule set name must keep its meaning for as long as
 * the memo lives. The rest puts together the checking library and the hook that loads it, and
 * writes the book to the site.
 */
#include "site/scripts/price_book.h"

#include "settings/keys/ordering/order_records.h"
#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/coupon_check.h"
#include "site/templates/template_renderer.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace merxly::site::scripts {
namespace {

// Amounts are held as text and end up unquoted in the PHP source, so they pass through here first
// to become number literals.
QString number(const QString& value) {
    return escape::jsNumber(value);
}

Fragment boolean(bool value) {
    return generated(value ? QStringLiteral("true") : QStringLiteral("false"));
}

// The numbers of a PHP list, between its brackets.
Fragment numbers(const QStringList& values) {
    // The entries go in as source, not as values, so each must already be valid PHP. That is also
    // why steps() can pass whole rendered entries through here.
    return generated(values.join(QStringLiteral(", ")));
}

// Writes one entry for each offered method, in index order, with its flat cost and a cost for each
// tier. Methods not offered leave no trace in the book.
Fragment methods(const rules::ShippingRules& s) {
    const int tiers = s.tiers();
    Fragment out;
    for (int m = 0; m < rules::kShippingMethods; ++m) {
        if (!s.offered[std::size_t(m)])
            continue;
        // The ZeroShip method costs nothing whatever amounts the settings hold for it: with three
        // tiers its list is "0, 0, 0" and its flat cost "0". The list still has one cost per tier,
        // as the other methods' lists do.
        const bool pickUp = m == rules::ZeroShip;
        QStringList costs;
        for (int t = 0; t < tiers; ++t)
            costs.append(pickUp ? QStringLiteral("0")
                                : number(s.tierCosts[std::size_t(t)][std::size_t(m)]));
        out += fillWithLf(QStringLiteral("orders/price-book-method.php"),
                          {.texts = {{QStringLiteral("method"), rules::shippingMethodValue(m)},
                                     {QStringLiteral("label"), s.labels[std::size_t(m)]},
                                     {QStringLiteral("flat"),
                                      pickUp ? QStringLiteral("0") : s.flatCosts[std::size_t(m)]}},
                           .fragments = {{QStringLiteral("tiers"), numbers(costs)}}});
    }
    return out;
}

// Each step fills both figures, and the one that does not apply is 0, so a reader can use both
// without knowing the unit.
Fragment steps(const rules::DiscountRules& d) {
    QStringList out;
    for (const rules::DiscountStep& s : d.steps()) {
        // Unit 0 means the level is a share of the total, which s.share() gives; with any other
        // unit the level is an amount off. A level of 5 with unit 1 gives share 0 and off 5.
        const bool share = s.unit == 0;
        out.append(
            fillWithLf(QStringLiteral("orders/price-book-step.php"),
                       {.texts = {{QStringLiteral("start"), s.start}},
                        .fragments = {{QStringLiteral("share"),
                                       generated(share ? s.share() : QStringLiteral("0"))},
                                      {QStringLiteral("off"),
                                       generated(share ? QStringLiteral("0") : number(s.level))}}})
                .text());
    }
    return numbers(out);
}

// With no exemption text the result is null rather than an empty list, which keeps "no regions
// named" apart from "a list of regions that happens to be empty". Text of blanks alone counts as
// none.
Fragment taxedRegions(const rules::TaxRules& t) {
    if (t.salesExempt.trimmed().isEmpty())
        return generated(QStringLiteral("null"));
    QStringList names;
    // Region names are escaped before they are quoted, since the joined list is inserted as
    // source. Two regions CA and NY give ['CA', 'NY'].
    for (const QString& region : t.taxedRegions())
        names.append(u'\'' + escape::phpString(region) + u'\'');
    return generated(u'[' + names.join(QStringLiteral(", ")) + u']');
}

// Handed to bookLines as its render function for PHP. The description has its script escaping
// undone first, as in earlierLines, so that old and new lines carry descriptions in the same form.
Fragment itemLine(const rules::PricedItem& entry) {
    return fillWithLf(
        QStringLiteral("orders/price-book-item.php"),
        {.texts = {{QStringLiteral("item"), entry.item},
                   {QStringLiteral("description"), escape::scriptUnescaped(entry.description)},
                   {QStringLiteral("cost"), entry.cost},
                   {QStringLiteral("ship"), entry.ship}}});
}

} // namespace

namespace {

// A group as a book reads it: where each of its item numbers is first
// offered; kept in the memo when there is one.
PriceBookMemo::Group& groupRecord(const LineGroup& group, PriceBookMemo* memo,
                                  PriceBookMemo::Group& local) {
    // A group without a name cannot be recognised again, so it uses the caller's local record even
    // when there is a memo. The result is a reference, so text stored in it by bookLines stays in
    // the memo.
    PriceBookMemo::Group& record =
        memo != nullptr && !group.name.isEmpty() ? memo->groups[group.name] : local;
    // The index is built once per record. A named group whose lines changed under the same name
    // would keep its old positions, which are used to index into the lines.
    if (!record.indexed) {
        record.first.reserve(group.lines.size());
        // QHash::insert would overwrite an existing position, so the check is what keeps the first
        // one. Items A, B, A give A at 0 and B at 1.
        for (qsizetype i = 0; i < group.lines.size(); ++i)
            if (!record.first.contains(group.lines.at(i).item))
                record.first.insert(group.lines.at(i).item, i);
        record.indexed = true;
    }
    return record;
}

} // namespace

// The memo stores the text by `asp` alone, not by `render`, so the two must match: a PHP renderer
// passed with `asp` true would leave PHP text for later ASP books.
QString bookLines(const QList<LineGroup>& groups, PriceBookMemo* memo, bool asp,
                  Fragment (*render)(const rules::PricedItem&)) {
    QString out;
    QSet<QString> seen;
    for (const LineGroup& group : groups) {
        // Declared inside the loop so that each unnamed group starts with an empty record; one
        // kept across groups would already be marked as indexed.
        PriceBookMemo::Group local;
        PriceBookMemo::Group& record = groupRecord(group, memo, local);
        // True only for the line the index points at, which drops repeats within the group. For
        // items A, B, A the third line asks for A, gets 0, and is skipped because 0 is not 2.
        const auto firstHere = [&](qsizetype i) {
            return record.first.value(group.lines.at(i).item) == i;
        };
        // With the caller's promise that named groups share no item, a named group neither looks
        // in `seen` nor adds to it, which saves walking its items at each book. If the promise
        // were broken, the shared item would come out twice.
        const bool disjoint = memo != nullptr && memo->disjoint && !group.name.isEmpty();
        bool offeredBefore = false;
        for (auto it = record.first.cbegin();
             !disjoint && it != record.first.cend() && !offeredBefore; ++it)
            offeredBefore = seen.contains(it.key());
        // This text depends on which groups came before, so it is rendered afresh and not stored;
        // the memo holds only the text of a whole group.
        if (offeredBefore) {
            // Item numbers an earlier group offers too: the first offer
            // stands, as the cart prices them.
            for (qsizetype i = 0; i < group.lines.size(); ++i)
                if (firstHere(i) && !seen.contains(group.lines.at(i).item))
                    out += render(group.lines.at(i)).text();
        } else {
            QString& text = asp ? record.asp : record.php;
            bool& rendered = asp ? record.aspRendered : record.phpRendered;
            // A flag rather than a test for empty text, so that a group without lines also counts
            // as rendered.
            if (!rendered) {
                for (qsizetype i = 0; i < group.lines.size(); ++i)
                    if (firstHere(i))
                        text += render(group.lines.at(i)).text();
                rendered = true;
            }
            out += text;
        }
        // Done after rendering, so that the group's own items do not count as offered earlier.
        // Items left out above are already in the set, and adding them again changes nothing.
        for (auto it = record.first.cbegin(); !disjoint && it != record.first.cend(); ++it)
            seen.insert(it.key());
    }
    return out;
}

namespace {

// The earlier lines, under the key the order check looks them up by; none
// at all when there are none, so the book of a finished publish reads as
// it always did.
Fragment earlierLines(const QList<LineGroup>& groups, const QList<rules::PricedItem>& earlier,
                      PriceBookMemo* memo) {
    Fragment lines;
    const QList<rules::PricedItem> prices = earlierPrices(groups, earlier, memo);
    if (prices.isEmpty())
        return lines;
    lines += generated(QStringLiteral("'was' => [\n"));
    // Names and descriptions are escaped inside quotes, while the cost and shipping go in as bare
    // numbers.
    for (const rules::PricedItem& entry : prices)
        lines +=
            generated(QStringLiteral("  ['n' => '") + escape::phpString(entry.item) +
                      QStringLiteral("', 'd' => '") +
                      escape::phpString(escape::scriptUnescaped(entry.description)) +
                      QStringLiteral("', 'c' => ") + number(entry.cost) +
                      QStringLiteral(", 's' => ") + number(entry.ship) + QStringLiteral("],\n"));
    lines += generated(QStringLiteral("],\n"));
    return lines;
}

// The money rules as the order check reads them, at the book's top level
// or under a rule set's name.
Fragment moneyRules(const rules::MoneyRules& money) {
    const rules::ShippingRules& shipping = money.shipping;
    QStringList bounds;
    // The last tier has no upper bound, so there is one bound fewer than there are tiers: four
    // tiers give bounds 0 to 2.
    for (int t = 0; t + 1 < shipping.tiers(); ++t)
        bounds.append(number(shipping.bounds[std::size_t(t)]));
    // Where the merchant keeps the list, as the ASP price book holds it: the
    // PHP scripts read the copy the publish brings into the site.
    const auto [couponPath, besideSite] = couponListPlace(money.coupons.path);
    // A fee that is off is written as null, which stays distinct from a fee that is on with an
    // amount of 0.
    return fillWithLf(
        QStringLiteral("orders/price-book-rules.php"),
        {.texts = {{QStringLiteral("shippingMode"), rules::shippingModeName(shipping.mode())},
                   {QStringLiteral("defaultCost"), shipping.defaultCost},
                   {QStringLiteral("taxRate"), money.tax.rate},
                   {QStringLiteral("discountMode"),
                    rules::discountMeasureName(money.discount.measure())},
                   {QStringLiteral("couponPath"), couponPath}},
         .fragments = {{QStringLiteral("perItem"), boolean(shipping.perItem)},
                       {QStringLiteral("bounds"), numbers(bounds)},
                       {QStringLiteral("methods"), methods(shipping)},
                       {QStringLiteral("fee"), money.fee.on ? generated(number(money.fee.amount))
                                                            : generated(QStringLiteral("null"))},
                       {QStringLiteral("taxOn"), boolean(money.tax.on)},
                       {QStringLiteral("taxRegions"), taxedRegions(money.tax)},
                       {QStringLiteral("steps"), steps(money.discount)},
                       {QStringLiteral("couponsOn"), boolean(money.coupons.on)},
                       {QStringLiteral("besideSite"), boolean(besideSite)}}});
}

// Each category's rule sets by their names, each set once, and the names
// each category's order forms may post; none at all without categories.
Fragment categoryRules(const QList<CategoryRules>& categories, QHash<QString, QString>* memo) {
    // Collects two things in one pass: the rule sets, each written once for the whole book, and
    // each category's list of names. If cat0 has sets X and Y and cat1 has Y and Z, the rules hold
    // X, Y, Z, while the categories list X, Y and Y, Z. The names keep the order of the category's
    // sets, because the first one is the default.
    Fragment out;
    if (categories.isEmpty())
        return out;
    QString sets;
    QStringList named, folders;
    for (const CategoryRules& category : categories) {
        QStringList names;
        for (const RuleSet& set : category.sets) {
            const QString name = u'\'' + escape::phpString(set.name) + u'\'';
            if (names.contains(name))
                continue;
            names.append(name);
            // The name was added to this category's list just before, so skipping here leaves out
            // only a second copy of the rules. Sets with the same name must therefore hold the
            // same rules.
            if (named.contains(set.name))
                continue;
            named.append(set.name);
            const auto rendered = [&] { return moneyRules(set.rules).text(); };
            sets += name + QStringLiteral(" => [\n");
            if (memo == nullptr) {
                sets += rendered();
            } else {
                // Looked up by name alone, so a set rendered for one book is reused in later ones
                // that share the memo.
                auto found = memo->constFind(set.name);
                if (found == memo->constEnd())
                    found = memo->insert(set.name, rendered());
                sets += *found;
            }
            sets += QStringLiteral("],\n");
        }
        folders.append(QStringLiteral("  '") + escape::phpString(category.folder) +
                       QStringLiteral("' => [") + names.join(QStringLiteral(", ")) +
                       QStringLiteral("],\n"));
    }
    out += generated(QStringLiteral("'rules' => [\n") + sets +
                     QStringLiteral("],\n'categories' => [\n") + folders.join(QString()) +
                     QStringLiteral("],\n"));
    for (const CategoryRules& category : categories) {
        if (category.swapEdition.isEmpty())
            continue;
        // The bracket opened here is left open on purpose: 'swap' closes it at once, and 'narrow'
        // adds its items first and then closes both brackets.
        const QString entry =
            QStringLiteral("['folder' => '") + escape::phpString(category.folder) +
            QStringLiteral("', 'edition' => '") + escape::phpString(category.swapEdition) + u'\'';
        // The scripts of a category not yet written again may be an older
        // release's: they read 'swap' alone, and narrow it by every
        // earlier line of the book.
        if (category.swapHoldsEveryEarlierLine)
            out += generated(QStringLiteral("'swap' => ") + entry + QStringLiteral("],\n"));
        // Without item numbers there is nothing to narrow by, so no 'narrow' entry is written.
        if (category.swapItems.isEmpty())
            continue;
        QStringList items;
        for (const QString& item : category.swapItems)
            items.append(u'\'' + escape::phpString(item) + u'\'');
        out += generated(QStringLiteral("'narrow' => ") + entry + QStringLiteral(", 'items' => [") +
                         items.join(QStringLiteral(", ")) + QStringLiteral("]],\n"));
    }
    return out;
}

} // namespace

// Wraps the items in a single unnamed group, so nothing is kept in a memo.
QList<rules::PricedItem> earlierPrices(const QList<rules::PricedItem>& items,
                                       const QList<rules::PricedItem>& earlier) {
    return earlierPrices(QList<LineGroup>{{{}, items}}, earlier);
}

// An earlier line is left out only when the book gives its item exactly the same line. If the book
// has A at 5, an earlier A at 5 is dropped, A at 4 is returned once however often it occurs, and
// an item the book no longer offers is returned too.
QList<rules::PricedItem> earlierPrices(const QList<LineGroup>& groups,
                                       const QList<rules::PricedItem>& earlier,
                                       PriceBookMemo* memo) {
    if (earlier.isEmpty())
        return {};
    // Compares the stored text, not the amounts, so costs of "5" and "5.00" count as different
    // lines.
    const auto sameLine = [](const rules::PricedItem& a, const rules::PricedItem& b) {
        return a.item == b.item && a.description == b.description && a.cost == b.cost &&
               a.ship == b.ship;
    };
    // The book's line of each item number: the first group's that offers
    // it. A book holds thousands, and a run writes it again at each
    // category.
    std::vector<PriceBookMemo::Group> locals(std::size_t(groups.size()));
    std::vector<const PriceBookMemo::Group*> records;
    // Each group gets its own slot in `locals`, since an unnamed group's index must not be taken
    // for another's.
    for (qsizetype g = 0; g < groups.size(); ++g)
        records.push_back(&groupRecord(groups.at(g), memo, locals[std::size_t(g)]));
    // Groups are asked in order, so the answer is the line bookLines would let stand. Null means
    // that no group offers the item.
    const auto bookLine = [&](const QString& item) -> const rules::PricedItem* {
        for (qsizetype g = 0; g < groups.size(); ++g)
            if (const auto found = records[std::size_t(g)]->first.constFind(item);
                found != records[std::size_t(g)]->first.constEnd())
                return &groups.at(g).lines.at(*found);
        return nullptr;
    };
    // Each earlier line once, looked up rather than searched: a shop of ten
    // thousand changed lines would compare each with each.
    const auto key = [](const rules::PricedItem& line) -> QString {
        // The null characters keep neighbouring fields apart: without them, item "1" with
        // description "23" and item "12" with description "3" would give the same key.
        return line.item + QChar(0) + line.description + QChar(0) + line.cost + QChar(0) +
               line.ship;
    };
    QSet<QString> taken;
    QList<rules::PricedItem> prices;
    for (const rules::PricedItem& line : earlier) {
        const rules::PricedItem* now = bookLine(line.item);
        if (now != nullptr && sameLine(line, *now))
            continue;
        // The set only answers whether a line was taken; the list beside it keeps the order of
        // `earlier`, which a hash set would lose.
        if (!taken.contains(key(line))) {
            taken.insert(key(line));
            prices.append(line);
        }
    }
    return prices;
}

QByteArray priceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                     const QString& adhocSecret, const QList<rules::PricedItem>& earlier,
                     const QList<CategoryRules>& categories) {
    // One unnamed group and no memo: everything is rendered for this call alone.
    return priceBook(money, {{{}, items}}, adhocSecret, earlier, categories, nullptr);
}

QByteArray priceBook(const rules::MoneyRules& money, const QList<LineGroup>& groups,
                     const QString& adhocSecret, const QList<rules::PricedItem>& earlier,
                     const QList<CategoryRules>& categories, PriceBookMemo* memo) {
    // The values in braces are evaluated from left to right, so with a memo bookLines has already
    // indexed the named groups when earlierLines looks items up in them. The site's own rules are
    // rendered at each call; only the categories' sets use the memo.
    return fillWithLf(
               QStringLiteral("orders/price-book.php"),
               {.texts = {{QStringLiteral("adhocSecret"), adhocSecret}},
                .fragments = {{QStringLiteral("items"),
                               generated(bookLines(groups, memo, false, itemLine))},
                              {QStringLiteral("was"), earlierLines(groups, earlier, memo)},
                              {QStringLiteral("rules"), moneyRules(money)},
                              {QStringLiteral("categories"),
                               categoryRules(categories, memo ? &memo->phpRules : nullptr)}}})
        .text()
        .toUtf8();
}

// The name is computed from the rules themselves, which is what lets categoryRules treat sets of
// the same name as one.
RuleSet ruleSet(const rules::MoneyRules& rules) {
    return {rules::moneyRulesIdentity(rules), rules};
}

QString collidingItemsWarning(const QList<rules::PricedItem>& items) {
    const QStringList colliding = rules::collidingItems(items);
    if (colliding.isEmpty())
        return {};
    // Picks the wording for one or several numbers: "Item number 12 is used" or "Item numbers 12,
    // 15 are used".
    const bool one = colliding.size() == 1;
    return (one ? QStringLiteral("Item number ") : QStringLiteral("Item numbers ")) +
           colliding.join(QStringLiteral(", ")) +
           (one ? QStringLiteral(" is") : QStringLiteral(" are")) +
           QStringLiteral(" used in more than one category: the cart cannot tell those "
                          "products apart, and orders for the later ones are priced as the "
                          "first. Give the categories start numbers that do not overlap.");
}

// Writes a book without category rules, reading the money rules from the settings at each call. A
// failed write is returned as text, so the list holds at most one problem.
QStringList writePriceBook(const settings::Settings& settings,
                           const QList<rules::PricedItem>& items, SiteOutput& output,
                           const QList<rules::PricedItem>& earlier) {
    QStringList problems;
    if (const MaybeProblem problem =
            output.write(QLatin1String(priceBookName),
                         priceBook(rules::readMoneyRules(settings), items,
                                   settings.get(keys::shoppingcart::adhocSecret), earlier)))
        problems.append(QStringLiteral("Error writing the price book: ") + problem->text);
    return problems;
}

QByteArray priceCheckLibrary() {
    // The library reads the post through the one helper every order page
    // carries; it is loaded first, so it brings its own copy.
    QString library = fragment(QStringLiteral("orders/price-book-check.php"));
    // Stops before the helpers are added, as otherwise a missing check would still give a library
    // that is not empty.
    if (library.isEmpty())
        return {};
    const QString opening = QStringLiteral("<?php\r");
    // The helper has to come after the opening tag to be run as PHP. The test expects a CR line
    // end, so it must come before the line ends are changed below.
    if (library.startsWith(opening))
        library.insert(opening.size(), pages::postedTextPhp());
    // Coupon codes named in orders count against the visitor's coupon tries,
    // and the order script's mail limits share the same record.
    library += fragment(QStringLiteral("orders/locked-record.php"));
    library += fragment(QStringLiteral("orders/visitor-limit.php"));
    library += fragment(QStringLiteral("orders/coupon-list.php"));
    // Done last, so that it covers the inserted helper and the appended fragments as well.
    library.replace(u'\r', u'\n');
    return library.toUtf8();
}

// The file name comes from priceCheckName, so the library must be written under that same name for
// the hook to find it.
QString priceCheckHook() {
    return fragment(QStringLiteral("orders/price-check-hook.php"),
                    {{QStringLiteral("library"), QLatin1String(priceCheckName)}});
}

} // namespace merxly::site::scripts
