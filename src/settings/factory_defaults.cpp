/*
 * Fills a settings store with start-up values by walking the catalogue once per step and writing,
 * as text, the value each row gives for that step. The three steps run in the order open event,
 * page, cart, all on the same store. Each write is unconditional, so a setting named by two steps
 * ends with the later value. A setting that no step names is left as it was.
 */
#include "settings/factory_defaults.h"

#include "settings/catalogue.h"

#include <algorithm>

namespace merxly::settings {
namespace {

// Turns a typed factory value into the text handed to setEncoded. The alternatives are tested by
// exact type, so a bool gives "true" or "false" and never "1" or "0". An alternative other than
// these three gives an empty string, the same result as an empty text.
QString encodedValue(const FactoryValue::Value& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* number = std::get_if<qint32>(&value))
        return QString::number(*number);
    return {};
}

// Assigns the factory value of every setting, and table entry, the step names.
void applyStep(Settings& settings, unsigned step) {
    for (const CatalogueRow& row : catalogue()) {
        // A count below 1 still makes one pass, with index 0, so a row that is not a table gets
        // its value too. A table with a count of 20 is visited at 0 to 19.
        for (int index = 0; index < std::max(row.count, 1); ++index) {
            // Entries of one table may differ in whether a step assigns them, so the test is made
            // for each index, and the value is fetched only after it succeeds.
            if (row.factory.assignedBy(step, index))
                settings.setEncoded(row.entryName(index),
                                    encodedValue(row.factory.valueAssignedBy(step, index)));
        }
    }
}

} // namespace

void applyOpenEventDefaults(Settings& settings) {
    applyStep(settings, factory_step::OpenEvent);
}

// Runs the cart step as its last act, so calling this also resets the cart settings. Swapping the
// two calls would let page values replace cart values wherever a row names both steps.
void CreateLoadSettingXMLDefault(Settings& settings) {
    applyStep(settings, factory_step::Page);
    ShoppingCartSetPrefsOnLoad(settings);
}

void ShoppingCartSetPrefsOnLoad(Settings& settings) {
    applyStep(settings, factory_step::Cart);
}

// Overwrites whatever the named settings hold, so it has to run before saved values are loaded, or
// those would be lost.
void applyFactoryDefaults(Settings& settings) {
    applyOpenEventDefaults(settings);
    CreateLoadSettingXMLDefault(settings);
}

// Starts from a fresh store, so settings that no step names keep the value a new Settings gives
// them, and the caller's own store is not touched.
Settings factorySettings() {
    Settings settings;
    applyFactoryDefaults(settings);
    return settings;
}

} // namespace merxly::settings
