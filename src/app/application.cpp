#include "app/application.h"

#include "app/edit_commands.h"
#include "app/menu_bar.h"
#include "app/open_recent_menu.h"
#include "app/published_shop_opener.h"
#include "app/toolbar.h"
#include "base/text_clamp.h"
#include "model/default_folders.h"
#include "model/product_list_csv.h"
#include "model/recent_items.h"
#include "model/restore_defaults.h"
#include "platform/app_paths.h"
#include "platform/application_identity.h"
#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "platform/version.h"
#include "project/adhoc_sample.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/money/coupons.h"
#include "settings/order_methods.h"
#include "site/scripts/coupon_check.h"
#include "ui/adhoc/adhoc_win.h"
#include "ui/adhoc/custom_wiz.h"
#include "ui/dialogs/buttons_win.h"
#include "ui/dialogs/long_work.h"
#include "ui/dialogs/save_prompt_window.h"
#include "ui/editor/editor_hooks.h"
#include "ui/help/about_win.h"
#include "ui/help/assistant_win.h"
#include "ui/help/example_site_win.h"
#include "ui/help/feedback_win.h"
#include "ui/help/help_win.h"
#include "ui/help/update_check_win.h"
#include "ui/help/update_project_win.h"
#include "ui/money/bs_win.h"
#include "ui/money/coupon_win.h"
#include "ui/money/discount_win.h"
#include "ui/money/sales_win.h"
#include "ui/money/ship_win.h"
#include "ui/money/verify_win.h"
#include "ui/options/options_window.h"
#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/project/category_dialogs.h"
#include "ui/project/project_window.h"
#include "ui/texts/javascript_win.h"
#include "ui/texts/main_index_win.h"
#include "ui/texts/preprocess_win.h"
#include "ui/texts/win_text.h"
#include "ui/watermark/watermark_window.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/window_behaviour.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <exception>

using merxly::model::OptionsDatabaseDump;
using merxly::model::OptionsDatabaseLoad;
using merxly::model::ProductListImport;
using merxly::model::ProjectDocument;
using merxly::model::readMainPrefs;
using merxly::model::readRecentItems;
using merxly::model::ReadResult;
using merxly::model::RecentItemsManager;
using merxly::model::RestoreFactoryDefaults;
using merxly::model::SetDefaultFolders;
using merxly::settings::applyFactoryDefaults;

namespace merxly::app {
namespace {

App* theApp = nullptr;

// The toolbar items that show a window, and that window.
constexpr std::pair<const char*, const char*> kToolbarWindows[] = {
    {"ToolItemOptions", "Main"},
    {"ToolItemJavascript", "JavaScriptWin"},
    {"ToolItemShipping", "ShipWin"},
    {"ToolItemHelp", "HelpWin"},
};

const char* toolbarWindow(const QString& itemName) {
    for (const auto& [item, window] : kToolbarWindows) {
        if (itemName.compare(QLatin1String(item), Qt::CaseInsensitive) == 0)
            return window;
    }
    return nullptr;
}

// One row of the command registry.
struct MenuHandler {
    const char* name;
    bool (App::*action)();
    // The window the command shows; nullptr for the others.
    const char* window;
    // Shown when the command fails; nullptr: the command's failure is
    // reported under its name, or (for the about box) not at all.
    const char* message;
    // false for the commands whose work does not exist yet.
    bool built = true;
};

// In the order of registration.
const MenuHandler menuHandlers[] = {
    {"AppleAbout", &App::showAbout, "AboutWin", ""},
    {"FileRestoreDefaults", &App::restoreFactoryDefaults, nullptr,
     "Error in FileRestoreDefaults menu"},
    {"MXPHome", &App::openMakerHome, nullptr, "Error in MXPHome menu"},
    {"MXPSupport", &App::openMakerSupport, nullptr, "Error in MXPSupport menu"},
    {"MXPDownloads", &App::openMakerDownloads, nullptr, "error in MXPDownloads menu"},
    {"FileNew", &App::newProject, nullptr, "Error in New Document Button"},
    {"FileSave", &App::saveProject, nullptr, "Error in File save menu"},
    {"FileLoad", &App::loadProject, nullptr, "Error in FileLoad menu"},
    {"OptionsDatabaseDump", &App::exportProductList, nullptr, "Error in DBdump"},
    {"OptionsDatabaseLoad", &App::importProductList, nullptr, "Error in DB Dump"},
    {"OptionsEditHTMLCaptions", &App::editCaptions, "WinText",
     "Error in OptionsEditHTMLCaptions menu"},
    {"OptionsPagePoperties", &App::editPageProperties, "Main",
     "error in OptionsPagePoperties menu"},
    {"OptionsExportOptions", &App::editShipping, "ShipWin", "Error in OptionsExportOptions menu"},
    {"HelpHelp", &App::showHelp, "HelpWin", "Error in Helphelp menu"},
    {"OptionsJavascriptOptions", &App::editJavaScriptOptions, "JavaScriptWin",
     "Error in optionsJavascriptOptions menu"},
    {"HelpViewReadme", &App::showReadme, nullptr, "Error in HelpViewReadme menu"},
    {"FileSaveasdefaults", &App::saveAsDefaults, nullptr, nullptr},
    {"HelpAssistant", &App::showAssistant, "Assistant", nullptr},
    {"OptionsTemplateWizard", &App::openTemplateWizard, "CustomWiz", nullptr},
    {"FileSavedEderas", &App::saveProjectAs, nullptr, "Error in File save menu as"},
    {"HelpCheckforUpdates", &App::checkForUpdates, "UpdateProjectWin", nullptr},
    {"OpenRecentClear", &App::clearOpenRecent, nullptr, nullptr},
    {"HelpRequestnewfeature", &App::requestFeature, "FeedbackWin", nullptr},
    {"HelpSendComment", &App::sendComment, "FeedbackWin", nullptr},
    {"HelpSendbugreport", &App::sendBugReport, "FeedbackWin", nullptr},
    {"FileHideMerxly", &App::hideApplication, nullptr, nullptr},
    {"OptionsLoadExampleSites", &App::loadExampleSites, "ExampleSiteWin", nullptr},
    {"FileTestMails", &App::openTestMails, nullptr, nullptr},
};

const MenuHandler* findHandler(const QString& itemName) {
    for (const MenuHandler& handler : menuHandlers) {
        if (itemName == QLatin1String(handler.name))
            return &handler;
    }
    return nullptr;
}

// The readme shipped with the application: the first name found wins.
QString readmeFile() {
    for (const char* name : {"MP_Readme.txt", "MP__Readme.txt"}) {
        const QString found = platform::AppPaths::resourceFile(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The windows that are the program's rather than a project's: they stay
// when the project is left.
constexpr const char* kProgramWindows[] = {"HelpWin",        "AboutWin",    "UpdateProjectWin",
                                           "CheckUpdateWin", "FeedbackWin", "ExampleSiteWin",
                                           "Assistant"};

// Closes a window as the program does once the user has let its edits go:
// no question, its own ways out included.
void closeWindow(QWidget& window) {
    if (ui::widgets::HeldEdits* held = ui::widgets::heldEdits(window))
        held->letGo();
    else
        window.close();
}

bool isWindowKind(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Every visible window of the application, oldest first.
QList<QPointer<QWidget>> openWindows() {
    const QWidgetList widgets = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> windows;
    for (QWindow* handle : QGuiApplication::topLevelWindows()) {
        for (QWidget* widget : widgets) {
            if (widget->windowHandle() == handle && widget->isVisible())
                windows.append(widget);
        }
    }
    return windows;
}

} // namespace

App::App(QObject* parent) : QObject(parent) {
    theApp = this;
    shopOpener_ = std::make_unique<PublishedShopOpener>(merxly::project::LocalShopServer::findPhp(),
                                                        platform::AppPaths::configFolder());
    // Escape, Return and F10, and where windows open, alike in every window.
    windowBehaviour_ =
        new ui::widgets::WindowBehaviour([this]() -> QWidget* { return window_.data(); }, this);
    qApp->installEventFilter(windowBehaviour_);
    // The project's file is this copy's while it is open; a file changed on
    // disk meanwhile can be read again in place of the project.
    document_.setHoldsFiles(true);
    document_.setReloader([this](const QString& file) { reloadProject(file); });
    menu_ = new Menu;
    openRecent_ =
        new OpenRecentMenu(*menu_->menu(QStringLiteral("FileOpenRecent")), document_.RecentItems(),
                           [this](const QString& file) { openRecentFile(file); });
    registerMenuHandlers();
    registerOptionWindows();
    registerMoneyWindows();
    registerTextWindows();
    registerHelpWindows();
    connectMenuUpdates();
    Event_EnableMenuItems();
}

// The site options window and the windows its buttons open.
void App::registerOptionWindows() {
    // The site options window's "Configure" shows the button theme window.
    setWindowFactory(QStringLiteral("ButtonsWin"),
                     [this] { return new ui::dialogs::ButtonsWin(project_.settings); });
    setWindowFactory(QStringLiteral("watermark"),
                     [this] { return new ui::watermark::WatermarkWindow(project_.settings); });
    setWindowFactory(QStringLiteral("Main"), [this] {
        return new ui::options::OptionsWindow(project_.settings, *this, projectWindow());
    });
    // The order-method settings dialogs, by the names their buttons open.
    for (const QString& name : ui::ordermethods::orderMethodDialogNames())
        setWindowFactory(name, [this, name] {
            return ui::ordermethods::makeOrderMethodDialog(name, project_.settings, *this);
        });
}

void App::registerMoneyWindows() {
    // The money-rule windows; the shipping window also from the menu and toolbar.
    setWindowFactory(QStringLiteral("ShipWin"),
                     [this] { return new ui::money::ShipWin(project_.settings); });
    setWindowFactory(QStringLiteral("BSWin"),
                     [this] { return new ui::money::BSWin(project_.settings); });
    setWindowFactory(QStringLiteral("winVerify"),
                     [this] { return new ui::money::VerifyWin(project_.settings); });
    setWindowFactory(QStringLiteral("SalesWin"),
                     [this] { return new ui::money::SalesWin(project_.settings); });
    setWindowFactory(QStringLiteral("DiscountWin"),
                     [this] { return new ui::money::DiscountWin(project_.settings); });
    setWindowFactory(QStringLiteral("CouponWin"), [this] {
        ui::money::CouponWinHooks hooks;
        // "Create Coupon File" brings the coupons to the published site.
        hooks.rewritePages = [this] {
            const bool couponsOn = project_.settings.get(keys::shoppingcart::CouponsEnabled);
            // Before the first publish there are no cart pages to update;
            // the coupon list is written all the same and a publish brings
            // it in.
            if (project::publishedCategories(project_).isEmpty()) {
                QString told =
                    QStringLiteral("The coupon list is saved in \"") +
                    platform::AppPaths::configFile(QLatin1String(site::scripts::couponListName)) +
                    QStringLiteral("\". The site has not been published yet, so there are no "
                                   "cart pages to update: the next publish brings the coupons "
                                   "into them.");
                if (!couponsOn)
                    told += QStringLiteral(
                        "\n\nCoupons are not switched on for the site yet: tick \"Enable "
                        "Coupons\" and press \"Create Coupon File\" again before you publish.");
                platform::showMessage(told, platform::UserInteraction::MessageKind::Information);
                return;
            }
            const QStringList problems = project::rewriteCartPages(project_);
            if (!problems.isEmpty()) {
                platform::showMessage(problems.join(u'\r'));
                return;
            }
            // Where the list went, so the merchant knows what to upload.
            if (couponsOn) {
                const QString root = project_.settings.get(keys::Main2::outputfolderText);
                const bool asp = QLatin1String(site::scripts::couponCheckName(project_.settings)) ==
                                 QLatin1String(site::scripts::aspCouponScriptName);
                const QString published = QDir(root).filePath(QLatin1String(
                    asp ? site::scripts::couponListName : site::scripts::publishedCouponListName));
                platform::showMessage(
                    QStringLiteral("The coupon list is saved in \"") +
                        platform::AppPaths::configFile(
                            QLatin1String(site::scripts::couponListName)) +
                        QStringLiteral("\", and the site's copy was written to \"") + published +
                        QStringLiteral("\" with the cart pages. Upload that file to the root of "
                                       "your web site to change the coupons there."),
                    platform::UserInteraction::MessageKind::Information);
            }
            // The pages now lack the coupon field: no coupon can be used.
            if (!couponsOn)
                platform::showMessage(
                    QStringLiteral("The cart pages were written again without a coupon field: "
                                   "coupons are switched off for the site, so no shopper can "
                                   "use them. To put them on sale, tick \"Enable Coupons\" and "
                                   "press \"Create Coupon File\" again."),
                    platform::UserInteraction::MessageKind::Information);
        };
        return new ui::money::CouponWin(project_.settings, std::move(hooks));
    });
}

// The ad hoc items and the texts the pages carry.
void App::registerTextWindows() {
    setWindowFactory(QStringLiteral("CustomWiz"),
                     [this] { return new ui::adhoc::CustomWiz(project_.settings); });
    setWindowFactory(QStringLiteral("AdHocWin"),
                     [this] { return new ui::adhoc::AdHocWin(project_.settings, *this); });
    setWindowFactory(QStringLiteral("WinText"),
                     [this] { return new ui::texts::WinText(project_.settings, projectWindow()); });
    setWindowFactory(QStringLiteral("JavaScriptWin"), [this] {
        return new ui::texts::JavaScriptWin(project_.settings, projectWindow());
    });
    setWindowFactory(QStringLiteral("MainIndexWin"),
                     [this] { return new ui::texts::MainIndexWin(project_.settings); });
    setWindowFactory(QStringLiteral("PreprocessWin"),
                     [this] { return new ui::texts::PreprocessWin(project_.settings); });
}

void App::registerHelpWindows() {
    // Help, about, updates, feedback, examples and the assistant.
    setWindowFactory(QStringLiteral("HelpWin"),
                     [this] { return new ui::help::HelpWin(project_.settings); });
    setWindowFactory(QStringLiteral("AboutWin"), [this] {
        return new ui::help::AboutWin(project_.settings, CurrentVersionMXP_, [this] {
            showProjectWindow();
            window_->raise();
            window_->activateWindow();
        });
    });
    setWindowFactory(QStringLiteral("UpdateProjectWin"), [this] {
        return new ui::help::UpdateProjectWin(project_.settings, CurrentVersionMXP_);
    });
    setWindowFactory(QStringLiteral("CheckUpdateWin"),
                     [this] { return new ui::help::CheckUpdateWin(*this); });
    setWindowFactory(QStringLiteral("FeedbackWin"), [this] {
        return new ui::help::FeedbackWin(project_.settings, CurrentVersionMXP_);
    });
    setWindowFactory(QStringLiteral("ExampleSiteWin"), [this] {
        return new ui::help::ExampleSiteWin(
            project_, {[this](const QString& file) { return loadExample(file); },
                       [this] {
                           if (window_)
                               window_->showSettings();
                           // The look and folder the loader set belong to
                           // the example as it opens.
                           if (exampleRead_ == ReadResult::Complete)
                               document_.markSaved();
                           exampleRead_.reset();
                           Event_EnableMenuItems();
                           // The user goes on in the example: the loader
                           // leaves, so the keyboard is not left with a
                           // window the project window now covers.
                           if (QWidget* examples = existingWindow(QStringLiteral("ExampleSiteWin")))
                               examples->close();
                           bringProjectWindowForward();
                       }});
    });
    setWindowFactory(QStringLiteral("Assistant"), [this] {
        return new ui::help::Assistant(
            {[this] {
                 if (window_)
                     window_->addCategory();
             },
             [this] {
                 if (window_)
                     window_->chooseOutputFolder();
             },
             [this] { return window_ ? window_->geometry() : QRect(); }});
    });
}

// Quitting, and the menus' items: enabled as the menus open, the edit items
// also as the focus moves.
void App::connectMenuUpdates() {
    connect(menu_->item(QStringLiteral("FileQuit")), &QAction::triggered, this, &App::quit);
    for (QMenu* menu : menu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &App::Event_EnableMenuItems);
    for (const QAction* action : menu_->findChildren<QAction*>()) {
        if (EditCommands::isEditItem(action->objectName())) {
            const QString name = action->objectName();
            connect(action, &QAction::triggered, this, [this, name] {
                EditCommands::run(name);
                EditCommands::update(*menu_);
            });
        }
    }
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(application, &QApplication::focusChanged, this, [this] {
            if (menu_)
                EditCommands::update(*menu_);
        });
        // Quitting by other ways (the session ending) still writes the state.
        connect(application, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
    }
}

App::~App() {
    // Taken out before the windows go, so that none of their last events
    // asks for a project window that is being destroyed.
    delete windowBehaviour_;
    for (const QPointer<QWidget>& window : std::as_const(windows_))
        delete window.data();
    if (window_)
        window_->removeEventFilter(this);
    delete window_.data();
    // A menu bar that no window took.
    delete menu_.data();
    if (theApp == this)
        theApp = nullptr;
}

App* App::instance() {
    return theApp;
}

ui::project::ProjectWindow* App::projectWindow() const {
    return window_;
}

Menu& App::menu() const {
    return *menu_;
}

ToolbarMP* App::toolbar() const {
    return toolbar_;
}

void App::registerMenuHandlers() {
    for (const MenuHandler& handler : menuHandlers) {
        const QString name = QLatin1String(handler.name);
        if (QAction* item = menu_->item(name))
            connect(item, &QAction::triggered, this, [this, name] { dispatch(name); });
    }
}

QStringList App::handlerNames() {
    QStringList names;
    for (const MenuHandler& handler : menuHandlers)
        names.append(QLatin1String(handler.name));
    return names;
}

bool App::commandAvailable(const QString& itemName) const {
    const MenuHandler* handler = findHandler(itemName);
    if (handler == nullptr || !handler->built)
        return false;
    return handler->window == nullptr || windowFactories_.contains(QLatin1String(handler->window));
}

bool App::dispatch(const QString& itemName) {
    const MenuHandler* handler = findHandler(itemName);
    if (handler == nullptr || !commandAvailable(itemName))
        return false;
    const QString message = handler->message == nullptr
                                ? QString(QStringLiteral("Error in ") + itemName)
                                : QString::fromLatin1(handler->message);
    const bool handled =
        platform::guarded(message, false, [&] { return (this->*handler->action)(); });
    Event_EnableMenuItems();
    return handled;
}

void App::Event_EnableMenuItems() {
    if (!menu_)
        return;
    for (const MenuHandler& handler : menuHandlers) {
        if (QAction* item = menu_->item(QLatin1String(handler.name)))
            item->setEnabled(commandAvailable(QLatin1String(handler.name)));
    }
    EditCommands::update(*menu_);
    // A toolbar item whose window does not exist yet stays disabled.
    if (toolbar_) {
        for (const auto& [item, window] : kToolbarWindows) {
            if (auto* action = toolbar_->findChild<QAction*>(QLatin1String(item)))
                action->setEnabled(windowFactories_.contains(QLatin1String(window)));
        }
    }
    if (openRecent_)
        openRecent_->refresh();
    updateWindowTitle();
}

void App::updateWindowTitle() {
    if (!window_)
        return;
    QString name = base::text::trim(document_.albumname());
    if (!addedTo_.isEmpty())
        name += QStringLiteral(" (added to ") + addedTo_ + QLatin1Char(')');
    window_->setWindowTitle(document_.isUnnamed() && addedTo_.isEmpty()
                                ? baseTitle_
                                : name + QStringLiteral(" \u2014 ") + baseTitle_);
}

void App::setWindowFactory(const QString& windowName, std::function<QWidget*()> make) {
    windowFactories_.insert(windowName, std::move(make));
    Event_EnableMenuItems();
}

bool App::canOpen(const QString& windowName) const {
    return windowFactories_.contains(windowName);
}

QWidget* App::open(const QString& windowName) {
    return showWindow(windowName);
}

QWidget* App::existingWindow(const QString& windowName) const {
    return windows_.value(windowName).data();
}

QWidget* App::showWindow(const QString& windowName) {
    QWidget* window = existingWindow(windowName);
    if (window == nullptr) {
        const auto factory = windowFactories_.constFind(windowName);
        if (factory == windowFactories_.constEnd() || !*factory)
            return nullptr;
        window = (*factory)();
        if (window == nullptr)
            return nullptr;
        windows_.insert(windowName, window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void App::start(const QStringList& documents) {
    Event_Open();
    for (const QString& document : documents) {
        if (!document.isEmpty())
            Event_OpenDocument(QFileInfo(document).absoluteFilePath());
    }
}

void App::loadStartupState() {
    RecentItemsManager& recent = document_.RecentItems();
    recent.setLimit(ProjectDocument::kRecentLimit);
    readRecentItems(recent);
    CurrentVersionMXP_ = platform::versionText();
    // Every image kind that Qt reads is accepted.
    quick_ = 1;
    project_.RollList.clear();
    applyFactoryDefaults(project_.settings);
    SetDefaultFolders(project_.settings);
    readMainPrefs(document_);
}

void App::Event_Open() {
    // Whatever goes wrong, the user gets the project window to work in.
    try {
        loadStartupState();
    } catch (...) {
        platform::showMessage(QStringLiteral("startup error 001  open"));
    }
    showProjectWindow();
    // The first Save asks for a file instead of writing over "main_prefs".
    document_.clearIdentity();
    Q_EMIT projectChanged();
    document_.markSaved();
    Event_EnableMenuItems();
}

void App::showProjectWindow() {
    if (!window_) {
        window_ = new ui::project::ProjectWindow(project_);
        baseTitle_ = window_->windowTitle();
        wireProjectWindow();
        if (menu_)
            window_->setMenuBar(menu_);
        toolbar_ = new ToolbarMP(window_);
        window_->addToolBar(toolbar_);
        connect(toolbar_, &ToolbarMP::itemClicked, this, &App::runToolbarItem);
        window_->installEventFilter(this);
    }
    window_->show();
}

void App::wireProjectWindow() {
    ui::editor::attachProductEditor(*window_);
    ui::project::attachCategoryDialogs(*window_, quick_ != 0);
    ui::project::ProjectWindowHooks& hooks = window_->hooks();
    // A publish run works on a worker thread while the progress window shows.
    hooks.runPublish = [](QWidget* window, const ui::project::PublishWork& work) {
        return ui::dialogs::runWithProgress(window, work);
    };
    // A publish run stopped for missing order e-mail settings shows the
    // dialog in which they are completed.
    hooks.showOrderMailSettings = [this](site::pages::OrderMailWindow mailWindow) {
        const QString name = ui::ordermethods::orderMailWindowName(mailWindow);
        if (!name.isEmpty())
            open(name);
    };
    hooks.refreshDederXml = [this](const QString&) { return document_.saveProjectFile(true); };
    // A published shop opens served from this computer where PHP allows,
    // so that its cart keeps its cookies.
    hooks.openIndexPage = [this](const QString& page) {
        shopOpener_->open(page,
                          settings::orderMethod(project_.settings) != settings::methods::None);
    };
    hooks.showAdHocWindow = [this] { showWindow(QStringLiteral("AdHocWin")); };
    // The prompt comes from the start-up timer, not from the window in
    // front at that moment: it belongs to the project window and stays
    // with it when that other window closes.
    // It comes unasked, while the user types elsewhere: it shows without
    // taking the keyboard, so a Return meant for another window cannot
    // press its buttons.
    hooks.showUpdatePrompt = [this] {
        const QString name = QStringLiteral("CheckUpdateWin");
        if (existingWindow(name) == nullptr) {
            const auto make = windowFactories_.value(name);
            if (QWidget* prompt = make ? make() : nullptr) {
                windows_.insert(name, prompt);
                prompt->setAttribute(Qt::WA_ShowWithoutActivating);
                if (window_ && window_->windowHandle() != nullptr) {
                    prompt->winId();
                    prompt->windowHandle()->setTransientParent(window_->windowHandle());
                }
            }
        }
        if (QWidget* prompt = existingWindow(name)) {
            QPointer<QWidget> inUse = QApplication::activeWindow();
            prompt->show();
            prompt->raise();
            // A platform or window manager that activates every window it
            // shows gets the keyboard handed back to the window the user
            // was in, for the first moment after the prompt came up.
            if (inUse != prompt) {
                QPointer<QWidget> main = window_.data();
                auto* settling = new QObject(prompt);
                QTimer::singleShot(1000, settling, &QObject::deleteLater);
                connect(qApp, &QGuiApplication::focusWindowChanged, settling,
                        [inUse, main, prompt, settling](QWindow* focus) {
                            QWidget* back = inUse ? inUse.data() : main.data();
                            if (back != nullptr && focus != nullptr &&
                                focus == prompt->windowHandle()) {
                                back->activateWindow();
                                settling->deleteLater();
                            }
                        });
            }
        }
    };
    // So does reading a project file (Load, Open Recent, a file opened from
    // the desktop); its Cancel leaves the project as it was.
    document_.setReadRunner([this](const ProjectDocument::ReadWork& work) {
        return ui::dialogs::runWithProgress(window_, work);
    });
    connect(this, &App::projectChanged, window_, [this] {
        window_->reloadCategories(document_.AlbumFile());
        window_->showSettings();
    });
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    // Closing the project window ends the run, unless the user keeps it
    // going to save first.
    // The type is looked at first: while the window is being destroyed it
    // still sends events, and comparing it with window_ would treat what is
    // left of it as a ProjectWindow.
    if (event->type() == QEvent::Close && watched == window_) {
        if (!canQuit()) {
            event->ignore();
            return true;
        }
        shutDown();
    }
    return QObject::eventFilter(watched, event);
}

void App::bringProjectWindowForward() {
    if (!window_)
        return;
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->focusCategoryList();
}

void App::Event_OpenDocument(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    showProjectRead(document_.loadFile(path));
}

// A project read whole from its file: shown, and its file as saved.
void App::showProjectRead(ReadResult read) {
    addedTo_.clear();
    untieShippedExample();
    Q_EMIT projectChanged();
    if (read == ReadResult::Complete)
        document_.markSaved();
    Event_EnableMenuItems();
}

void App::Event_Close() {
    if (closed_)
        return;
    closed_ = true;
    shopOpener_->stop();
    document_.SaveRecentItems();
    // Whatever the windows held was asked about before the program ends.
    const QList<QPointer<QWidget>> windows = openWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (windows.at(i))
            closeWindow(*windows.at(i));
    }
}

bool App::canQuit() {
    // The windows first: a Save of the project would not take what they
    // hold, and Keep editing must not come after the project was saved.
    return closed_ || (mayDiscardWindowEdits(true) && maySaveProject());
}

bool App::mayLeaveProject() {
    return mayDiscardWindowEdits(false) && maySaveProject();
}

bool App::isProgramWindow(const QWidget* window) const {
    for (const char* name : kProgramWindows)
        if (window != nullptr && existingWindow(QLatin1String(name)) == window)
            return true;
    return false;
}

bool App::mayDiscardWindowEdits(bool program) {
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : openWindows())
        if (window && window != window_ && isWindowKind(*window) &&
            (program || !isProgramWindow(window)))
            windows.append(window);
    return ui::widgets::mayDiscardEditsOf(windows);
}

void App::closeProjectWindows() {
    const QList<QPointer<QWidget>> windows = openWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget* window = windows.at(i);
        if (window != nullptr && window != window_ && isWindowKind(*window) &&
            !isProgramWindow(window))
            closeWindow(*window);
    }
}

void App::openRecentFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        Event_OpenDocument(path);
        return;
    }
    if (!mayLeaveProject())
        return;
    closeProjectWindows();
    Event_OpenDocument(path);
}

void App::reloadProject(const QString& file) {
    if (!mayDiscardWindowEdits(false))
        return;
    const ReadResult read = document_.openAlone(file, startingSettings());
    if (read == ReadResult::NotRead || read == ReadResult::Cancelled)
        return;
    closeProjectWindows();
    showProjectRead(read);
}

bool App::maySaveProject() {
    if (!document_.hasUnsavedChanges())
        return true;
    const QString name = base::text::trim(document_.albumname());
    const QString project = document_.isUnnamed() ? QStringLiteral("this dEder")
                                                  : QLatin1Char('"') + name + QLatin1Char('"');
    const QString question = QStringLiteral("Do you want to save the changes you made to ") +
                             project +
                             QStringLiteral("?\nYour changes will be lost if you don't save them.");
    switch (platform::interaction().askToSave(question)) {
    case platform::UserInteraction::Answer::Yes: {
        if (!saveProject())
            return false;
        // Save As leaves a new file out of Open Recent until the next Save,
        // which a shop saved on its way out never gets.
        document_.RecentItems().Add(document_.AlbumFile());
        document_.SaveRecentItems();
        return true;
    }
    case platform::UserInteraction::Answer::No:
        return true;
    default:
        return false;
    }
}

void App::quit() {
    if (canQuit())
        shutDown();
}

void App::shutDown() {
    Event_Close();
    QCoreApplication::quit();
}

void App::runToolbarItem(const QString& itemName) {
    platform::guarded(QStringLiteral("Error in Toolbar1.action"), false, [&] {
        const auto is = [&](const char* name) {
            return itemName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        // New and Load close what the site options window shows once they
        // have asked about it.
        if (is("ToolItemNew"))
            newProject();
        else if (is("ToolItemSave"))
            saveProject();
        else if (is("ToolItemLoad"))
            loadProject();
        else if (const char* window = toolbarWindow(itemName))
            showWindow(QLatin1String(window));
        return true;
    });
    Event_EnableMenuItems();
}

bool App::openMakerPage(const QString& page) {
    return QDesktopServices::openUrl(QUrl(platform::makerWebSite() + page));
}

bool App::showAbout() {
    return showWindow(QStringLiteral("AboutWin")) != nullptr;
}

bool App::restoreFactoryDefaults() {
    const QString question = QStringLiteral(
        "Restore Factory Defaults removes every category of this dEder and deletes your saved "
        "defaults; the factory values apply from the next start.\n"
        "Do you want to go on?");
    if (platform::interaction().ask(question, false) != platform::UserInteraction::Answer::Yes)
        return false;
    const bool deleted = RestoreFactoryDefaults(project_);
    Q_EMIT projectChanged();
    if (!deleted)
        platform::showMessage(QStringLiteral("Error in FileRestoreDefaults menu"));
    return deleted;
}

bool App::openMakerHome() {
    return openMakerPage(QString());
}

bool App::openMakerSupport() {
    return openMakerPage(QStringLiteral("support.html"));
}

bool App::openMakerDownloads() {
    return openMakerPage(QStringLiteral("software.html"));
}

bool App::newProject() {
    // Without categories New has nothing to throw away and does nothing.
    if (!project_.RollList.isEmpty() && !mayDiscardWindowEdits(false))
        return false;
    const bool renewed =
        document_.MenuNewMXP([this] { return ui::dialogs::SavePromptWin::confirm(window_); });
    if (renewed) {
        closeProjectWindows();
        addedTo_.clear();
        Q_EMIT projectChanged();
        document_.markSaved();
    }
    return renewed;
}

bool App::saveProject() {
    const bool saved = document_.MenuSaveMXP();
    if (saved) {
        addedTo_.clear();
        document_.markSaved();
        if (window_)
            window_->projectSavedAs(document_.AlbumFile());
    }
    return saved;
}

settings::Settings App::startingSettings() const {
    model::Project fresh;
    applyFactoryDefaults(fresh.settings);
    SetDefaultFolders(fresh.settings);
    model::ProjectDocument defaults(fresh);
    readMainPrefs(defaults);
    return fresh.settings;
}

bool App::loadProject() {
    const QString before =
        document_.isUnnamed()
            ? QStringLiteral("the untitled project")
            : QLatin1Char('"') + base::text::trim(document_.albumname()) + QLatin1Char('"');
    bool adding = false;
    bool alone = false;
    // A project that holds categories is the user's work: the file is
    // added to it only when the user says so.
    const ReadResult read = document_.MenuLoadMXP([&](const QString& file) {
        ProjectDocument::LoadWay way;
        // Without categories the file's project takes the place of this
        // one: what its windows hold goes with it.
        if (project_.RollList.isEmpty()) {
            if (!mayDiscardWindowEdits(false))
                way.read = false;
            return way;
        }
        const QString question =
            QStringLiteral("This project already holds categories. Add the categories and "
                           "settings of \"") +
            QFileInfo(file).fileName() +
            QStringLiteral("\" to this project, or open it alone in place of this project?");
        // Opening alone is the default: a Return after Load must not mix two
        // shops.
        switch (platform::interaction().askChoice(question, QStringLiteral("Open alone"),
                                                  QStringLiteral("Add to this project"))) {
        case platform::UserInteraction::Answer::No: {
            // The site options window shows the settings before the file's
            // were merged in: its Save would put them back.
            QWidget* options = existingWindow(QStringLiteral("Main"));
            if (options != nullptr && !ui::widgets::mayDiscardEditsOf({options}))
                way.read = false;
            else
                adding = true;
            break;
        }
        case platform::UserInteraction::Answer::Yes:
            if (mayLeaveProject()) {
                alone = true;
                way.alone = startingSettings();
            } else {
                way.read = false;
            }
            break;
        default:
            way.read = false;
            break;
        }
        return way;
    });
    if (read == ReadResult::NotRead || read == ReadResult::Cancelled)
        return true;
    // What the windows hold belongs to the project that was left.
    if (!adding)
        closeProjectWindows();
    else if (QWidget* options = existingWindow(QStringLiteral("Main")))
        closeWindow(*options);
    untieShippedExample();
    addedTo_ = adding ? before : QString();
    Q_EMIT projectChanged();
    // The file holds only what was added: the project as it stands is not
    // saved anywhere yet.
    if (read == ReadResult::Complete && !adding)
        document_.markSaved();
    return true;
}

bool App::exportProductList() {
    return OptionsDatabaseDump(project_);
}

bool App::importProductList() {
    if (OptionsDatabaseLoad(project_) != ProductListImport::Imported)
        return true;
    // What the site options window holds and has not saved is dropped.
    if (QWidget* options = existingWindow(QStringLiteral("Main")))
        options->close();
    Q_EMIT projectChanged();
    return true;
}

bool App::editCaptions() {
    return showWindow(QStringLiteral("WinText")) != nullptr;
}

bool App::editPageProperties() {
    return showWindow(QStringLiteral("Main")) != nullptr;
}

bool App::editShipping() {
    return showWindow(QStringLiteral("ShipWin")) != nullptr;
}

bool App::showHelp() {
    return showWindow(QStringLiteral("HelpWin")) != nullptr;
}

bool App::editJavaScriptOptions() {
    return showWindow(QStringLiteral("JavaScriptWin")) != nullptr;
}

bool App::showReadme() {
    const QString readme = readmeFile();
    if (readme.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(readme));
}

bool App::openTestMails() {
    return shopOpener_->openMailFolder();
}

bool App::saveAsDefaults() {
    return document_.CreatePrefs();
}

bool App::showAssistant() {
    return showWindow(QStringLiteral("Assistant")) != nullptr;
}

bool App::openTemplateWizard() {
    return showWindow(QStringLiteral("CustomWiz")) != nullptr;
}

bool App::saveProjectAs() {
    const bool saved = document_.PrefsSaveAllXML();
    if (saved) {
        addedTo_.clear();
        document_.markSaved();
        if (window_)
            window_->projectSavedAs(document_.AlbumFile());
    }
    return saved;
}

bool App::checkForUpdates() {
    QWidget* window = showWindow(QStringLiteral("UpdateProjectWin"));
    if (window == nullptr)
        return false;
    // The check starts at once, as if the user had pressed the button.
    if (auto* check = window->findChild<QAbstractButton*>(QStringLiteral("PushButton1")))
        check->click();
    return true;
}

bool App::clearOpenRecent() {
    document_.RecentItems().Clear();
    return true;
}

namespace {

// The feedback form shown, of the kind the Help item names.
bool showFeedback(App& app, ui::help::FeedbackWin::Kind kind) {
    auto* form =
        qobject_cast<ui::help::FeedbackWin*>(app.showWindow(QStringLiteral("FeedbackWin")));
    if (form == nullptr)
        return false;
    form->openAs(kind);
    return true;
}

} // namespace

bool App::requestFeature() {
    return showFeedback(*this, ui::help::FeedbackWin::Kind::FeatureRequest);
}

bool App::sendComment() {
    return showFeedback(*this, ui::help::FeedbackWin::Kind::Comment);
}

bool App::sendBugReport() {
    return showFeedback(*this, ui::help::FeedbackWin::Kind::BugReport);
}

bool App::hideApplication() {
    for (const QPointer<QWidget>& window : openWindows()) {
        if (window)
            window->showMinimized();
    }
    return true;
}

bool App::loadExampleSites() {
    return showWindow(QStringLiteral("ExampleSiteWin")) != nullptr;
}

void App::untieShippedExample() {
    // The examples come with the program and serve every project made from
    // them: one read becomes an untitled copy, so Save asks for a name
    // instead of writing the user's shop over the example.
    const QString file = document_.AlbumFile();
    const QString examples = platform::AppPaths::resourceFolder(QStringLiteral("support"));
    if (file.isEmpty() || examples.isEmpty())
        return;
    const QString folder = QFileInfo(file).canonicalPath();
    if (folder.isEmpty() || folder != QFileInfo(examples).canonicalFilePath())
        return;
    document_.clearIdentity();
    project_.settings.set(keys::prefs::albumname, QStringLiteral("untitled"));
}

bool App::loadExample(const QString& file) {
    // An example is a shop of its own: mixed into the user's, its item
    // numbers and settings would clash with theirs. It starts from the
    // factory values, not from what the user's project had set.
    if (!mayLeaveProject())
        return false;
    settings::Settings start;
    applyFactoryDefaults(start);
    SetDefaultFolders(start);
    const ReadResult read = document_.openAlone(file, start);
    if (read == ReadResult::Cancelled)
        return false;
    // What the user had open in the windows belongs to the project that
    // was left.
    closeProjectWindows();
    untieShippedExample();
    addedTo_.clear();
    exampleRead_ = read;
    Q_EMIT projectChanged();
    Event_EnableMenuItems();
    return true;
}

} // namespace merxly::app
