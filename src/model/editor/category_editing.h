#pragma once

#include "model/editor/option_rows.h"
#include "model/product_arrays.h"
#include "model/project.h"
#include "model/roll.h"

#include <QString>
#include <array>
#include <memory>

namespace merxly::model::editor {

// The name, cost and shipping cost of one common option.
struct CommonOptionTexts {
    QString name;
    QString cost;
    QString ship;
    bool operator==(const CommonOptionTexts&) const = default;
};
using CommonOptionTable = std::array<CommonOptionTexts, kCommonOptionCount>;

// The 30 common options as the settings hold them.
CommonOptionTable commonOptionsFrom(const settings::Settings& settings);

// The name, description and image folder of a category; the folder " - "
// stands for a category whose products are added by hand.
struct CategoryHeader {
    QString name;
    QString description;
    QString folder;
    bool operator==(const CategoryHeader&) const = default;
};
inline const QString kNoFolder = QStringLiteral(" - ");

// Makes a category the one in hand: its products go into the working
// arrays (emptied first), and its name, description and folder into the
// settings (prefs.NewRollName, NewRollDesc, NewRollPath). A category without
// individual-option texts gets empty ones.
CategoryHeader openCategory(settings::Settings& settings, const Roll& roll, ProductArrays& arrays);

// Makes a new category the one in hand; an empty folder counts as " - ".
// The arrays are emptied.
CategoryHeader openNewCategory(settings::Settings& settings, const QString& name,
                               const QString& description, const QString& folder,
                               ProductArrays& arrays);

// Everything "Save Category" writes, gathered before anything is written.
struct CategorySave {
    CategoryHeader header;
    ProductArrays products;
    CommonOptionTable commonOptions;
    QString spanpop;
    bool operator==(const CategorySave&) const = default;
};

struct SavedCategory {
    std::shared_ptr<Roll> roll;
    bool added = false; // a new row of the category list
};

// Writes the category in hand. `opened` is the category that was opened for
// editing, or null for a new one: the header and products go into that very
// category
// (kept at its place, its lock, template and password untouched), and a new
// category is always added at the end, whatever names the others have. The
// category's start number is prefs.StartNUmber + 1000 × its position. The
// whole new category is built first and then assigned, together with the
// products-per-page choice and the common options (costs and shipping costs
// without surrounding blanks).
SavedCategory saveCategory(Project& project, const std::shared_ptr<Roll>& opened,
                           const CategorySave& save);

// Ends the editing of the category in hand: the working arrays, its name and
// description are emptied; its folder stays.
void finishEditing(settings::Settings& settings, ProductArrays& arrays);

} // namespace merxly::model::editor
