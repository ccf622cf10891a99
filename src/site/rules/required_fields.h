#pragma once

#include "settings/settings.h"

#include <QList>
#include <QString>
#include <array>

// The order form's required-field tests: which fields the buyer must fill
// before the order is sent, kept as the ready-made tests the checkout page
// pastes into its submit check.
namespace merxly::site::rules {

// One field the merchant can require.
struct RequiredField {
    const char* box;       // the check box's object name
    const char* caption;   // the check box's caption
    const char* formField; // the order form's input
    // The label that names the field in the alert: an entry of a label
    // table, or a single setting.
    const settings::TableKey<QString>* labels;
    int labelIndex;
    const settings::Key<QString>* label;
};

inline constexpr int kRequiredFieldCount = 20;

// The twenty fields, in the order their tests are written.
const std::array<RequiredField, kRequiredFieldCount>& requiredFields();

// The prompt as it is stored: blanks at both ends removed, then every
// quote, apostrophe, carriage return and line feed.
QString cleanPrompt(const QString& typed);

// The tests for the ticked fields (`ticked[i]` for requiredFields()[i]),
// each naming its field by its current label after the cleaned prompt
// (written as the inside of a JavaScript string, so a quote in a label
// cannot break the test). No
// line end follows the last test; no field ticked gives the empty text.
QString requiredFieldScript(const std::array<bool, kRequiredFieldCount>& ticked,
                            const QString& cleanedPrompt, const settings::Settings& settings);

// Which fields a stored script tests: a field is ticked when its input's
// value is read anywhere in the text.
std::array<bool, kRequiredFieldCount> requiredFieldsIn(const QString& script);

} // namespace merxly::site::rules
