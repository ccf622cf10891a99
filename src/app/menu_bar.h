#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

namespace merxly::app {

// The application's one menu bar: File, Edit, Options, Merxly Labs and Help.
// Every menu and item carries its name as object name, so code finds an
// item by name and a choice is dispatched by the item's name. Shortcuts are
// application-wide: they work whichever window of the application is in
// front. The bar only builds the tree; the application object binds the
// items to its commands.
class Menu final : public QMenuBar {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);

    // The item of that name anywhere in the tree (a menu or submenu is
    // found as its menu action); nullptr when there is none.
    QAction* item(const QString& name) const;
    // The menu or submenu of that name; nullptr when there is none.
    QMenu* menu(const QString& name) const;

    QAction* OptionsDatabaseLoad() const { return item(QStringLiteral("OptionsDatabaseLoad")); }
    QAction* EditSelectAll() const { return item(QStringLiteral("EditSelectAll")); }
    QAction* FileRestoreDefaults() const { return item(QStringLiteral("FileRestoreDefaults")); }
    QAction* FileSaveasdefaults() const { return item(QStringLiteral("FileSaveasdefaults")); }
    QAction* FileOpenRecent() const { return item(QStringLiteral("FileOpenRecent")); }
    QAction* FileLoad() const { return item(QStringLiteral("FileLoad")); }
    QAction* FileSavedEderas() const { return item(QStringLiteral("FileSavedEderas")); }
    QAction* FileSave() const { return item(QStringLiteral("FileSave")); }

private:
    void buildFileMenu();
    void buildEditMenu();
    void buildOptionsMenu();
    void buildMerxlyLabsMenu();
    void buildHelpMenu();
};

} // namespace merxly::app
