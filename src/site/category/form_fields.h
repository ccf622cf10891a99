#pragma once

#include "settings/settings.h"

#include <QString>

// The order form's fields shared by the order pages and the product pages:
// the quantity control and the cart description an add-to-cart call
// carries.
namespace merxly::site::category {

// The quantity control of option row j of product number n, in the mode
// prefs.PopupMenu1 chooses (0 to 6; any other gives ""). Negative numbers
// count as 0. On a product page with one pull-down for all options the
// control is "Option0". `shortLineEnd` ends most entries.
QString CreateQuantity(const settings::Settings& s, int n, int j, bool productPage,
                       const QString& shortLineEnd);

// The URL-encoded cart description of one option of a product, by
// prefs.scdesc, behind the thumbnail prefix when the cart shows thumbnails.
// `currentRoll` is the category's position. A product without a picture has
// no thumbnail, so its description goes without the prefix.
QString cartDescription(const settings::Settings& s, const QString& name, const QString& option,
                        const QString& shortDescription, const QString& currentRoll,
                        bool hasPicture = true);

// A text placed inside a single-quoted argument of the setCookie call in an
// event attribute.
QString callArgument(const QString& text);

// The quantity expression of the control "Option" + suffix.
QString quantityExpression(const settings::Settings& s, const QString& suffix);

} // namespace merxly::site::category
