#pragma once

#include "settings/keys.h"

#include <QString>
#include <variant>
#include <vector>

namespace merxly::settings {

// Every setting the program keeps is declared once, as one row of
// settings/catalogue_rows.h: its key, its type, how it is kept and its
// factory value. The keys below are made from those rows, one namespace per
// module of the setting's name: keys::prefs::JSProtect is "prefs.JSProtect".
namespace keys {
#define MERXLY_SETTING(module, id, type, name, kept, factory)                                      \
    namespace module {                                                                             \
    inline constexpr Key<type> id{u"" name};                                                       \
    }
#define MERXLY_TABLE(module, id, type, name, count, kept, factory)                                 \
    namespace module {                                                                             \
    inline constexpr TableKey<type> id{u"" name, count};                                           \
    }
#define MERXLY_PICTURE(module, id, name)                                                           \
    namespace module {                                                                             \
    inline constexpr Key<QImage> id{u"" name};                                                     \
    }
#include "settings/catalogue_rows.h"
#undef MERXLY_SETTING
#undef MERXLY_TABLE
#undef MERXLY_PICTURE
} // namespace keys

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

struct CatalogueRow {
    QString name; // of the setting, or of the table
    SettingType type = SettingType::Text;
    Kept kept = Kept::Saved;
    int count = 0; // entries of a table; 0 for a single setting
    FactoryValue factory;

    bool isTable() const { return count > 0; }
    // The setting's name, or that of the table's entry.
    QString entryName(int index) const;
};

// The rows in catalogue order.
const std::vector<CatalogueRow>& catalogue();

} // namespace merxly::settings

// The keys are spelt keys::prefs::JSProtect everywhere in the program, also
// in code outside the settings folder.
namespace merxly {
namespace keys = settings::keys;
} // namespace merxly
