#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <variant>

namespace merxly {

enum class SettingType { Text, Boolean, Integer };

// Every site setting of the project, kept under its module-qualified name
// ("prefs.rb", "shoppingcart.CookieName"); an entry of a table property is
// "name(index)" ("prefs.BI(3)"). The project window's fields that travel in
// the project file are kept here too ("Main2.EventNameField"), so the window
// only shows them. Only declared names exist: every declared name starts at
// its type's empty value, and asking for an undeclared name is a
// programming error.
class Settings {
public:
    Settings();

    static QString indexed(const QString& name, int index);

    bool contains(const QString& key) const { return values_.contains(key); }
    SettingType typeOf(const QString& key) const;

    QString text(const QString& key) const;
    bool flag(const QString& key) const;
    qint32 integer(const QString& key) const;
    QString text(const QString& name, int index) const { return text(indexed(name, index)); }
    bool flag(const QString& name, int index) const { return flag(indexed(name, index)); }

    void setText(const QString& key, const QString& value);
    void setFlag(const QString& key, bool value);
    void setInteger(const QString& key, qint32 value);
    void setText(const QString& name, int index, const QString& value) {
        setText(indexed(name, index), value);
    }
    void setFlag(const QString& name, int index, bool value) {
        setFlag(indexed(name, index), value);
    }

    // The value as the project file writes it: "true"/"false", decimal, or the text.
    QString encoded(const QString& key) const;
    // Stores a value given as the project file writes it, decoded by the
    // property's type ("true" in any case, the leading number, the text).
    void setEncoded(const QString& key, const QString& value);

    // Pictures loaded from paths that settings name (the custom logo, the
    // watermark overlay). They are not written to the project file.
    QImage picture(const QString& key) const { return pictures_.value(key); }
    void setPicture(const QString& key, const QImage& picture) { pictures_.insert(key, picture); }

    bool operator==(const Settings& other) const { return values_ == other.values_; }

private:
    using Value = std::variant<QString, bool, qint32>;
    const Value& value(const QString& key, SettingType expected) const;
    Value& slot(const QString& key, SettingType expected);

    QHash<QString, Value> values_;
    QHash<QString, QImage> pictures_;
};

// Decoding rules shared by every settings reader.
namespace SettingsCodec {
// The number the text begins with (an optional sign, then digits), kept
// within the 32-bit range; 0 when it begins with no number.
qint32 decodeInteger(const QString& text);
} // namespace SettingsCodec

} // namespace merxly
