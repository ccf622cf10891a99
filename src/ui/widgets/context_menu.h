#pragma once

#include <QList>
#include <QString>

namespace merxly::ui::widgets {

// One entry of an HCMenu.
struct ConItem {
    ConItem() = default;
    explicit ConItem(const QString& itemText) : text(itemText) {}

    // Shown literally; an empty text shows as a blank entry.
    QString text;
    // A disabled item is shown greyed and cannot be chosen.
    bool enabled = true;
};

// A pop-up menu that a caller fills with items and opens at a point; it
// remembers the item chosen last and opens with that item under the point.
class HCMenu {
public:
    HCMenu() : HCMenu(QStringLiteral("M")) {}
    explicit HCMenu(const QString& menuTitle) : title(menuTitle) {}

    // Shows the menu at a point in screen coordinates and waits until the
    // user chooses or dismisses it. Returns this menu, with selectedItem set
    // to the chosen item's index, when an enabled item was chosen; nullptr
    // otherwise, with selectedItem unchanged.
    HCMenu* open(int x, int y);

    QList<ConItem> items;
    QString title;
    // Pixel size of the menu's text; 0 keeps the desktop's menu font.
    int fontSize = 0;
    // Where the menu opens relative to the point: 0 at the point, 1 to its
    // left, 2 above it, 3 left of and above it; other values act as 0.
    int mousePlacement = 0;
    // Index of the item chosen last (0 before any choice).
    int selectedItem = 0;
};

} // namespace merxly::ui::widgets
