#include "settings/watermark_settings.h"

namespace merxly::WaterVars {

QString CreateSaveSettingXML(const Settings&) {
    return {};
}

bool CreateLoadSettingXML(Settings&, const QString&, const QString&) {
    return false;
}

} // namespace merxly::WaterVars
