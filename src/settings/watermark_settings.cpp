#include "settings/watermark_settings.h"

namespace merxly::WaterVars {

QString CreateSaveSettingXML(const Settings&) {
    return {};
}

bool CreateLoadSettingXML(Settings&, const QString&, const QString&) {
    return false;
}

const std::vector<PropertyDecl>& watermarkProperties() {
    // Colours are six hexadecimal digits RRGGBB, as the watermark part writes them.
    static const std::vector<PropertyDecl> properties{
        {"WaterVars.W1SizeList", SettingType::Integer},
        {"WaterVars.W2SizeList", SettingType::Integer},
        {"WaterVars.W1Transparency", SettingType::Integer},
        {"WaterVars.W2Transparency", SettingType::Integer},
        {"WaterVars.BorderTopHeight", SettingType::Integer},
        {"WaterVars.BorderLeftHeight", SettingType::Integer},
        {"WaterVars.BorderRightHeight", SettingType::Integer},
        {"WaterVars.BorderBottomHeight", SettingType::Integer},
        {"WaterVars.BorderTopColor", SettingType::Text},
        {"WaterVars.BorderLeftColor", SettingType::Text},
        {"WaterVars.BorderRightColor", SettingType::Text},
        {"WaterVars.BorderBottomColor", SettingType::Text},
    };
    return properties;
}

} // namespace merxly::WaterVars
