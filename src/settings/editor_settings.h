#pragma once

#include "settings/settings_element.h"

#include <QString>
#include <vector>

namespace merxly {

// The common options every product may take: a table of this many rows.
inline constexpr int kCommonOptionCount = 30;

// Names of the settings the product editor reads and writes.
namespace EditorKeys {
// The category in hand: its name, description and image folder (" - " for a
// category whose products are added by hand). Not saved with the project.
inline const QString NewRollName = QStringLiteral("prefs.NewRollName");
inline const QString NewRollDesc = QStringLiteral("prefs.NewRollDesc");
inline const QString NewRollPath = QStringLiteral("prefs.NewRollPath");
// Whether a product made from an image file gets its name as short
// (fileBox) and long (filebox1) description. Not saved.
inline const QString fileBox = QStringLiteral("prefs.fileBox");
inline const QString filebox1 = QStringLiteral("prefs.filebox1");
// Products per order page, as text.
inline const QString spanpop = QStringLiteral("prefs.spanpop");
// The number of the site's first cart item.
inline const QString StartNUmber = QStringLiteral("prefs.StartNUmber");
// Each item carries its own shipping cost.
inline const QString indship = QStringLiteral("prefs.indship");
// The thumbnail height in pixels, as text: the preview's target height.
inline const QString ThumbField = QStringLiteral("prefs.ThumbField");
// The folder last chosen in the add-product window (run-time only), and
// the default folder for choosing images.
inline const QString LastFolderHolder = QStringLiteral("prefs.LastFolderHolder");
inline const QString defaultInFolder = QStringLiteral("prefs.defaultInFolder");
// Text handed to the tag-insert editor and back. Not saved.
inline const QString tmpEditText = QStringLiteral("shoppingcart.tmpEditText");
// The 30 common options shared by all products: name, cost, shipping cost.
inline const QString fOptionField = QStringLiteral("shoppingcart.fOptionField");
inline const QString fCostField = QStringLiteral("shoppingcart.fCostField");
inline const QString fshipField = QStringLiteral("shoppingcart.fshipField");
} // namespace EditorKeys

// The settings above, declared with their types. Those that the settings
// section also carries are declared there with the same type.
const std::vector<PropertyDecl>& editorProperties();

} // namespace merxly
