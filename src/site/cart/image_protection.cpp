#include "site/cart/image_protection.h"

#include "settings/keys/page/logo_and_cells.h"
#include "site/templates/template_renderer.h"

using merxly::settings::Settings;

namespace merxly::site::cart {

ImageProtectionSettings readImageProtectionSettings(const Settings& settings) {
    return {settings.get(keys::prefs::JSProtect), settings.get(keys::prefs::JSRightClickMsg)};
}

QString JSProtectImages(const ImageProtectionSettings& settings) {
    if (!settings.protect)
        return {};
    // The template's last line end is the one that follows the block.
    return fragment(QStringLiteral("cart/protect-images.html"),
                    {{QStringLiteral("message"), settings.message}});
}

} // namespace merxly::site::cart
