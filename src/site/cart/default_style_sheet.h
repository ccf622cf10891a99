#pragma once

#include <QString>

namespace merxly::site::cart {

// The site's default style sheet, written once per publish run at the root
// of the output folder under this name: three fixed rules, then an empty
// rule for each class the cart, checkout, logo and body elements carry,
// for the merchant to fill. CR line ends.
inline const QString kDefaultStyleSheetName = QStringLiteral("MXPDefault.css");
QString defaultStyleSheet();

} // namespace merxly::site::cart
