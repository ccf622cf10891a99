/*
 * Builds the toolbar from a fixed table, one pass in table order, which is also the order on
 * screen. A row with a picture becomes an action with a button, and a row without one becomes a
 * stretching blank widget. Each action's trigger is passed on as itemClicked with the row's name,
 * so a changed name in the table changes what the signal's receivers get.
 */
#include "app/toolbar.h"

#include "app/toolbar_icons.h"

#include <QAction>

namespace merxly::app {
namespace {

struct ToolItem {
    const char* name;
    const char* caption;
    const char* helpTag;
    // Empty for the spacers.
    const char* picture;
};

constexpr ToolItem toolItems[] = {
    {"ToolItemNew", "New", "Create a new dEder", "Barpage"},
    {"ToolItemSave", "Save", "Save your dEder settings", "Barsave"},
    {"ToolItemLoad", "Load", "Load a dEder", "Barfolder1"},
    {"ToolItemOptions", "HTML Options", "Open HTML and cart options", "Baradvanced"},
    {"ToolItemJavascript", "Javascript", "Load Javascript", "BARjs"},
    {"ToolItemShipping", "Shipping", "Load Shipping", "MISCmail"},
    {"ToolItem6", "Untitled", "", ""},
    {"ToolItem1", "Untitled", "", ""},
    {"ToolItem2", "Untitled", "", ""},
    {"ToolItemHelp", "Help", "Open Help", "Barhelp"},
};

} // namespace

ToolbarMP::ToolbarMP(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));

    for (const ToolItem& item : toolItems) {
        const QString name = QLatin1String(item.name);
        // An empty picture alone marks a spacer; the caption plays no part in the choice.
        if (*item.picture == '\0') {
            // The spacers share out the free width, so Help stands at the
            // far end.
            auto* spacer = new QWidget(this);
            spacer->setObjectName(name);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            spacer->setAccessibleName(QLatin1String(item.caption));
            addWidget(spacer);
            continue;
        }
        QAction* action =
            addAction(toolbarIcon(QLatin1String(item.picture)), QLatin1String(item.caption));
        action->setObjectName(name);
        action->setToolTip(QLatin1String(item.helpTag));
        action->setEnabled(true);
        // The button exists only once addAction has run, so this has to come after it.
        widgetForAction(action)->setObjectName(name);
        // The name is captured by value because the loop's string is gone when a click arrives.
        connect(action, &QAction::triggered, this, [this, name] { Q_EMIT itemClicked(name); });
    }
}

} // namespace merxly::app
