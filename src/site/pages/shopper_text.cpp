#include "site/pages/shopper_text.h"

#include "settings/keys/cart.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::pages {

namespace {

QString fill(const QString& name, const QString& thumbnailBase) {
    const Rendered rendered =
        renderTemplate(name, {{QStringLiteral("thumbnailBase"), thumbnailBase}});
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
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
    const Rendered rendered = renderTemplate(QStringLiteral("posted-text.php"), {});
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

} // namespace merxly::site::pages
