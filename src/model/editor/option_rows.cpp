/*
 * Translates between the strings a product keeps its options in and the arrays the option pages
 * work with. Both string forms are positional: a flag is known by its character index and a text
 * field by the number of separators before it, so order and counts are part of the format.
 * optionsOf is the reading direction and the encode and join functions are the writing one. The
 * lenient number reading at the end decides whether a cost text counts as a cost.
 */
#include "model/editor/option_rows.h"

#include "settings/keys/money/sales.h"

namespace merxly::model::editor {

// The common count is also the offset of the first individual flag, so changing it moves where
// those flags are read in strings already written.
static_assert(kCommonOptionCount == keys::shoppingcart::fOptionField.count());

bool commonOptionOn(const QString& flags, int option) {
    return option >= 0 && option < flags.size() && flags.at(option) != u'0';
}

bool individualOptionOn(const QString& flags, int option) {
    // Individual option 0 sits at index 30 and option 5 at index 35. The test below is on option
    // itself, since -1 would otherwise land on the last common flag.
    const int position = kCommonOptionCount + option;
    return option >= 0 && position < flags.size() && flags.at(position) == u'1';
}

QString encodeCommonFlags(const CommonFlags& common) {
    QString flags;
    flags.reserve(kCommonOptionCount + kIndividualOptionCount);
    for (bool on : common)
        flags.append(on ? u'1' : u'0');
    return flags;
}

QString encodeOptionFlags(const CommonFlags& common, const IndividualFlags& individual) {
    QString flags = encodeCommonFlags(common);
    for (bool on : individual)
        flags.append(on ? u'1' : u'0');
    return flags;
}

QString replaceCommonFlags(const QString& flags, const CommonFlags& common) {
    // Flags shorter than 30 characters have nothing to keep, so the result is then just the 30
    // common ones.
    return encodeCommonFlags(common) + flags.mid(kCommonOptionCount);
}

QString individualField(const QString& text, int option) {
    if (option < 0)
        return {};
    // "a``b``" splits into "a", "b" and an empty last part, so option 1 gives "b" and option 2 an
    // empty text.
    const QStringList fields = text.split(kIndividualFieldEnd);
    return option < fields.size() ? fields.at(option) : QString();
}

QString joinIndividualFields(const IndividualFields& fields) {
    QString text;
    // Nothing is escaped, so a field must not contain "``" itself or the fields after it would be
    // read one place late.
    for (const QString& field : fields)
        text += field + kIndividualFieldEnd;
    return text;
}

ProductOptions optionsOf(const Product& product) {
    ProductOptions options;
    for (int k = 0; k < kCommonOptionCount; ++k)
        options.common[k] = commonOptionOn(product.options, k);
    for (int k = 0; k < kIndividualOptionCount; ++k) {
        options.individualOn[k] = individualOptionOn(product.options, k);
        options.names[k] = individualField(product.individualText, k);
        options.costs[k] = individualField(product.individualCostText, k);
        options.ships[k] = individualField(product.individualShipText, k);
        // This also covers fields missing from the text. Names get no such filler and stay empty.
        if (options.costs[k].isEmpty())
            options.costs[k] = QStringLiteral("0");
        if (options.ships[k].isEmpty())
            options.ships[k] = QStringLiteral("0");
    }
    return options;
}

double leadingNumber(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'\t'))
        ++start;
    qsizetype end = start;
    const auto digitAt = [&](qsizetype i) { return i < text.size() && text.at(i).isDigit(); };
    if (end < text.size() && (text.at(end) == u'+' || text.at(end) == u'-'))
        ++end;
    bool anyDigit = false;
    while (digitAt(end)) {
        ++end;
        anyDigit = true;
    }
    if (end < text.size() && text.at(end) == u'.') {
        qsizetype after = end + 1;
        while (digitAt(after)) {
            ++after;
            anyDigit = true;
        }
        end = after;
    }
    if (!anyDigit)
        return 0;
    if (end < text.size() && (text.at(end) == u'e' || text.at(end) == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text.at(exponent) == u'+' || text.at(exponent) == u'-'))
            ++exponent;
        // An "e" belongs to the number only when digits follow: "1e3" is 1000, but "5em" is 5.
        if (digitAt(exponent)) {
            while (digitAt(exponent))
                ++exponent;
            end = exponent;
        }
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    // A number too large for a double, such as "1e999", fails to convert and also gives 0.
    return ok ? value : 0;
}

bool hasCost(const QString& text) {
    return text == QLatin1String("0") || leadingNumber(text) > 0;
}

} // namespace merxly::model::editor
