/*
 * Compares a freshly built menu bar with a literal table of menus, item names, captions and
 * shortcuts, then checks that names and access keys do not collide. Each test constructs its own
 * Menu, so the constant table is the one thing defined outside them, and only the item-by-item
 * test walks it. Lookup by name, the accessors and the child objects Qt holds are played against
 * each other, so an item has to be the same action whichever way it is reached. The access key
 * test also fills Open Recent, because its entries exist only while a list of files stands behind
 * them.
 */
#include "app/menu_bar.h"
#include "app/open_recent_menu.h"
#include "model/recent_items.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace merxly::app {
namespace {

// A caption of "-" marks a separator; such a row has its name and position checked but no text or
// shortcut.
struct Entry {
    const char* name;
    const char* caption;
    // Qt's form of the shortcut ("Cmd" is Ctrl); empty for none.
    const char* shortcut;
};

// The name has to resolve both as a menu and as an item, which is why Open Recent appears twice:
// as a row of File and as a menu with rows of its own.
struct MenuRows {
    const char* name;
    const char* caption;
    std::vector<Entry> items;
};

// The menu bar, menu by menu and item by item, top to bottom.
const std::vector<MenuRows> menus = {
    {"UntitledMenu6",
     "&File",
     {{"FileNew", "&New dEder file", "Ctrl+N"},
      {"FileSave", "&Save dEder file", "Ctrl+S"},
      {"FileSavedEderas", "Save dEder &as...", ""},
      {"FileLoad", "&Load dEder file ...", "Ctrl+L"},
      {"FileOpenRecent", "&Open Recent", ""},
      {"UntitledMenu8", "-", ""},
      {"FileSaveasdefaults", "Save as &default dEder", ""},
      {"FileRestoreDefaults", "&Restore Factory Defaults", ""},
      {"FileTestMails", "Open &Test Mails Folder", ""},
      {"UntitledMenu7", "-", ""},
      {"FileQuit", "&Quit", "Ctrl+Q"}}},
    {"FileOpenRecent",
     "&Open Recent",
     {{"UntitledMenu9", "-", ""}, {"OpenRecentClear", "&Clear", ""}}},
    {"UntitledMenu4",
     "&Edit",
     {{"EditUndo", "&Undo", "Ctrl+Z"},
      {"UntitledMenu5", "-", ""},
      {"EditCut", "Cu&t", "Ctrl+X"},
      {"EditCopy", "&Copy", "Ctrl+C"},
      {"EditPaste", "&Paste", "Ctrl+V"},
      {"EditClear", "C&lear", ""},
      {"EditSelectAll", "Select &All", "Ctrl+A"}}},
    {"UntitledMenu3",
     "&Options",
     {{"OptionsDatabaseDump", "Database &Dump-Excel export", ""},
      {"OptionsDatabaseLoad", "Database Load-Excel &import", ""},
      {"OptionsEditHTMLCaptions", "Edit &HTML Captions", "Ctrl+6"},
      {"OptionsPagePoperties", "&Cart and HTML options", "Ctrl+7"},
      {"OptionsJavascriptOptions", "&Javascript Options", "Ctrl+8"},
      {"OptionsExportOptions", "&Shipping Options", "Ctrl+9"},
      {"OptionsTemplateWizard", "&Template Wizard", ""},
      {"OptionsLoadExampleSites", "Load &Example Sites", ""}}},
    {"MXP",
     "&Merxly Labs",
     {{"MXPHome", "&Visit us Online", ""},
      {"MXPSupport", "&Online Support", ""},
      {"MXPDownloads", "&Updates and Downloads", ""}}},
    {"UntitledMenu0",
     "&Help",
     {{"HelpHelp", "&Help", "Ctrl+?"},
      {"HelpViewReadme", "Open &Readme", ""},
      {"HelpAssistant", "A&ssistant", ""},
      {"UntitledMenu2", "-", ""},
      {"HelpRequestnewfeature", "Request new &feature", ""},
      {"HelpSendComment", "Send &Comment", ""},
      {"HelpSendbugreport", "Send &bug report", ""},
      {"UntitledMenu1", "-", ""},
      {"HelpCheckforUpdates", "Check for &Updates", ""},
      {"AppleAbout", "&About Merxly Professional ...", ""}}},
};

TEST(MenuTest, TheBarHoldsItsFiveMenusInOrder) {
    Menu bar;
    QStringList shown;
    for (QAction* action : bar.actions()) {
        ASSERT_NE(action->menu(), nullptr);
        shown.append(action->objectName() + '=' + action->text());
    }
    // One comparison of joined strings such as "MXP=&Merxly Labs" covers number, order, names and
    // captions together. Open Recent must not show up here, since it hangs below File.
    EXPECT_EQ(shown,
              (QStringList{"UntitledMenu6=&File", "UntitledMenu4=&Edit", "UntitledMenu3=&Options",
                           "MXP=&Merxly Labs", "UntitledMenu0=&Help"}));
}

TEST(MenuTest, EveryItemHasItsNameCaptionAndShortcutInOrder) {
    Menu bar;
    for (const MenuRows& rows : menus) {
        SCOPED_TRACE(rows.name);
        QMenu* menu = bar.menu(rows.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), rows.caption);
        // Looking up a menu's name as an item must give the action that opens it, not a second
        // object.
        EXPECT_EQ(bar.item(rows.name), menu->menuAction());
        const QList<QAction*> actions = menu->actions();
        // The sizes must agree before the loop indexes the actions by table row; a shorter menu
        // would be read past its end, and a longer one would hide an unlisted item.
        ASSERT_EQ(actions.size(), qsizetype(rows.items.size()));
        for (size_t i = 0; i < rows.items.size(); ++i) {
            const Entry& entry = rows.items[i];
            QAction* action = actions[qsizetype(i)];
            SCOPED_TRACE(entry.name);
            EXPECT_EQ(action->objectName(), entry.name);
            EXPECT_EQ(bar.item(entry.name), action);
            if (QLatin1String(entry.caption) == QLatin1String("-")) {
                EXPECT_TRUE(action->isSeparator());
                continue;
            }
            EXPECT_FALSE(action->isSeparator());
            EXPECT_EQ(action->text(), entry.caption);
            // An empty string makes an empty key sequence, so a row without a shortcut also proves
            // that the item has none.
            EXPECT_EQ(action->shortcut(), QKeySequence(QLatin1String(entry.shortcut)));
            // A shortcut works whichever window of the application is in front.
            if (*entry.shortcut != '\0') {
                EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut);
            }
        }
    }
}

TEST(MenuTest, NamesAreUniqueWithoutRegardToCaseAndTheAccessorsFindTheirItems) {
    Menu bar;
    QSet<QString> seen;
    // The search is recursive, so it covers the items inside every menu as well as the bar's own.
    // Names are compared in lower case: "FileNew" and "filenew" would count as a clash.
    for (const QAction* action : bar.findChildren<QAction*>()) {
        if (action->objectName().isEmpty())
            continue;
        // A menu's action and the menu share the menu's name.
        if (action->menu() != nullptr) {
            EXPECT_EQ(action->menu()->objectName(), action->objectName());
        }
        EXPECT_FALSE(seen.contains(action->objectName().toLower()))
            << action->objectName().toStdString();
        seen.insert(action->objectName().toLower());
    }
    EXPECT_EQ(bar.OptionsDatabaseLoad()->text(), "Database Load-Excel &import");
    EXPECT_EQ(bar.EditSelectAll()->text(), "Select &All");
    EXPECT_EQ(bar.FileRestoreDefaults()->text(), "&Restore Factory Defaults");
    EXPECT_EQ(bar.FileSaveasdefaults()->text(), "Save as &default dEder");
    // A submenu's accessor returns its action, and the menu is reached through that.
    EXPECT_EQ(bar.FileOpenRecent()->menu(), bar.menu("FileOpenRecent"));
    EXPECT_EQ(bar.FileLoad()->text(), "&Load dEder file ...");
    EXPECT_EQ(bar.FileSavedEderas()->text(), "Save dEder &as...");
    EXPECT_EQ(bar.FileSave()->text(), "&Save dEder file");
    // An unknown name gives a null pointer, so callers can test for it.
    EXPECT_EQ(bar.item("NoSuchItem"), nullptr);
}

// Alt and a letter reach every item: each menu's items, and the menus of
// the bar, each carry an access key no neighbour in the same menu shares.
// Open Recent is walked with ten files in it, one with "&" in its name: the
// entries are numbered "&1" to "&9", then "1&0", and the "&" stays text.
TEST(MenuTest, EveryItemHasAnAccessKeyOfItsOwnWithinItsMenu) {
    Menu bar;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    model::RecentItemsManager recent(10);
    // The newest file is listed first, so adding from 10 down to 1 puts file i at number i: shop10
    // goes in first and ends last, "Tom & Jerry.txt" goes in last and becomes "&1".
    for (int i = 10; i >= 1; --i) {
        const QString name =
            i == 1 ? QStringLiteral("Tom & Jerry.txt") : QStringLiteral("shop%1.txt").arg(i);
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        recent.Add(file.fileName());
    }
    // The callback is empty because no entry is triggered. The object stays in scope to the end of
    // the test, so the ten entries are still in the submenu when the access keys are compared
    // below.
    OpenRecentMenu openRecent(*bar.menu("FileOpenRecent"), recent, [](const QString&) {});
    QStringList captions, keys;
    for (const QAction* entry : openRecent.entries()) {
        captions.append(entry->text());
        // The mnemonic is the character after a single "&"; a doubled one is skipped, so "&1 Tom
        // && Jerry.txt" gives Alt+1.
        keys.append(QKeySequence::mnemonic(entry->text()).toString());
    }
    EXPECT_EQ(captions.value(0), "&1 Tom && Jerry.txt");
    EXPECT_EQ(captions.value(1), "&2 shop2.txt");
    EXPECT_EQ(captions.value(8), "&9 shop9.txt");
    EXPECT_EQ(captions.value(9), "1&0 shop10.txt");
    EXPECT_EQ(keys, (QStringList{"Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5", "Alt+6", "Alt+7",
                                 "Alt+8", "Alt+9", "Alt+0"}));

    // Keeps the caption under each key, so that a clash can name both items. Each call starts with
    // an empty table, because a key needs to be unique only within one menu.
    const auto check = [](const QString& where, const QList<QAction*>& actions) {
        QHash<QKeySequence, QString> taken;
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty())
                << where.toStdString() << ": " << action->text().toStdString();
            // A missing key has been reported already; entering it would make every further item
            // without one look like a clash.
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(taken.contains(key))
                << where.toStdString() << ": " << action->text().toStdString() << " and "
                << taken.value(key).toStdString() << " share " << key.toString().toStdString();
            taken.insert(key, action->text());
        }
    };
    check(QStringLiteral("menu bar"), bar.actions());
    const QList<QMenu*> menus = bar.findChildren<QMenu*>();
    // Five menus on the bar plus the nested Open Recent make six; fewer would mean that the loop
    // below skips one.
    ASSERT_GE(menus.size(), 6);
    for (const QMenu* menu : menus)
        check(menu->objectName(), menu->actions());
}

} // namespace
} // namespace merxly::app
