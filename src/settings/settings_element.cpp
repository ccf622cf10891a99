/*
 * Turns catalogue rows and hand-built rows into element specs, and uses a table of them to write
 * settings out as text and to take elements back in. Writing walks the rows in their order;
 * reading finds the row through an index that the constructor builds once. Values are converted by
 * the type Settings holds for the property, not by the row's encoding, so the two must agree.
 */
#include "settings/settings_element.h"

#include "base/xml_element.h"
#include "settings/catalogue.h"

#include <algorithm>

using merxly::base::kCr;
using merxly::base::XMLCreateName;

namespace merxly::settings {

SettingType settingTypeOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Boolean:
        return SettingType::Boolean;
    case Encoding::Integer:
        return SettingType::Integer;
    default:
        return SettingType::Text;
    }
}

std::vector<ElementSpec> rowElements(const std::vector<CatalogueRow>& rows, ElementPart part) {
    // Pointers into the caller's rows, sorted in place of the rows themselves.
    std::vector<const CatalogueRow*> own;
    for (const CatalogueRow& row : rows) {
        if (row.part == part)
            own.push_back(&row);
    }
    // Stable, so rows with the same place keep the order they were given in.
    std::ranges::stable_sort(own, {}, &CatalogueRow::place);
    std::vector<ElementSpec> elements;
    for (const CatalogueRow* ownRow : own) {
        const CatalogueRow& row = *ownRow;
        const Encoding encoding = row.type == SettingType::Boolean   ? Encoding::Boolean
                                  : row.type == SettingType::Integer ? Encoding::Integer
                                                                     : Encoding::Text;
        // A table row with element "X" and count 3 gives X(0), X(1) and X(2), each bound to its
        // own entry; a plain row gives one element, even when its count is 0.
        for (int index = 0; index < std::max(row.count, 1); ++index) {
            const QString suffix = row.isTable() ? u'(' + QString::number(index) + u')' : QString();
            ElementBuilder element(row.element + suffix, row.entryName(index), encoding);
            if (row.secret)
                element.secret();
            elements.push_back(element);
        }
    }
    return elements;
}

std::vector<ElementSpec> rowElements(ElementPart part) {
    return rowElements(catalogue(), part);
}

ElementBuilder::ElementBuilder(const QString& name, const QString& property, Encoding encoding) {
    spec_.name = name;
    spec_.property = property;
    spec_.encoding = encoding;
}

// Changes reading only, until writtenAsRead() is added as well.
ElementBuilder& ElementBuilder::emptyIs(const QString& value) {
    spec_.emptyValue = value;
    return *this;
}

// Has no effect without emptyIs(), since write() needs both.
ElementBuilder& ElementBuilder::writtenAsRead() {
    spec_.emptyWrittenAsRead = true;
    return *this;
}

ElementBuilder& ElementBuilder::then(ReadEffect effect) {
    spec_.onRead = effect;
    return *this;
}

ElementBuilder& ElementBuilder::writeOnly() {
    spec_.readable = false;
    return *this;
}

ElementBuilder& ElementBuilder::readOnly() {
    spec_.written = false;
    return *this;
}

ElementBuilder& ElementBuilder::secret() {
    spec_.secret = true;
    return *this;
}

ElementBuilder& ElementBuilder::secretInside(WebCopyFilter filter) {
    spec_.webCopy = filter;
    return *this;
}

ElementBuilder& ElementBuilder::alwaysWritten(const QString& text) {
    spec_.fixedText = text;
    return *this;
}

// The index holds positions rather than pointers, so it stays right when the table is copied. A
// write-only row is left out and does not hide a later readable row of the same name.
ElementTable::ElementTable(std::vector<ElementSpec> rows) : rows_(std::move(rows)) {
    for (qsizetype i = 0; i < qsizetype(rows_.size()); ++i) {
        if (rows_[i].readable) {
            // The first case of a name wins; later ones are never reached.
            const QString key = rows_[i].name.toCaseFolded();
            if (!readers_.contains(key))
                readers_.insert(key, i);
        }
    }
}

const ElementSpec* ElementTable::reader(const QString& name) const {
    const auto found = readers_.constFind(name.toCaseFolded());
    return found == readers_.constEnd() ? nullptr : &rows_[*found];
}

QString ElementTable::write(const Settings& settings, bool blankSecrets) const {
    QString text;
    for (const ElementSpec& row : rows_) {
        if (!row.written)
            continue;
        QString value;
        // A fixed text comes before everything else, so neither the property nor the secret flag
        // is looked at.
        if (row.fixedText)
            value = *row.fixedText;
        else if (!(blankSecrets && row.secret) && !row.property.isEmpty())
            value = settings.encoded(row.property);
        if (value.isEmpty() && row.emptyWrittenAsRead && row.emptyValue)
            value = *row.emptyValue;
        // Runs last, so the filter sees the text that would otherwise be written, fixed or filled
        // in.
        if (blankSecrets && row.webCopy)
            value = row.webCopy(value);
        text += XMLCreateName(row.name, value) + kCr;
    }
    return text;
}

bool ElementTable::read(Settings& settings, const QString& name, const QString& value) const {
    const ElementSpec* row = reader(name);
    if (!row)
        return false;
    // With emptyIs("Name"), an empty element stores "Name".
    if (!row->property.isEmpty())
        settings.setEncoded(row->property,
                            value.isEmpty() && row->emptyValue ? *row->emptyValue : value);
    // Runs after the store, so the effect can read the new setting; it is handed the element's own
    // text, still empty where emptyValue was stored.
    if (row->onRead)
        row->onRead(settings, value);
    return true;
}

} // namespace merxly::settings
