#pragma once

#include "settings/settings.h"

#include <QString>
#include <concepts>
#include <optional>
#include <vector>

namespace merxly::settings {

// Of the catalogue (settings/catalogue.h), which only the readers of its
// rows include, so that a change to it does not rebuild every file that
// reads or writes an element.
struct CatalogueRow;
enum class ElementPart;

// How an element's value is written and read. Colours, list indexes and
// paths travel as unchecked text; they are kept apart because their users
// interpret them.
enum class Encoding { Boolean, Integer, Text, Colour, ListIndex, Path };

SettingType settingTypeOf(Encoding encoding);

// A further effect of reading an element, after its value has been stored.
using ReadEffect = void (*)(Settings& settings, const QString& value);

// Turns a value into the form that a copy going to the web may carry, for a
// text that holds a secret among other things.
using WebCopyFilter = QString (*)(const QString& value);

// One element of the settings section as it stands in the file.
struct ElementSpec {
    QString name;     // exactly as in the file: case, misspellings and blanks included
    QString property; // the settings key it carries; empty when it carries none
    Encoding encoding = Encoding::Text;
    // Stored (as file text, decoded by the encoding) when the element is empty.
    std::optional<QString> emptyValue;
    // An empty value is written as emptyValue, so that a file read and
    // written again is the same file.
    bool emptyWrittenAsRead = false;
    ReadEffect onRead = nullptr;
    bool written = true;  // the writer writes it
    bool readable = true; // the reader has a case for it
    bool secret = false;  // left empty in copies that go to the web
    // Applied to the written value in copies that go to the web.
    WebCopyFilter webCopy = nullptr;
    // Written with this text instead of the property's value.
    std::optional<QString> fixedText;
};

// Builds table rows with little noise:
//   element("text_name", keys::prefs::TextName).emptyIs("Name")
class ElementBuilder {
public:
    ElementBuilder(const QString& name, const QString& property, Encoding encoding);

    ElementBuilder& emptyIs(const QString& value);
    // With emptyIs: an empty value is written as the value it reads as.
    ElementBuilder& writtenAsRead();
    ElementBuilder& then(ReadEffect effect);
    ElementBuilder& writeOnly();
    ElementBuilder& readOnly();
    ElementBuilder& secret();
    ElementBuilder& secretInside(WebCopyFilter filter);
    ElementBuilder& alwaysWritten(const QString& text);

    operator ElementSpec() const { return spec_; }

private:
    ElementSpec spec_;
};

// An element carries a catalogued setting of the type its encoding stores.
template <typename K, typename T>
concept KeyOf = SettingKey<K> && std::same_as<typename K::Type, T>;

inline ElementBuilder booleanElement(const QString& name, const KeyOf<bool> auto& key) {
    return {name, key.name(), Encoding::Boolean};
}
inline ElementBuilder integerElement(const QString& name, const KeyOf<qint32> auto& key) {
    return {name, key.name(), Encoding::Integer};
}
inline ElementBuilder textElement(const QString& name, const KeyOf<QString> auto& key) {
    return {name, key.name(), Encoding::Text};
}
inline ElementBuilder colourElement(const QString& name, const KeyOf<QString> auto& key) {
    return {name, key.name(), Encoding::Colour};
}
inline ElementBuilder listIndexElement(const QString& name, const KeyOf<QString> auto& key) {
    return {name, key.name(), Encoding::ListIndex};
}
inline ElementBuilder pathElement(const QString& name, const KeyOf<QString> auto& key) {
    return {name, key.name(), Encoding::Path};
}
// An element that carries no setting.
inline ElementBuilder unboundElement(const QString& name) {
    return {name, QString(), Encoding::Text};
}

// The elements the catalogue's saved rows name in a part, by their places,
// each written as its setting's type (see settings/catalogue.h); of the
// given rows, or of the catalogue.
std::vector<ElementSpec> rowElements(const std::vector<CatalogueRow>& rows, ElementPart part);
std::vector<ElementSpec> rowElements(ElementPart part);

// A table of elements and the first readable row of each name, compared
// without regard to letter case.
class ElementTable {
public:
    explicit ElementTable(std::vector<ElementSpec> rows);

    const std::vector<ElementSpec>& rows() const { return rows_; }
    // The row whose case takes this name, or nullptr.
    const ElementSpec* reader(const QString& name) const;

    // Writes every written row, each element followed by a CR.
    QString write(const Settings& settings, bool blankSecrets) const;
    // Applies one element; false when no row's case takes the name.
    bool read(Settings& settings, const QString& name, const QString& value) const;

private:
    std::vector<ElementSpec> rows_;
    QHash<QString, qsizetype> readers_;
};

// A setting that no element carries, but that the program keeps with the
// others (run-time state, derived values, pictures' companions).
struct PropertyDecl {
    QString key;
    SettingType type = SettingType::Text;
};

} // namespace merxly::settings
