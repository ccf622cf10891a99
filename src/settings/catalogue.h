#pragma once

#include "settings/setting_key.h"

#include <QString>
#include <variant>
#include <vector>

namespace merxly::settings {

// Every setting the program keeps is declared once, as one row of a module
// of the catalogue (settings/keys/): its key, its type, how it is kept and
// its factory value. The same rows make the keys, one namespace per first
// part of the setting's name: keys::prefs::JSProtect is "prefs.JSProtect".

// The value a setting holds after start-up when no "main_prefs" and no
// project have been read. Start-up reaches it in ordered steps (see
// settings/factory_defaults.h), each assigning what it names; the row gives
// the value that stays and the steps that assign it. A table may have a fill
// value for every entry and a list of values for entries first, first + 1, ...
struct FactoryValue {
    using Value = std::variant<std::monostate, QString, bool, qint32>;

    unsigned steps = 0; // the steps that assign the fill value
    Value fill;
    unsigned listSteps = 0; // the steps that assign the listed values
    int first = 0;
    std::vector<Value> listed;

    // Whether the step assigns the entry (0 for a single setting), and the
    // value it assigns; the value that stays is the last step's.
    bool assignedBy(unsigned step, int index) const;
    const Value& valueAssignedBy(unsigned step, int index) const;
    const Value& finalValue(int index) const;
};

// The ordered factory steps of start-up.
namespace factory_step {
inline constexpr unsigned OpenEvent = 1;
inline constexpr unsigned Page = 2;
inline constexpr unsigned Cart = 4;
} // namespace factory_step

// The part of the settings section a saved row's own element stands in.
// The parts' fixed elements (settings/application_elements.cpp,
// settings/cart_elements.cpp) keep the places the file format gives them;
// a row that names its element is written after them, at the place the row
// gives, whichever module header holds the row.
enum class ElementPart { Fixed, Application, Cart };

struct CatalogueRow {
    QString name; // of the setting, or of the table
    SettingType type = SettingType::Text;
    Kept kept = Kept::Saved;
    int count = 0; // entries of a table; 0 for a single setting
    FactoryValue factory;
    ElementPart part = ElementPart::Fixed;
    QString element{}; // the name of its own element, in `part`
    // Its element's place among the own elements of its part: they are
    // written by place, so a new element never moves one a saved file holds.
    int place = 0;
    bool secret = false; // its element is left empty in copies that go to the web

    bool isTable() const { return count > 0; }
    // The setting's name, or that of the table's entry.
    QString entryName(int index) const;
};

// The rows in catalogue order.
const std::vector<CatalogueRow>& catalogue();

// The row of the setting or table of that name ("prefs.BI", not an entry's
// "prefs.BI(3)"); null when the catalogue has none. For what names a setting
// by text, as a template's slot does.
const CatalogueRow* catalogueRow(const QString& name);

} // namespace merxly::settings
