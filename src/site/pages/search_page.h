#pragma once

#include "settings/settings.h"
#include "site/output/problems.h"
#include "site/pages/page_frame.h"

#include <QString>

// The search box of the order, album, product and cart pages, and the
// category's search page that looks the keywords up in "list.js".
namespace merxly::site::pages {

// The box's label, field and button, or "" when the search box is off. It
// has no form of its own: the page's form sends it.
QString CreateSearch(const settings::Settings& settings);

// "search" + the page suffix, the file the category writes into its folder.
QString searchPageName(const PageFrame& frame);

// The page text, or a problem when its fixed script could not be filled.
struct SearchPage {
    QString text;
    MaybeProblem problem;
};
SearchPage CreateSearchPage(const settings::Settings& settings, const PageFrame& frame);

} // namespace merxly::site::pages
