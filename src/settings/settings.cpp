/*
 * Keeps the setting values in one hash that gets its names from the registry when a Settings is
 * constructed; a name declared later is missing from it. The variant alternative stored under a
 * name is also the record of its type. value() and slot() compare it with the type asked for
 * before they hand out a reference, and encoded() and setEncoded() ask typeOf() first to choose
 * the conversion.
 */
#include "settings/settings.h"

#include "base/text_helpers.h"
#include "settings/settings_registry.h"

#include <QtGlobal>
#include <limits>

namespace merxly::settings {
namespace {

// The case numbers follow the order of the alternatives in Settings::Value: QString is 0, bool 1,
// qint32 2. Reordering the variant means changing them too.
SettingType typeOfValue(const auto& value) {
    switch (value.index()) {
    case 1:
        return SettingType::Boolean;
    case 2:
        return SettingType::Integer;
    default:
        return SettingType::Text;
    }
}

} // namespace

Settings::Settings() {
    for (const PropertyDecl& property : SettingsRegistry::instance().properties()) {
        switch (property.type) {
        case SettingType::Text:
            values_.insert(property.key, QString());
            break;
        case SettingType::Boolean:
            values_.insert(property.key, false);
            break;
        case SettingType::Integer:
            values_.insert(property.key, qint32(0));
            break;
        }
    }
}

SettingType Settings::typeOf(const QString& key) const {
    const auto found = values_.constFind(key);
    // Checked in debug builds only; otherwise an undeclared name passes as Text, and encoded() or
    // setEncoded() then ends the program in value() or slot().
    Q_ASSERT_X(found != values_.constEnd(), "Settings", qPrintable("undeclared setting " + key));
    return found == values_.constEnd() ? SettingType::Text : typeOfValue(*found);
}

const Settings::Value& Settings::value(const QString& key, SettingType expected) const {
    const auto found = values_.constFind(key);
    if (found == values_.constEnd() || typeOfValue(*found) != expected)
        qFatal("Settings: %s is not a declared setting of the asked type", qPrintable(key));
    return *found;
}

// find() on the non-const hash detaches it from copies sharing its data, so a write through the
// reference changes this object alone. The caller must assign the expected type, or the setting's
// type would change with the value.
Settings::Value& Settings::slot(const QString& key, SettingType expected) {
    const auto found = values_.find(key);
    if (found == values_.end() || typeOfValue(*found) != expected)
        qFatal("Settings: %s is not a declared setting of the asked type", qPrintable(key));
    return *found;
}

QString Settings::encoded(const QString& key) const {
    switch (typeOf(key)) {
    case SettingType::Boolean:
        return std::get<bool>(value(key, SettingType::Boolean)) ? QStringLiteral("true")
                                                                : QStringLiteral("false");
    case SettingType::Integer:
        return QString::number(std::get<qint32>(value(key, SettingType::Integer)));
    case SettingType::Text:
        break;
    }
    return std::get<QString>(value(key, SettingType::Text));
}

void Settings::setEncoded(const QString& key, const QString& value) {
    switch (typeOf(key)) {
    case SettingType::Boolean:
        slot(key, SettingType::Boolean) = base::StringtoBool(value);
        return;
    case SettingType::Integer:
        slot(key, SettingType::Integer) = decodeInteger(value);
        return;
    case SettingType::Text:
        slot(key, SettingType::Text) = value;
        return;
    }
}

// Blanks are not skipped: "12px" gives 12, while " 5" and "-" give 0.
qint32 decodeInteger(const QString& text) {
    qsizetype position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == u'-' || text[position] == u'+')) {
        negative = text[position] == u'-';
        ++position;
    }
    qint64 number = 0;
    bool anyDigit = false;
    // 2147483648, one above the largest qint32, so that "-2147483648" still decodes exactly; a
    // positive number is cut to 2147483647 at the end.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; position < text.size() && text[position] >= u'0' && text[position] <= u'9'; ++position) {
        anyDigit = true;
        // Capping at each digit keeps the product within 64 bits however long the text is.
        number = std::min(limit, number * 10 + (text[position].unicode() - u'0'));
    }
    if (!anyDigit)
        return 0;
    if (negative)
        return qint32(std::max(-number, qint64(std::numeric_limits<qint32>::min())));
    return qint32(std::min(number, qint64(std::numeric_limits<qint32>::max())));
}

} // namespace merxly::settings
