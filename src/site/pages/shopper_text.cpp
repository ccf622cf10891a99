#include "site/pages/shopper_text.h"

#include "settings/keys/cart.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::pages {

namespace {

QString fill(const QString& name, const QString& thumbnailBase) {
    return fragment(name, {{QStringLiteral("thumbnailBase"), thumbnailBase}});
}

} // namespace

QString cartThumbnailBase(const settings::Settings& s) {
    if (!s.get(keys::shoppingcart::ShowImageinCart))
        return {};
    if (s.get(keys::shoppingcart::ShowImageinCartAdvanced))
        return s.get(keys::shoppingcart::ShowImageinCartURL) + QStringLiteral("/cat");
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
