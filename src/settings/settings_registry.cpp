/*
 * Builds, once and on first use, one ordered list of settings from three element tables and the
 * catalogue. The constructor first maps each catalogued name to its type, then declares the
 * tables' settings, checking each against that map, and at last the catalogue itself. declare()
 * drops a key it has already seen, so the earlier place stands.
 */
#include "settings/settings_registry.h"

#include "settings/application_elements.h"
#include "settings/cart_elements.h"
#include "settings/catalogue.h"
#include "settings/watermark_settings.h"

#include <QtGlobal>
#include <algorithm>

namespace merxly::settings {

const SettingsRegistry& SettingsRegistry::instance() {
    static const SettingsRegistry registry;
    return registry;
}

SettingsRegistry::SettingsRegistry() {
    QHash<QString, SettingType> catalogued;
    for (const CatalogueRow& row : catalogue()) {
        // A count of 0 still yields one name, entryName(0); a count of 3 yields entryName(0) to
        // entryName(2).
        for (int index = 0; index < std::max(row.count, 1); ++index)
            catalogued.insert(row.entryName(index), row.type);
    }
    // The elements' settings in row order, then the others in catalogue order.
    for (const ElementTable* table :
         {&applicationElements(), &cartElements(), &WaterVars::watermarkElements()}) {
        for (const ElementSpec& row : table->rows()) {
            if (row.property.isEmpty())
                continue;
            const auto type = catalogued.constFind(row.property);
            // The end test stands first because an end iterator must not be dereferenced.
            if (type == catalogued.constEnd() || *type != settingTypeOf(row.encoding))
                qFatal("Element %s carries %s, which the catalogue has not of that type",
                       qPrintable(row.name), qPrintable(row.property));
            declare({row.property, *type});
        }
    }
    for (const CatalogueRow& row : catalogue()) {
        for (int index = 0; index < std::max(row.count, 1); ++index)
            declare({row.entryName(index), row.type});
    }
}

void SettingsRegistry::declare(const PropertyDecl& property) {
    if (types_.contains(property.key))
        return;
    types_.insert(property.key, property.type);
    properties_.push_back(property);
}

} // namespace merxly::settings
