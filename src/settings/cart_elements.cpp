#include "settings/cart_elements.h"

namespace merxly {
namespace {

std::vector<ElementSpec> buildRows() {
    return {
        booleanElement("UseImageasFileName", "shoppingcart.UseImageasFileName"),
    };
}

} // namespace

const ElementTable& cartElements() {
    static const ElementTable table(buildRows());
    return table;
}

const std::vector<PropertyDecl>& cartProperties() {
    static const std::vector<PropertyDecl> properties{
        {"shoppingcart.CancelEverything", SettingType::Boolean},
    };
    return properties;
}

} // namespace merxly
