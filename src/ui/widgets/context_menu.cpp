/*
 * Builds a new QMenu from the items at each opening, runs it modally and maps the chosen action
 * back to its item's index. That index is stored in selectedItem, which picks the action under the
 * point next time.
 */
#include "ui/widgets/context_menu.h"

#include "ui/widgets/layout_font.h"

#include <QMenu>
#include <vector>

namespace merxly::ui::widgets {
namespace {

// Menu texts are literal: "&" marks no shortcut and a tab starts no
// shortcut column.
QString literalMenuText(QString text) {
    if (text.isEmpty())
        return QStringLiteral(" ");
    // Qt shows a doubled ampersand as a single one.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

} // namespace

HCMenu* HCMenu::open(int x, int y) {
    QMenu menu;
    menu.setObjectName(QStringLiteral("HCMenu"));
    menu.setTitle(title);
    if (fontSize > 0)
        menu.setFont(ui::widgets::layoutFont(QStringLiteral("System"), fontSize));

    std::vector<QAction*> actions;
    actions.reserve(items.size());
    for (const ConItem& item : items) {
        QAction* action = menu.addAction(literalMenuText(item.text));
        action->setEnabled(item.enabled);
        actions.push_back(action);
    }

    QPoint point(x, y);
    // Measured after the font and entries are set, since both affect it: a 120 by 80 menu at (500,
    // 300) with placement 3 gets the point (380, 220).
    const QSize size = menu.sizeHint();
    if (mousePlacement == 1 || mousePlacement == 3)
        point.rx() -= size.width();
    if (mousePlacement == 2 || mousePlacement == 3)
        point.ry() -= size.height();

    // An index past the end of a shortened list leaves this null, and the menu opens at the plain
    // point.
    QAction* under = nullptr;
    if (selectedItem >= 0 && selectedItem < static_cast<int>(actions.size()))
        under = actions[static_cast<size_t>(selectedItem)];

    QAction* chosen = menu.exec(point, under);
    for (size_t i = 0; i < actions.size(); ++i) {
        if (chosen != nullptr && actions[i] == chosen && items[static_cast<int>(i)].enabled) {
            selectedItem = static_cast<int>(i);
            return this;
        }
    }
    return nullptr;
}

} // namespace merxly::ui::widgets
