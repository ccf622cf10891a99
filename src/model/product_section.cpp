/*
 * Builds the product section of the project file from the categories and searches the same values
 * for tags that would break it. Both jobs walk the categories in list order, skip null pointers
 * and use one table of product fields, so the search covers the product values that get written.
 * CreateSaveProductXML does not run the search itself: a caller that stores the text has to ask
 * firstBreakingValue first. The categories are read and left unchanged.
 */
#include "model/product_section.h"

#include "base/xml_element.h"

#include <QRegularExpression>

using merxly::base::kCr;
using merxly::base::XMLCreateName;
using merxly::settings::Secrets;

namespace merxly::model {
namespace {

// A category keeps its products as parallel lists, and some may be shorter than the name list. An
// index past the end gives an empty text; a negative index is not caught.
QString entryOrEmpty(const QStringList& list, qsizetype index) {
    return index < list.size() ? list.at(index) : QString();
}

// The product line's elements in file order: suffix and the list it comes from.
struct ProductField {
    const char* suffix;
    // A pointer to member, so that one loop can fetch this list from whichever category it is
    // working on.
    QStringList Roll::*list;
    const char* label; // as the product editor names it
};

// The order here is the order of the elements in a product line. A suffix is put behind the
// product's number: "SDesc" for the third product gives Img2_SDesc.
constexpr ProductField kProductFields[] = {
    {"Name", &Roll::Rollcontents, "Name"},
    {"SDesc", &Roll::RollSDesc, "Short Description"},
    {"Desc", &Roll::Rolldesc, "Description"},
    {"Options", &Roll::Rolloptions, "Options"},
    {"Path", &Roll::Rollpaths, "Picture Path"},
    {"Rotation", &Roll::RollRotation, "Rotation"},
    {"individualText", &Roll::RollindividualText, "Own Options"},
    {"individualCostText", &Roll::RollIndividualCostText, "Own Option Costs"},
    {"individualshipText", &Roll::RollindividualShipText, "Own Option Shipping"},
};

// The category's own fields that are text of the merchant's.
struct CategoryField {
    QString Roll::*value;
    const char* label;
};

// The start number is left out because it is written from a number and so cannot hold a tag.
constexpr CategoryField kCategoryFields[] = {
    {&Roll::RollMainName, "Category Name"},    {&Roll::RollMainDesc, "Category Description"},
    {&Roll::RollMainpath, "Category Picture"}, {&Roll::RollLock, "Lock"},
    {&Roll::RollTemplate, "Template"},         {&Roll::RollPassword, "Password"},
};

void appendElement(QString& text, const QString& name, const QString& value) {
    text += XMLCreateName(name, value);
    text += u' ';
}

} // namespace

// The match is case-sensitive and needs the closing bracket: "<Roll2>" and "</Img3_Desc>" are
// found, "<roll2>" and "<Roll2 >" are not. "<Img3>" is not found either, since a product element
// has a suffix.
QString projectFileTagIn(const QString& value) {
    // The settings section starts at "<outfield>"; the product section's
    // elements are "Roll<n>…" and "Img<n>_…", opening or closing.
    static const QRegularExpression tag(
        QStringLiteral("</?(?:outfield|Roll[0-9]+(?:_[A-Za-z]*)?|Img[0-9]+_[A-Za-z]*)>"));
    // Spares values without a "<" the regular expression, which matters because every text of
    // every product comes through here.
    if (!value.contains(u'<'))
        return {};
    // Without a match captured() gives a null text, which callers test with isEmpty().
    return tag.match(value).captured();
}

std::optional<BreakingValue> breakingValueOf(const Product& product, const QString& category) {
    // The same fields, order and labels as kProductFields, whose member pointers fit Roll and not
    // Product. A field added to one has to be added to the other, or the editor and the save would
    // judge a product differently.
    const std::pair<const QString*, const char*> fields[] = {
        {&product.contents, "Name"},
        {&product.sdesc, "Short Description"},
        {&product.desc, "Description"},
        {&product.options, "Options"},
        {&product.paths, "Picture Path"},
        {&product.rotation, "Rotation"},
        {&product.individualText, "Own Options"},
        {&product.individualCostText, "Own Option Costs"},
        {&product.individualShipText, "Own Option Shipping"},
    };
    for (const auto& [value, label] : fields)
        if (const QString found = projectFileTagIn(*value); !found.isEmpty())
            return BreakingValue{category, product.contents, QLatin1String(label), found};
    return std::nullopt;
}

std::optional<BreakingValue> firstBreakingValue(const QList<std::shared_ptr<Roll>>& rolls) {
    for (const auto& pointer : rolls) {
        if (!pointer)
            continue;
        const Roll& roll = *pointer;
        // The category's own fields come before its products, as they do in the file.
        for (const CategoryField& field : kCategoryFields)
            if (const QString found = projectFileTagIn(roll.*field.value); !found.isEmpty())
                return BreakingValue{roll.RollMainName, {}, QLatin1String(field.label), found};
        // The name list decides how many products there are, here and in CreateSaveProductXML.
        // Entries of other lists beyond its length are neither searched nor written.
        for (qsizetype k = 0; k < roll.Rollcontents.size(); ++k) {
            for (const ProductField& field : kProductFields) {
                if (const QString found = projectFileTagIn(entryOrEmpty(roll.*field.list, k));
                    !found.isEmpty())
                    return BreakingValue{roll.RollMainName, roll.Rollcontents.at(k),
                                         QLatin1String(field.label), found};
            }
        }
    }
    return std::nullopt;
}

// With the category "Cups", the product "Mug" and the field "Description", the text begins:
// <refused>: the Description of the product "Mug" of the category "Cups" holds. An empty product
// leaves just the category as owner.
QString breakingValueMessage(const BreakingValue& value, const QString& refused) {
    QString owner = QStringLiteral("the category \"") + value.category + u'"';
    if (!value.product.isEmpty())
        owner = QStringLiteral("the product \"") + value.product + QStringLiteral("\" of ") + owner;
    return refused + QStringLiteral(": the ") + value.field + QStringLiteral(" of ") + owner +
           QStringLiteral(" holds \"") + value.tag +
           QStringLiteral("\", a tag of the project file itself, which would cut the project "
                          "short when it is read again. Change that text and try again.");
}

QString CreateSaveProductXML(const QList<std::shared_ptr<Roll>>& rolls, Secrets secrets) {
    QString text;
    // Categories are numbered without gaps: the reader stops at the first gap.
    int i = 0;
    for (const auto& pointer : rolls) {
        // A null entry is skipped without raising i: from A, null, B the categories written are
        // Roll0 and Roll1.
        if (!pointer)
            continue;
        const Roll& roll = *pointer;
        const QString roll_ = QStringLiteral("Roll") + QString::number(i);
        appendElement(text, roll_, QString::number(i));
        appendElement(text, roll_ + QStringLiteral("_name"), roll.RollMainName);
        appendElement(text, roll_ + QStringLiteral("_desc"), roll.RollMainDesc);
        appendElement(text, roll_ + QStringLiteral("_path"), roll.RollMainpath);
        appendElement(text, roll_ + QStringLiteral("_startnumber"),
                      QString::number(roll.RollStartNumber));
        appendElement(text, roll_ + QStringLiteral("_lock"), roll.RollLock);
        appendElement(text, roll_ + QStringLiteral("_template"), roll.RollTemplate);
        // Blank empties the value but still writes the element, so the header keeps its eight
        // elements.
        appendElement(text, roll_ + QStringLiteral("_password"),
                      secrets == Secrets::Blank ? QString() : roll.RollPassword);

        for (qsizetype k = 0; k < roll.Rollcontents.size(); ++k) {
            // Product numbers start again at 0 in each category, so Img0_Name appears once per
            // category that has products. What ties a product to its category is its place after
            // that category's header.
            const QString img_ = QStringLiteral("Img") + QString::number(k) + u'_';
            for (const ProductField& field : kProductFields)
                appendElement(text, img_ + QLatin1String(field.suffix),
                              entryOrEmpty(roll.*field.list, k));
            text += kCr;
        }
        ++i;
    }
    return text;
}

} // namespace merxly::model
