#pragma once

#include "model/product_arrays.h"
#include "model/roll.h"
#include "settings/settings_section.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace merxly::model {

// The product section of the project file: per category, in list order, a
// header of eight elements followed by one line of nine elements per
// product. Every element is followed by a blank, every product line by a CR;
// the header has no line end of its own, so the first product line (or the
// next category's header) continues it.
//
// The categories are read directly: the working arrays are left alone, so a
// product editor that is open during a save keeps its rows. Entries missing
// from a category's shorter lists are written empty. With Secrets::Blank the
// category passwords are left empty (the copy that goes to the web).
QString CreateSaveProductXML(const QList<std::shared_ptr<Roll>>& rolls,
                             settings::Secrets secrets = settings::Secrets::Keep);

// The first of the project file's own tags the value holds ("<outfield>",
// "</Img3_Desc>", "<Roll2_name>"), or an empty text. Values are stored as
// they are: one such tag in a value ends its element early or starts
// another, and the file reads back with products lost.
QString projectFileTagIn(const QString& value);

// A value of the project that holds one of those tags.
struct BreakingValue {
    QString category; // the category's name
    QString product;  // the product's name; empty for a field of the category
    QString field;    // as the windows name it ("Description")
    QString tag;
};
// The first field of the product that holds one, in file order.
std::optional<BreakingValue> breakingValueOf(const Product& product, const QString& category);
// The first in list order, or nothing when every value can be stored.
std::optional<BreakingValue> firstBreakingValue(const QList<std::shared_ptr<Roll>>& rolls);
// What the merchant is told, after `refused` ("The project was not saved").
QString breakingValueMessage(const BreakingValue& value, const QString& refused);

} // namespace merxly::model
