#pragma once

#include "settings/settings.h"

#include <QString>

// The settings as the pages of a publish run read them. Each is a copy of
// the user's settings with what the run derives for its pages laid over it;
// the user's own settings are only read.
namespace merxly::site::category {

// What the pages of any run share, also outside a publish run (the ad-hoc
// sample, the cart pages rewritten for coupons): the cart's starting
// shipping total, and the currency sign without the euro sign.
settings::Settings preparedSettings(const settings::Settings& user);

// What the run knows of the whole site before its first category.
struct SiteFacts {
    // The site's template had no markers: its pages take the built-in one.
    bool builtInTemplate = false;
    // A category has a password, which makes every page of the site a PHP
    // page.
    bool anyPassword = false;
};

// The settings every page of one publish run reads: preparedSettings, the
// text-files-only switch from the project window's box, the facts, and
// "albums" for an empty album page name.
settings::Settings runSettings(const settings::Settings& user, const SiteFacts& facts);

// The currency signs of one category: the one its order pages' cart scripts
// show, page by page, and the one everything else of it shows. `carried` is
// the sign the category starts from (the run's, or what the category before
// it left).
struct CategoryCurrency {
    QString firstScript;  // the first order page's cart script
    QString laterScripts; // the cart scripts of the other order pages
    QString pages;        // the rows, the product pages and the pages after them
};
CategoryCurrency categoryCurrency(const settings::Settings& run, const QString& carried,
                                  bool hasProducts);

// The settings one category's pages read, from the run's: with PayPal as
// the order method and its built-in-cart alternative on, the pages are
// cookie-cart pages offering PayPal beside the order form; a negative
// default shipping cost counts as 0; the product tables' border is "0" when
// it is off or below 1; empty common option costs are "0"; the page kinds
// are the project window's choice; the currency sign is `dollars`.
settings::Settings categorySettings(const settings::Settings& run, const QString& dollars);

// The same settings with another currency sign, for the cart scripts.
settings::Settings withCurrencySign(const settings::Settings& settings, const QString& dollars);

// With PayPal as the order method and its built-in-cart alternative on.
bool payPalThroughCart(const settings::Settings& settings);

// The border of the product tables as the pages show it.
QString tableBorder(const settings::Settings& settings);

} // namespace merxly::site::category
