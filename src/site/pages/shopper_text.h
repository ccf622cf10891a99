#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// The start of the thumbnail path that the order pages put before a cart
// line's description, up to the category's number: "../cat", or the
// merchant's address and "/cat" when the cart shows the thumbnails from
// there; empty when the cart shows none.
QString cartThumbnailBase(const settings::Settings& settings);

// The one escaper of the shopper's text, for the page scripts (cartAttr,
// cartHtml, cartArg) and for PHP pages (shopper_html): the shopper's text
// shown as text, the thumbnail before a description only when it is the
// one the order pages write, for any file name.
QString shopperTextScript(const QString& thumbnailBase);
QString shopperTextPhp(const QString& thumbnailBase);

// The one reader of the request's values for PHP pages, posted_text(name,
// from): the code alone, for the caller's own "<?php" block, CR line ends
// as every template. Safe to have twice where one page includes another.
QString postedTextPhp();

} // namespace merxly::site::pages
