#pragma once

#include "settings/settings_element.h"

#include <vector>

namespace merxly::settings {

// The one list of every setting the program keeps: the settings the element
// tables of the settings section carry, in row order, then the catalogue's
// other settings in catalogue order. Every element carries a catalogued
// setting of its own type.
class SettingsRegistry {
public:
    static const SettingsRegistry& instance();

    const std::vector<PropertyDecl>& properties() const { return properties_; }

private:
    SettingsRegistry();
    void declare(const PropertyDecl& property);

    std::vector<PropertyDecl> properties_;
    QHash<QString, SettingType> types_;
};

} // namespace merxly::settings
