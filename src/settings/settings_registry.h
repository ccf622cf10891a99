#pragma once

#include "settings/settings_element.h"

#include <vector>

namespace merxly {

// The one list of every setting the program keeps, gathered from the element
// tables of the settings section and the declarations of settings that no
// element carries. A name declared twice must have one type.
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

} // namespace merxly
