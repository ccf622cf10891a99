#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <concepts>
#include <cstddef>

namespace merxly::settings {

enum class SettingType { Text, Boolean, Integer };

template <typename T> struct SettingTypeOf;
template <> struct SettingTypeOf<QString> {
    static constexpr SettingType value = SettingType::Text;
};
template <> struct SettingTypeOf<bool> {
    static constexpr SettingType value = SettingType::Boolean;
};
template <> struct SettingTypeOf<qint32> {
    static constexpr SettingType value = SettingType::Integer;
};

// How a setting lives: written to the project file, holding its factory
// value all run unless a window changes it, or state of the running program
// (derived values, the category in hand, the page pieces of a run).
enum class Kept { Saved, NeverSaved, RunState };

// One setting of the catalogue, by its name and type. Keys are made only by
// the catalogue's rows (settings/keys/), so a misspelt name or a value of the wrong type
// does not compile.
template <typename T> class Key {
public:
    using Type = T;

    template <std::size_t N>
    constexpr explicit Key(const char16_t (&name)[N]) : name_(name), size_(N - 1) {}

    // The name the store keeps the setting under ("prefs.JSProtect").
    QString name() const {
        return QString::fromRawData(reinterpret_cast<const QChar*>(name_), size_);
    }

private:
    const char16_t* name_;
    qsizetype size_;
};

// One entry of a table setting: "prefs.BI(3)".
template <typename T> class TableEntry {
public:
    using Type = T;

    TableEntry(const QString& table, int index)
        : name_(table + u'(' + QString::number(index) + u')') {}

    const QString& name() const { return name_; }

private:
    QString name_;
};

// A table setting of a fixed number of entries, indexed from 0:
// settings.get(keys::prefs::BI[3]).
template <typename T> class TableKey {
public:
    using Type = T;

    template <std::size_t N>
    constexpr TableKey(const char16_t (&name)[N], int count)
        : name_(name), size_(N - 1), count_(count) {}

    // The table's own name ("prefs.BI"); no setting is kept under it.
    QString tableName() const {
        return QString::fromRawData(reinterpret_cast<const QChar*>(name_), size_);
    }
    constexpr int count() const { return count_; }

    TableEntry<T> operator[](int index) const {
        Q_ASSERT_X(index >= 0 && index < count_, "TableKey", "index out of the table");
        return TableEntry<T>(tableName(), index);
    }

private:
    const char16_t* name_;
    qsizetype size_;
    int count_;
};

// A key of one setting: a catalogue key or an entry of a table.
template <typename K>
concept SettingKey = requires(const K& key) {
    typename K::Type;
    { SettingTypeOf<typename K::Type>::value } -> std::convertible_to<SettingType>;
    { key.name() } -> std::convertible_to<QString>;
};

} // namespace merxly::settings

// The keys are spelt keys::prefs::JSProtect everywhere in the program, also
// in code outside the settings folder.
namespace merxly {
namespace settings::keys {}
namespace keys = settings::keys;
} // namespace merxly
