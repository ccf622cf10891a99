#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// The opening body tags of a category's pages as the settings make them,
// before a custom template's own tag takes their place. Each ends with a
// line end. The classes are the style sheet's body selectors, so the
// merchant's body rules reach the pages.
struct BodyTags {
    QString order;   // pages in the category folder that start the cart
    QString product; // product pages, in the "pages" sub-folder
    QString noJs[2]; // pages without cart start-up, at depth 0 and 1
    bool orderOnload = false;
    bool productOnload = false;
};

// The tags from the colours, the background image (named by its bare file
// name, "../" before it one folder down) and the order method, which
// decides whether a page calls the cart's initValues() once loaded.
BodyTags buildBodyTags(const settings::Settings& settings);

// The page's body tag under a custom template: the template's own body tag
// (the first in `body2`) with `script` put first into its onload value, or
// `generated` when the template has no body tag. No line end is added.
QString CreateBodyCustom(const QString& body2, const QString& script, const QString& generated);

} // namespace merxly::site::pages
