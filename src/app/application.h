#pragma once

#include "model/project.h"
#include "model/project_document.h"
#include "ui/widgets/window_opener.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace merxly::ui::project {
class ProjectWindow;
}

namespace merxly::app {

class Menu;
class OpenRecentMenu;
class PublishedShopOpener;
class ToolbarMP;

// The application object: it owns the project, its document, the project
// window with the menu bar and the toolbar, and runs start-up, the menu
// commands and shut-down. There is one while the program runs
// (App::instance()). Every message, question and file choice goes through
// platform::interaction().
class App : public QObject, public ui::widgets::WindowOpener {
    Q_OBJECT
public:
    // Builds the menu bar and binds its items to the commands.
    explicit App(QObject* parent = nullptr);
    ~App() override;

    static App* instance();

    // Start-up: the Open event, then the Open Document event for each
    // project file named (the desktop passes the file opened with it).
    void start(const QStringList& documents = {});

    // The Open event: the Open Recent list from its file, the version text,
    // every setting's built-in and factory value, "defaultfolders.txt" read
    // (or written when missing), "main_prefs" merged over them; then the
    // project window is shown and the project is unnamed. An error on the
    // way shows "startup error 001  open" and the window is still shown.
    void Event_Open();
    // A project file opened from the desktop or the Open Recent list
    // replaces the categories; its settings merge over the current ones.
    // Nothing happens when the file does not exist. Nothing is asked.
    void Event_OpenDocument(const QString& path);
    // Shut-down: writes "defaultfolders.txt" and the Open Recent file, then
    // closes every window, the newest first. Runs once; later calls, and
    // the windows' own close handling while it runs, do nothing.
    void Event_Close();
    // The Quit item, and closing the project window: with edits in open
    // windows it first asks once whether to discard them (Keep editing keeps
    // the program running as it was), then with changes since the last save
    // it asks to save them (Save, Discard, Cancel); then the Close event and
    // the end of the event loop. Cancel, and a save that is cancelled or
    // fails, keep the program running as it was.
    void quit();
    // Those two questions; true when the program may end.
    bool canQuit();
    // The same questions before the project is replaced by another (the
    // windows of the program's own, such as User Feedback, are not asked
    // about): true when nothing was changed, the changes were saved, or the
    // user chose Discard. The caller closes the project's windows once it
    // has left the project (closeProjectWindows()).
    bool mayLeaveProject();
    // The project was left: every window opened for it closes, what it
    // held thrown away, so none writes into the project that follows.
    void closeProjectWindows();
    // An Open Recent entry: the project is left, as Load leaves it, and the
    // file opened.
    void openRecentFile(const QString& path);
    // Brings the menu bar's enabled states up to date: the commands that
    // can run, the Edit items for the focused text field, the Open Recent
    // entries; and the project window's title, which names the project.
    // Runs whenever a menu opens and after every command.
    void Event_EnableMenuItems();

    // Runs the command registered under an item name; false when there is
    // none, it cannot run yet, or it failed.
    bool dispatch(const QString& itemName);
    // The names of the commands, in the order of registration.
    static QStringList handlerNames();
    // Whether the command can run now: a command that shows a window runs
    // once that window exists (setWindowFactory).
    bool commandAvailable(const QString& itemName) const;

    // The windows of other parts that commands open ("HelpWin", "Main",
    // "ShipWin", "JavaScriptWin", "WinText", "AboutWin", "Assistant",
    // "CustomWiz", "UpdateProjectWin", "FeedbackWin", "ExampleSiteWin",
    // "ButtonsWin"):
    // each is made by its factory the first time it is asked for and kept.
    void setWindowFactory(const QString& windowName, std::function<QWidget*()> make);
    // Shows the window (made on first use); nullptr when it has no factory.
    QWidget* showWindow(const QString& windowName);
    // The window if it has been made and not deleted since.
    QWidget* existingWindow(const QString& windowName) const;
    // The window names as other windows launch them.
    bool canOpen(const QString& windowName) const override;
    QWidget* open(const QString& windowName) override;

    // The toolbar's New, Save and Load; the other items are the project
    // window's to connect (toolbar()).
    void runToolbarItem(const QString& itemName);

    model::Project& project() { return project_; }
    model::ProjectDocument& document() { return document_; }
    ui::project::ProjectWindow* projectWindow() const;
    Menu& menu() const;
    ToolbarMP* toolbar() const;
    OpenRecentMenu& openRecentMenu() const { return *openRecent_; }
    // Opens each freshly published shop; owns the local shop server.
    PublishedShopOpener& shopOpener() const { return *shopOpener_; }
    const QString& CurrentVersionMXP() const { return CurrentVersionMXP_; }
    // 1: every image kind the platform reads is accepted.
    int quick() const { return quick_; }

    // The menu commands, each registered under its item's name.
    bool showAbout();
    bool restoreFactoryDefaults();
    bool openMakerHome();
    bool openMakerSupport();
    bool openMakerDownloads();
    bool newProject();
    bool saveProject();
    bool loadProject();
    bool exportProductList();
    bool importProductList();
    bool editCaptions();
    bool editPageProperties();
    bool editShipping();
    bool showHelp();
    bool editJavaScriptOptions();
    bool showReadme();
    bool saveAsDefaults();
    bool openTestMails();
    bool showAssistant();
    bool openTemplateWizard();
    bool saveProjectAs();
    bool checkForUpdates();
    bool clearOpenRecent();
    bool requestFeature();
    bool sendComment();
    bool sendBugReport();
    bool hideApplication();
    bool loadExampleSites();

Q_SIGNALS:
    // The project's categories and settings were replaced or reloaded as a
    // whole (New, Load, a file opened, a product list imported, Restore
    // Factory Defaults): the project window shows them again.
    void projectChanged();

protected:
    // The Open event's steps before the project window is shown.
    virtual void loadStartupState();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerMenuHandlers();
    // The windows opened by name, by their kind.
    void registerOptionWindows();
    void registerMoneyWindows();
    void registerTextWindows();
    void registerHelpWindows();
    void connectMenuUpdates();
    void showProjectWindow();
    void wireProjectWindow();
    void updateWindowTitle();
    // The project window in front, active, with the keyboard in its list.
    void bringProjectWindowForward();
    // The settings a project opened alone is read over: those the program
    // starts with (factory values, the default folders, "main_prefs").
    settings::Settings startingSettings() const;
    // The Close event, then the end of the event loop.
    void shutDown();
    // Leaving the program (`program`) or only the project: one question
    // about every open window whose edits are not saved (for the project,
    // its windows alone). True when none holds any or the user chose Discard.
    bool mayDiscardWindowEdits(bool program);
    // The project's file read again in place of the project, as Reload of
    // a save over a file changed on disk asks.
    void reloadProject(const QString& file);
    void showProjectRead(model::ReadResult read);
    // The question about the project's own changes; true when it may go.
    bool maySaveProject();
    // A window of the program rather than of the project in hand (help,
    // about, updates, feedback, examples, the assistant).
    bool isProgramWindow(const QWidget* window) const;
    bool openMakerPage(const QString& page);
    // An example opened as an untitled project of its own (the example
    // loader), once unsaved changes are saved or discarded; false when the
    // user kept the current project.
    bool loadExample(const QString& file);
    // A project read from the shipped examples loses its file.
    void untieShippedExample();

    model::Project project_;
    model::ProjectDocument document_{project_};
    QPointer<Menu> menu_;
    QPointer<ToolbarMP> toolbar_;
    QPointer<ui::project::ProjectWindow> window_;
    // Escape, Return and F10 alike in every window, as long as the windows.
    QObject* windowBehaviour_ = nullptr;
    OpenRecentMenu* openRecent_ = nullptr;
    QHash<QString, std::function<QWidget*()>> windowFactories_;
    QHash<QString, QPointer<QWidget>> windows_;
    QString CurrentVersionMXP_;
    // How the example being loaded was read, until its loader is done.
    std::optional<model::ReadResult> exampleRead_;
    // The project window's own title, shown alone for an unnamed project.
    QString baseTitle_;
    // After Load added a file to the project: the project it was added to,
    // as the title names it, until the next save or a project of its own.
    QString addedTo_;
    int quick_ = 0;
    bool closed_ = false;
    std::unique_ptr<PublishedShopOpener> shopOpener_;
};

} // namespace merxly::app
