#pragma once

#include "settings/setting_key.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <type_traits>
#include <variant>

namespace merxly::settings {

// Every site setting of the project, kept under its module-qualified name
// ("prefs.rb", "shoppingcart.CookieName"); an entry of a table is
// "name(index)" ("prefs.BI(3)"). The project window's fields that travel in
// the project file are kept here too ("Main2.EventNameField"), so the window
// only shows them. Settings are read and written through the typed keys of
// the catalogue (settings.get(keys::prefs::rb)); only the readers and
// writers of the settings section go by name, through the file encoding.
// Every declared name starts at its type's empty value.
class Settings {
public:
    Settings();

    template <SettingKey K> typename K::Type get(const K& key) const {
        using T = typename K::Type;
        return std::get<T>(value(key.name(), SettingTypeOf<T>::value));
    }
    template <SettingKey K>
    void set(const K& key, const std::type_identity_t<typename K::Type>& value) {
        slot(key.name(), SettingTypeOf<typename K::Type>::value) = value;
    }

    bool contains(const QString& name) const { return values_.contains(name); }
    SettingType typeOf(const QString& name) const;

    // The value as the project file writes it: "true"/"false", decimal, or the text.
    QString encoded(const QString& name) const;
    template <SettingKey K> QString encoded(const K& key) const { return encoded(key.name()); }
    // Stores a value given as the project file writes it, decoded by the
    // setting's type ("true" in any case, the leading number, the text).
    void setEncoded(const QString& name, const QString& value);

    // Pictures loaded from paths that settings name (the custom logo, the
    // watermark overlay). They are not written to the project file.
    QImage picture(const Key<QImage>& key) const { return pictures_.value(key.name()); }
    void setPicture(const Key<QImage>& key, const QImage& picture) {
        pictures_.insert(key.name(), picture);
    }

    bool operator==(const Settings& other) const { return values_ == other.values_; }

private:
    using Value = std::variant<QString, bool, qint32>;
    const Value& value(const QString& name, SettingType expected) const;
    Value& slot(const QString& name, SettingType expected);

    QHash<QString, Value> values_;
    QHash<QString, QImage> pictures_;
};

// Decoding rules shared by every settings reader.
// The number the text begins with (an optional sign, then digits), kept
// within the 32-bit range; 0 when it begins with no number.
qint32 decodeInteger(const QString& text);

} // namespace merxly::settings
