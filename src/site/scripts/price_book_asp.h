#pragma once

#include "settings/settings.h"
#include "site/output/site_output.h"
#include "site/rules/money_rules.h"
#include "site/scripts/price_book.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The price book and the order check of the ASP order script: the same
// record of what the shop sells and how an order is counted as the PHP
// scripts use, written as VBScript.
namespace merxly::site::scripts {

inline constexpr char aspPriceBookName[] = "price-book.asp";

// The ASP price book: one Sub, price_book_fill(book, items, methods), that
// fills three dictionaries with the site's lines and money rules. Served
// alone it prints nothing. Every string is ASCII in the file (other
// characters as ChrW), so no code page can change it. Ad-hoc lines have no
// place in it: classic ASP has no HMAC to check their signature.
// With `earlier`, the lines the pages offered before this publish, which
// the book takes too while the publish writes the pages (priceBook()).
QByteArray aspPriceBook(const rules::MoneyRules& money, const QList<rules::PricedItem>& items,
                        const QList<rules::PricedItem>& earlier = {});
// The same from a run's groups of lines, with each category's money rules
// (priceBook()).
QByteArray aspPriceBook(const rules::MoneyRules& money, const QList<LineGroup>& groups,
                        const QList<rules::PricedItem>& earlier, PriceBookMemo* memo,
                        const QList<CategoryRules>& categories);

// Writes the ASP price book into the site's root folder when the site's
// orders go to "process.asp"; returns the write's problem, if any.
QStringList writeAspPriceBook(const settings::Settings& settings,
                              const QList<rules::PricedItem>& items, SiteOutput& output,
                              const QList<rules::PricedItem>& earlier = {});

// The VBScript lines "process.asp" runs right after its request guard: they
// load the price book, rebuild the order from the posted item numbers and
// quantities, refuse one whose total the browser changed and leave the
// server's figures in order_d(i), order_c(i), order_q(i), order_shiptotal,
// order_saletotal, order_pftotal, order_total and order_mail_lines. CR line
// ends.
QString aspPriceCheck();

// VBScript lines that define visitor_limit(kind, limit, take): at most
// `limit` actions of a kind in an hour for one visitor address, counted in
// the site's records (the functions of "orders/asp-records.asp", which the
// page loads beside them).
QString aspVisitorLimit();

} // namespace merxly::site::scripts
