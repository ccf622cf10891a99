#pragma once

#include "model/product_arrays.h"

#include <QString>
#include <array>

namespace merxly::model::editor {

// The common options every product may take, one per entry of their table
// (keys::shoppingcart::fOptionField; option_rows.cpp checks the two agree,
// so that the editor's headers need not take the money settings).
inline constexpr int kCommonOptionCount = 30;
inline constexpr int kIndividualOptionCount = 6;
// Closes each of the six fields of an individual-option text.
inline constexpr QLatin1StringView kIndividualFieldEnd("``");

using CommonFlags = std::array<bool, kCommonOptionCount>;
using IndividualFlags = std::array<bool, kIndividualOptionCount>;
using IndividualFields = std::array<QString, kIndividualOptionCount>;

// What the option pages show of one product: the common options it takes
// and its six individual options.
struct ProductOptions {
    CommonFlags common{};
    IndividualFlags individualOn{};
    IndividualFields names, costs, ships;

    bool operator==(const ProductOptions&) const = default;
};

// Reading option flags: a missing character is off; any character other
// than "0" turns a common option on, only "1" an individual one.
bool commonOptionOn(const QString& flags, int option);
bool individualOptionOn(const QString& flags, int option);

// 36 characters: the 30 common options, then the 6 individual ones.
QString encodeOptionFlags(const CommonFlags& common, const IndividualFlags& individual);
// The 30 common options only.
QString encodeCommonFlags(const CommonFlags& common);
// The flags with their common part replaced and whatever followed it kept.
QString replaceCommonFlags(const QString& flags, const CommonFlags& common);

// Field `option` (0 to 5) of an individual-option text: the text between
// the option-th and the next "``", to the end when none follows; empty when
// the text has fewer fields.
QString individualField(const QString& text, int option);
// Six fields, each followed by "``".
QString joinIndividualFields(const IndividualFields& fields);

// The options of a product as the option pages show them: an empty
// individual cost or shipping cost shows as "0".
ProductOptions optionsOf(const Product& product);

// The number a text begins with (blanks skipped), 0 when it begins with none.
double leadingNumber(const QString& text);
// A cost text has a cost when its number is above 0 or it is exactly "0":
// "", ".", "00" and "0.00" have none.
bool hasCost(const QString& text);

} // namespace merxly::model::editor
