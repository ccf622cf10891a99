/*
 * Yields an empty text on saving, reports false for every load without touching the settings, and
 * lists no properties.
 */
#include "imaging/watermark_settings.h"

namespace merxly::WaterVars {

QString CreateSaveSettingXML(const Settings&) {
    return {};
}

bool CreateLoadSettingXML(Settings&, const QString&, const QString&) {
    return false;
}

const std::vector<PropertyDecl>& watermarkProperties() {
    static const std::vector<PropertyDecl> none;
    return none;
}

} // namespace merxly::WaterVars
