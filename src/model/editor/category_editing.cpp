/*
 * Moves a category between the project's list, the working arrays and the settings. Opening
 * refills the arrays from the roll's parallel lists and puts the header into the settings. Saving
 * takes header, products and options from the gathered CategorySave, not from the arrays or header
 * keys, and reads only the base start number from the settings. It leaves the arrays and header
 * keys as they are; emptying them is the separate finishing step.
 */
#include "model/editor/category_editing.h"

#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/settings.h"

#include <algorithm>
#include <limits>

using merxly::settings::Settings;

namespace merxly::model::editor {
CommonOptionTable commonOptionsFrom(const Settings& settings) {
    CommonOptionTable table;
    for (int k = 0; k < kCommonOptionCount; ++k) {
        table[k] = {settings.get(keys::shoppingcart::fOptionField[k]),
                    settings.get(keys::shoppingcart::fCostField[k]),
                    settings.get(keys::shoppingcart::fshipField[k])};
    }
    return table;
}

namespace {

CategoryHeader makeInHand(Settings& settings, const CategoryHeader& header) {
    settings.set(keys::prefs::NewRollName, header.name);
    settings.set(keys::prefs::NewRollPath, header.folder);
    settings.set(keys::prefs::NewRollDesc, header.description);
    return header;
}

} // namespace

CategoryHeader openCategory(Settings& settings, const Roll& roll, ProductArrays& arrays) {
    // This one list decides for all three individual fields: when it is empty, cost and shipping
    // texts in the roll are not copied either.
    const bool hasIndividual = !roll.RollindividualText.isEmpty();
    // Rollcontents sets the number of products; a shorter parallel list gives empty texts for the
    // missing rows instead of an index past its end.
    const auto entry = [](const QStringList& list, qsizetype i) {
        return i < list.size() ? list.at(i) : QString();
    };
    arrays.ArrayReDim();
    for (qsizetype i = 0; i < roll.Rollcontents.size(); ++i) {
        Product product;
        product.contents = roll.Rollcontents.at(i);
        product.sdesc = entry(roll.RollSDesc, i);
        product.desc = entry(roll.Rolldesc, i);
        product.options = entry(roll.Rolloptions, i);
        product.paths = entry(roll.Rollpaths, i);
        product.rotation = entry(roll.RollRotation, i);
        if (hasIndividual) {
            product.individualText = entry(roll.RollindividualText, i);
            product.individualCostText = entry(roll.RollIndividualCostText, i);
            product.individualShipText = entry(roll.RollindividualShipText, i);
        }
        arrays.append(product);
    }
    return makeInHand(settings, {roll.RollMainName, roll.RollMainDesc, roll.RollMainpath});
}

CategoryHeader openNewCategory(Settings& settings, const QString& name, const QString& description,
                               const QString& folder, ProductArrays& arrays) {
    arrays.ArrayReDim();
    return makeInHand(settings, {name, description, folder.isEmpty() ? kNoFolder : folder});
}

SavedCategory saveCategory(Project& project, const std::shared_ptr<Roll>& opened,
                           const CategorySave& save) {
    Settings& settings = project.settings;
    // The list holds shared pointers, so the search goes by identity, and two categories with
    // equal names are never confused.
    const qsizetype found = opened ? project.RollList.indexOf(opened) : -1;
    // Counted from 0, and for a category not in the list it is the index the append below will
    // give it. With a base number of 500, the third category starts at 2500.
    const qsizetype position = found >= 0 ? found : project.RollList.size();

    // Starting from a copy keeps the fields that are not overwritten below.
    Roll written = opened ? *opened : Roll{};
    written.RollCreatedSinceChanges = false;
    save.products.copyInto(written);
    written.RollMainName = save.header.name;
    written.RollMainDesc = save.header.description;
    written.RollMainpath = save.header.folder;
    // A start number from the project file near the limit must not wrap
    // round to a negative one: the numbers stop at the highest instead.
    written.RollStartNumber = qint32(
        std::clamp<qint64>(qint64(settings.get(keys::prefs::StartNUmber)) + 1000 * qint64(position),
                           std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));

    settings.set(keys::prefs::spanpop, save.spanpop);
    for (int k = 0; k < kCommonOptionCount; ++k) {
        const CommonOptionTexts& option = save.commonOptions[k];
        settings.set(keys::shoppingcart::fOptionField[k], option.name);
        settings.set(keys::shoppingcart::fCostField[k], option.cost.trimmed());
        settings.set(keys::shoppingcart::fshipField[k], option.ship.trimmed());
    }

    SavedCategory saved;
    // Assigning through the opened pointer changes the object itself, so the list and other
    // holders see the new contents.
    saved.roll = opened ? opened : std::make_shared<Roll>();
    *saved.roll = std::move(written);
    // An opened category that is no longer in the list also lands here and is appended again as
    // the same object.
    if (found < 0) {
        project.RollList.append(saved.roll);
        saved.added = true;
    }
    return saved;
}

void finishEditing(Settings& settings, ProductArrays& arrays) {
    settings.set(keys::prefs::NewRollName, QString());
    settings.set(keys::prefs::NewRollDesc, QString());
    arrays.ArrayReDim();
}

} // namespace merxly::model::editor
