/*
 * Fills the shared script and PHP fragments that show or read the shopper's text. The thumbnail
 * base worked out from the cart table settings is what the two escapers take, so that both accept
 * the same picture path.
 */
#include "site/pages/shopper_text.h"

#include "site/pages/cart_table.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::pages {

namespace {

QString fill(const QString& name, const QString& thumbnailBase) {
    return fragment(name, {{QStringLiteral("thumbnailBase"), thumbnailBase}});
}

} // namespace

QString cartThumbnailBase(const settings::Settings& s) {
    const CartTable cart = readCartTable(s);
    if (!cart.pictures)
        return {};
    // The address is used as stored, with "/cat" added, so "pics" gives "pics/cat".
    if (cart.picturesAtUrl)
        return cart.picturesUrl + QStringLiteral("/cat");
    return QStringLiteral("../cat");
}

QString shopperTextScript(const QString& thumbnailBase) {
    return fill(QStringLiteral("shopper-text.js"), thumbnailBase);
}

QString shopperTextPhp(const QString& thumbnailBase) {
    return fill(QStringLiteral("shopper-text.php"), thumbnailBase);
}

QString postedTextPhp() {
    return fragment(QStringLiteral("posted-text.php"));
}

} // namespace merxly::site::pages
