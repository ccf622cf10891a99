#include "settings/settings_registry.h"

#include "settings/application_elements.h"
#include "settings/cart_elements.h"
#include "settings/editor_settings.h"
#include "settings/factory_defaults.h"
#include "settings/publish_settings.h"
#include "settings/watermark_settings.h"

#include <QtGlobal>

namespace merxly {

const SettingsRegistry& SettingsRegistry::instance() {
    static const SettingsRegistry registry;
    return registry;
}

SettingsRegistry::SettingsRegistry() {
    for (const ElementTable* table : {&applicationElements(), &cartElements()}) {
        for (const ElementSpec& row : table->rows()) {
            if (!row.property.isEmpty())
                declare({row.property, settingTypeOf(row.encoding)});
        }
    }
    for (const auto* declarations :
         {&applicationProperties(), &cartProperties(), &WaterVars::watermarkProperties(),
          &pageSettingsUsedByDefaults(), &publishProperties(), &editorProperties()}) {
        for (const PropertyDecl& property : *declarations)
            declare(property);
    }
}

void SettingsRegistry::declare(const PropertyDecl& property) {
    const auto known = types_.constFind(property.key);
    if (known != types_.constEnd()) {
        if (*known != property.type)
            qFatal("Setting %s is declared with two types", qPrintable(property.key));
        return;
    }
    types_.insert(property.key, property.type);
    properties_.push_back(property);
}

} // namespace merxly
