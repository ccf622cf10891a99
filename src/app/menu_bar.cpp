/*
 * Builds the menu bar from constant tables, one table row per item or separator. The constructor
 * adds the menus from left to right, and a shared helper turns rows into named actions with their
 * shortcuts and platform roles. No action is connected to a command here: other code finds actions
 * and menus by object name, so the names in the tables act as keys while the captions are only
 * what the user sees. Menus and actions are owned through Qt's parent chain, which also makes the
 * lookups work.
 */
#include "app/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <span>

namespace merxly::app {
namespace {

// Quit and About are set apart from ordinary items only for the menu role they receive; a
// separator also takes a different path when it is created.
enum class Kind { Ordinary, Separator, Quit, About };

struct ItemSpec {
    const char* name;
    const char* caption;
    // Qt's portable form; empty for none.
    const char* shortcut;
    // Rows that leave this out are ordinary items, so only the Quit and About rows and separator()
    // name a kind.
    Kind kind = Kind::Ordinary;
};

// The caption "-" is never shown, because appendItems() calls addSeparator() for this kind and
// ignores the text.
constexpr ItemSpec separator(const char* name) {
    return {name, "-", "", Kind::Separator};
}

// Appends the items to the menu, top to bottom.
void appendItems(QMenu& menu, std::span<const ItemSpec> items) {
    for (const ItemSpec& entry : items) {
        QAction* action = entry.kind == Kind::Separator
                              ? menu.addSeparator()
                              : menu.addAction(QLatin1String(entry.caption));
        // Set before the separator check, so separators can be found by name as well.
        action->setObjectName(QLatin1String(entry.name));
        if (entry.kind == Kind::Separator)
            continue;
        // Reads the first character, so the pointer must not be null; a row without a shortcut has
        // to give an empty string.
        if (*entry.shortcut != '\0') {
            action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            // Lets the shortcut work from any window of the program, not just the one holding the
            // menu bar.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        // On macOS Qt moves items with the Quit and About roles into the application menu. NoRole
        // keeps the others where the table puts them, instead of letting Qt guess a role from the
        // caption.
        action->setMenuRole(entry.kind == Kind::Quit    ? QAction::QuitRole
                            : entry.kind == Kind::About ? QAction::AboutRole
                                                        : QAction::NoRole);
    }
}

// A menu of that name and caption, with its items.
QMenu* makeMenu(QWidget* parent, const char* name, const char* caption,
                std::span<const ItemSpec> items) {
    // The parent owns the menu, but the caller must still add it to a bar or menu for it to
    // appear.
    auto* menu = new QMenu(QLatin1String(caption), parent);
    menu->setObjectName(QLatin1String(name));
    // The title's action carries the same name as the menu, so item("UntitledMenu4") finds the
    // Edit title's action and menu("UntitledMenu4") the menu itself.
    menu->menuAction()->setObjectName(QLatin1String(name));
    appendItems(*menu, items);
    return menu;
}

} // namespace

Menu::Menu(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("Menu"));
    buildFileMenu();
    buildEditMenu();
    buildOptionsMenu();
    buildMerxlyLabsMenu();
    buildHelpMenu();
}

QAction* Menu::item(const QString& name) const {
    // The search goes down through submenus, so "OpenRecentClear" is found although it sits two
    // menus deep. An unknown name gives null. Names must stay unique across the whole bar, or one
    // item would hide another.
    return findChild<QAction*>(name);
}

QMenu* Menu::menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

void Menu::buildFileMenu() {
    // The File items are split into two tables because the Open Recent submenu has to be added
    // between Load and the separator that begins the second table.
    static constexpr ItemSpec head[] = {
        {"FileNew", "&New dEder file", "Ctrl+N"},
        {"FileSave", "&Save dEder file", "Ctrl+S"},
        {"FileSavedEderas", "Save dEder &as...", ""},
        {"FileLoad", "&Load dEder file ...", "Ctrl+L"},
    };
    static constexpr ItemSpec tail[] = {
        separator("UntitledMenu8"),
        {"FileSaveasdefaults", "Save as &default dEder", ""},
        {"FileRestoreDefaults", "&Restore Factory Defaults", ""},
        {"FileTestMails", "Open &Test Mails Folder", ""},
        separator("UntitledMenu7"),
        {"FileQuit", "&Quit", "Ctrl+Q", Kind::Quit},
    };
    static constexpr ItemSpec openRecent[] = {
        separator("UntitledMenu9"),
        {"OpenRecentClear", "&Clear", ""},
    };
    QMenu* file = makeMenu(this, "UntitledMenu6", "&File", head);
    addMenu(file);
    file->addMenu(makeMenu(file, "FileOpenRecent", "&Open Recent", openRecent));
    appendItems(*file, tail);
}

void Menu::buildEditMenu() {
    // The letter after each ampersand is the keyboard mnemonic; Clear uses L because Copy already
    // takes C.
    static constexpr ItemSpec items[] = {
        {"EditUndo", "&Undo", "Ctrl+Z"},
        separator("UntitledMenu5"),
        {"EditCut", "Cu&t", "Ctrl+X"},
        {"EditCopy", "&Copy", "Ctrl+C"},
        {"EditPaste", "&Paste", "Ctrl+V"},
        {"EditClear", "C&lear", ""},
        {"EditSelectAll", "Select &All", "Ctrl+A"},
    };
    addMenu(makeMenu(this, "UntitledMenu4", "&Edit", items));
}

void Menu::buildOptionsMenu() {
    // Name and caption can differ, as with "OptionsExportOptions", shown as "Shipping Options".
    // Changing a caption is harmless to lookups, while changing a name or its spelling breaks
    // them.
    static constexpr ItemSpec items[] = {
        {"OptionsDatabaseDump", "Database &Dump-Excel export", ""},
        {"OptionsDatabaseLoad", "Database Load-Excel &import", ""},
        {"OptionsEditHTMLCaptions", "Edit &HTML Captions", "Ctrl+6"},
        {"OptionsPagePoperties", "&Cart and HTML options", "Ctrl+7"},
        {"OptionsJavascriptOptions", "&Javascript Options", "Ctrl+8"},
        {"OptionsExportOptions", "&Shipping Options", "Ctrl+9"},
        {"OptionsTemplateWizard", "&Template Wizard", ""},
        {"OptionsLoadExampleSites", "Load &Example Sites", ""},
    };
    addMenu(makeMenu(this, "UntitledMenu3", "&Options", items));
}

void Menu::buildMerxlyLabsMenu() {
    static constexpr ItemSpec items[] = {
        {"MXPHome", "&Visit us Online", ""},
        {"MXPSupport", "&Online Support", ""},
        {"MXPDownloads", "&Updates and Downloads", ""},
    };
    addMenu(makeMenu(this, "MXP", "&Merxly Labs", items));
}

void Menu::buildHelpMenu() {
    static constexpr ItemSpec items[] = {
        {"HelpHelp", "&Help", "Ctrl+?"},
        {"HelpViewReadme", "Open &Readme", ""},
        {"HelpAssistant", "A&ssistant", ""},
        separator("UntitledMenu2"),
        {"HelpRequestnewfeature", "Request new &feature", ""},
        {"HelpSendComment", "Send &Comment", ""},
        {"HelpSendbugreport", "Send &bug report", ""},
        separator("UntitledMenu1"),
        {"HelpCheckforUpdates", "Check for &Updates", ""},
        {"AppleAbout", "&About Merxly Professional ...", "", Kind::About},
    };
    addMenu(makeMenu(this, "UntitledMenu0", "&Help", items));
}

} // namespace merxly::app
