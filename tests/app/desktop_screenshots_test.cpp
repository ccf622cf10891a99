#include "app_fixture.h"

#include "app/published_shop_opener.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/php_email.h"
#include "ui/editor/product_editor.h"
#include "ui/project/new_category_dialog.h"
#include "ui/widgets/dialog_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>

namespace merxly::app {
namespace {

// Pictures of the whole screen with each window as the window manager placed
// it, opened from the window the user opens it from, into the folder named by
// MERXLY_SCREENSHOT_DIR; beside them, geometry.txt gives each window's frame,
// the screen's area and the window it belongs to. Run under
// xvfb-run with a window manager on the same display and QT_QPA_PLATFORM=xcb.
class DesktopScreenshotsTest : public test::AppTest {
protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
        if (folder_.isEmpty())
            GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
        ASSERT_TRUE(QDir().mkpath(folder_));
        startApp();
        settle(app->projectWindow());
    }

    // Lets the window manager map, place and raise the window.
    static void settle(QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->raise();
        window->activateWindow();
        QTest::qWait(600);
    }

    void shoot(QWidget* window, const QString& file) {
        QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_TRUE(screen->grabWindow(0).save(QDir(folder_).filePath(file)));
        QFile log(QDir(folder_).filePath(QStringLiteral("geometry.txt")));
        ASSERT_TRUE(log.open(QIODevice::Append | QIODevice::Text));
        QTextStream out(&log);
        const QRect frame = window->frameGeometry();
        const QRect area = screen->availableGeometry();
        const QWindow* parent =
            window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
        out << file << ": frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
            << frame.height() << " area " << area.width() << 'x' << area.height()
            << (area.contains(frame) ? " inside" : " OUTSIDE") << " transient-for "
            << (parent ? parent->title() : QStringLiteral("none")) << '\n';
    }

    // The window `name` opened from `opener`, shot, and closed.
    void open(QWidget* opener, const char* name, const QString& file,
              const std::function<void(QWidget&)>& prepare = {}) {
        SCOPED_TRACE(name);
        opener->raise();
        opener->activateWindow();
        QApplication::setActiveWindow(opener);
        QTest::qWait(200);
        QPointer<QWidget> window = app->showWindow(QString::fromLatin1(name));
        ASSERT_FALSE(window.isNull());
        settle(window);
        if (prepare) {
            prepare(*window);
            QTest::qWait(400);
        }
        // A window that leaves by what was done in it (the examples after a
        // Load) leaves its opener to be seen.
        shoot(window ? window.data() : opener, file);
        if (window && window != opener)
            window->close();
        QTest::qWait(200);
    }

    QString folder_;
};

TEST_F(DesktopScreenshotsTest, WindowsAsTheDesktopPlacesThem) {
    QWidget* project = app->projectWindow();
    shoot(project, QStringLiteral("project.png"));
    QWidget* options = app->showWindow(QStringLiteral("Main"));
    settle(options);
    shoot(options, QStringLiteral("options.png"));
    for (const char* name : {"PHPEmail", "PayPal", "formMailWin", "CouponWin", "SalesWin",
                             "ASPEmail", "PHPprint", "PayPalProWin"})
        open(options, name, QString::fromLatin1(name) + QStringLiteral(".png"));
    open(options, "GoogleWin", QStringLiteral("GoogleWin.png"));
    open(options, "ShipWin", QStringLiteral("ShipWin-order-cost.png"), [](QWidget& ship) {
        ship.findChild<QRadioButton*>(QStringLiteral("SomeShip2Button"))->setChecked(true);
    });
    options->close();
    open(project, "ExampleSiteWin", QStringLiteral("ExampleSiteWin.png"));
    // After Load, the project window shows the example's own output folder.
    open(project, "ExampleSiteWin", QStringLiteral("ExampleSiteWin-loaded.png"),
         [](QWidget& w) { w.findChild<QPushButton*>(QStringLiteral("PushButton1"))->click(); });
    open(project, "CheckUpdateWin", QStringLiteral("CheckUpdateWin.png"));
    open(project, "HelpWin", QStringLiteral("HelpWin.png"));
    open(project, "Assistant", QStringLiteral("Assistant.png"));
    open(project, "watermark", QStringLiteral("watermark-position.png"), [](QWidget& w) {
        w.findChild<QTabBar*>(QStringLiteral("TabPanel1Tabs"))->setCurrentIndex(0);
        auto* position = w.findChild<QComboBox*>(QStringLiteral("PopupMenu1"));
        position->setCurrentIndex(position->findText(QStringLiteral("Middle Center")));
        position->showPopup();
    });
    open(project, "watermark", QStringLiteral("watermark-fonts.png"), [](QWidget& w) {
        w.findChild<QTabBar*>(QStringLiteral("TabPanel1Tabs"))->setCurrentIndex(0);
        w.findChild<QComboBox*>(QStringLiteral("FontsPop"))->showPopup();
    });
    open(project, "watermark", QStringLiteral("watermark-tips.png"), [](QWidget& w) {
        w.findChild<QTabBar*>(QStringLiteral("TabPanel1Tabs"))->setCurrentIndex(6);
    });
    open(project, "CustomWiz", QStringLiteral("CustomWiz.png"));
    open(project, "AdHocWin", QStringLiteral("AdHocWin.png"));
}

// The questions and messages as the user meets them, in real message boxes:
// each is shot once the window manager has placed it, then answered.
class DesktopMessagesTest : public DesktopScreenshotsTest {
protected:
    // Runs `act`; the first message box it brings up is shot into `file` and
    // answered with the button of `role` (or the button captioned `caption`).
    void shootMessage(const QString& file, const std::function<void()>& act,
                      QMessageBox::ButtonRole role, const QString& caption = {}) {
        bool shot = false;
        QTimer poll;
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (shot || box == nullptr || !box->isVisible())
                return;
            shot = true;
            QTest::qWait(700);
            shoot(box, file);
            for (QAbstractButton* button : box->buttons())
                if (caption.isEmpty() ? box->buttonRole(button) == role
                                      : button->text().remove(u'&') == caption) {
                    button->click();
                    return;
                }
            box->buttons().first()->click();
        });
        poll.start();
        act();
        poll.stop();
        EXPECT_TRUE(shot) << file.toStdString();
    }

    ui::widgets::DialogInteraction dialogs;
};

TEST_F(DesktopMessagesTest, QuestionsAndMessagesAsTheDesktopShowsThem) {
    const platform::ScopedInteraction installed(dialogs);
    QWidget* project = app->projectWindow();
    // Every menu with its access keys.
    for (const char* name : {"UntitledMenu6", "UntitledMenu4", "UntitledMenu3", "UntitledMenu0"}) {
        QMenu* menu = app->menu().menu(QLatin1String(name));
        app->menu().setActiveAction(menu->menuAction());
        QTest::qWait(600);
        shoot(menu, QStringLiteral("menu-") + QLatin1String(name) + QStringLiteral(".png"));
        menu->hide();
        QTest::qWait(200);
    }
    // Open Recent with its numbered entries, one file name holding "&".
    app->Event_OpenDocument(writeProject(QStringLiteral("Hats & Caps.txt"), {"Hats"}));
    app->Event_OpenDocument(writeProject(QStringLiteral("shoes.txt"), {"Shoes"}));
    QMenu* file = app->menu().menu(QStringLiteral("UntitledMenu6"));
    app->menu().setActiveAction(file->menuAction());
    QTest::qWait(400);
    file->setActiveAction(app->menu().item(QStringLiteral("FileOpenRecent")));
    QMenu* recent = app->menu().menu(QStringLiteral("FileOpenRecent"));
    recent->popup(file->mapToGlobal(
        file->actionGeometry(app->menu().item(QStringLiteral("FileOpenRecent"))).topRight()));
    QTest::qWait(600);
    shoot(recent, QStringLiteral("menu-FileOpenRecent.png"));
    recent->hide();
    file->hide();
    QTest::qWait(200);

    // Loading an example over unsaved work.
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = QStringLiteral("My Kites");
    app->project().RollList.append(roll);
    // The examples window leaves once the example is opened.
    QPointer<QWidget> examples = app->showWindow(QStringLiteral("ExampleSiteWin"));
    settle(examples);
    shootMessage(
        QStringLiteral("example-unsaved-question.png"),
        [&] { examples->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click(); },
        QMessageBox::DestructiveRole);
    QTest::qWait(400);
    shoot(project, QStringLiteral("example-opened-alone.png"));
    EXPECT_TRUE(examples.isNull() || !examples->isVisible());

    // The card warning during a publish, over the progress window.
    settings::Settings& s = app->project().settings;
    s.set(keys::Main2::outputfolderText, QDir(folder_).filePath(QStringLiteral("site")));
    s.set(keys::prefs::outfield, QDir(folder_).filePath(QStringLiteral("site")));
    s.set(keys::prefs::BevelNone, false);
    s.set(keys::prefs::BevelPHPEmail, true);
    s.set(keys::prefs::phpto, QStringLiteral("orders@example.com"));
    s.set(keys::prefs::phpfrom, QStringLiteral("shop@example.com"));
    s.set(keys::prefs::phpsubject, QStringLiteral("Order"));
    for (int k = 10; k <= 17; ++k)
        s.set(keys::prefs::BI[k], true);
    app->projectWindow()->showSettings();
    settle(project);
    auto* publishAll = project->findChild<QPushButton*>(QStringLiteral("RemakeAllButton"));
    publishAll->setFocus();
    // The card warning, and whatever the run says at its end.
    int answered = 0;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        QTest::qWait(700);
        shoot(box, QStringLiteral("publish-message-%1.png").arg(++answered));
        box->buttons().first()->click();
    });
    poll.start();
    publishAll->click();
    poll.stop();
    QTest::qWait(400);
    shoot(project, QStringLiteral("after-publish-focus.png"));
    QFile focus(QDir(folder_).filePath(QStringLiteral("geometry.txt")));
    if (focus.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&focus);
        out << "focus after publish: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : QStringLiteral("none"))
            << '\n';
    }

    // Cancel with changes in the shipping window.
    QWidget* ship = app->showWindow(QStringLiteral("ShipWin"));
    settle(ship);
    ship->findChild<QLineEdit*>(QStringLiteral("groundField"))->setText(QStringLiteral("By mule"));
    shootMessage(
        QStringLiteral("ship-discard-question.png"), [&] { QTest::keyClick(ship, Qt::Key_Escape); },
        QMessageBox::RejectRole);
    EXPECT_TRUE(ship->isVisible());
    ship->findChild<QLineEdit*>(QStringLiteral("groundField"))->setText(QStringLiteral("Ground"));
    QTest::keyClick(ship, Qt::Key_Escape);

    // The update prompt while the user works in the site options.
    QWidget* options = app->showWindow(QStringLiteral("Main"));
    settle(options);
    app->projectWindow()->offerUpdatePrompt();
    QTest::qWait(2000);
    QWidget* prompt = app->existingWindow(QStringLiteral("CheckUpdateWin"));
    ASSERT_NE(prompt, nullptr);
    shoot(prompt, QStringLiteral("update-prompt-without-focus.png"));
    QFile active(QDir(folder_).filePath(QStringLiteral("geometry.txt")));
    if (active.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&active);
        out << "active with the prompt up: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                             : QStringLiteral("none"))
            << '\n';
    }
    prompt->close();
    options->close();

    // Create Coupon File before the site was ever published.
    s.set(keys::Main2::outputfolderText, QDir(folder_).filePath(QStringLiteral("unpublished")));
    // The coupon folder is not opened in a file browser: the handler has no
    // slot for it.
    QObject noBrowser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &noBrowser, "noSuchSlot");
    QWidget* coupons = app->showWindow(QStringLiteral("CouponWin"));
    settle(coupons);
    shootMessage(
        QStringLiteral("coupon-before-publish.png"),
        [&] { coupons->findChild<QPushButton*>(QStringLiteral("CreateButton"))->click(); },
        QMessageBox::AcceptRole);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    coupons->close();
}

// The questions of leaving and saving: quitting with edits in two windows,
// a save over a file another copy changed, a second copy opening the file
// this one holds; and Skip on the update prompt over the product editor.
TEST_F(DesktopMessagesTest, LeavingAndSavingQuestionsAsTheDesktopShowsThem) {
    const platform::ScopedInteraction installed(dialogs);
    QWidget* project = app->projectWindow();
    const auto note = [this](const QString& line) {
        QFile log(QDir(folder_).filePath(QStringLiteral("geometry.txt")));
        if (log.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&log) << line << '\n';
    };
    const QString shop = writeProject(QStringLiteral("shop.txt"), {"Kites"});
    app->Event_OpenDocument(shop);
    settle(project);

    // Two windows with edits, then Quit: one question names both; Keep
    // editing.
    QWidget* ship = app->showWindow(QStringLiteral("ShipWin"));
    settle(ship);
    ship->findChild<QLineEdit*>(QStringLiteral("groundField"))->setText(QStringLiteral("By mule"));
    QWidget* texts = app->showWindow(QStringLiteral("WinText"));
    settle(texts);
    for (QLineEdit* edit : texts->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
            edit->setText(edit->text() + QStringLiteral(" (new)"));
            break;
        }
    shootMessage(
        QStringLiteral("leave-windows-question.png"), [&] { app->quit(); },
        QMessageBox::RejectRole);
    EXPECT_TRUE(project->isVisible());
    EXPECT_TRUE(ship->isVisible());
    EXPECT_TRUE(texts->isVisible());

    // Another copy saved the file meanwhile: Save asks; Cancel.
    {
        model::Project other;
        model::ProjectDocument theirs(other);
        theirs.loadFile(shop);
        other.RollList.first()->RollMainName = QStringLiteral("Their kites");
        ASSERT_TRUE(theirs.MenuSaveMXP());
    }
    app->project().RollList.first()->RollMainName = QStringLiteral("My kites");
    shootMessage(
        QStringLiteral("save-changed-on-disk.png"), [&] { app->dispatch("FileSave"); },
        QMessageBox::RejectRole);
    EXPECT_TRUE(test::readBytes(shop).contains("Their kites"));

    // A second copy opens the file this one holds.
    {
        model::Project second;
        model::ProjectDocument copy(second);
        copy.setHoldsFiles(true);
        shootMessage(
            QStringLiteral("second-copy-told.png"), [&] { copy.loadFile(shop); },
            QMessageBox::AcceptRole);
    }

    // The project's folder went: Save names the file and offers Save As.
    {
        const QString folder = path(QStringLiteral("gone"));
        QDir().mkpath(folder);
        app->document().setIdentity(folder + QStringLiteral("/shop.txt"));
        QDir(folder).removeRecursively();
        shootMessage(
            QStringLiteral("save-folder-gone.png"), [&] { app->dispatch("FileSave"); },
            QMessageBox::RejectRole);
        app->document().setIdentity(shop);
    }

    // Open Test Mails Folder while the file manager comes up.
    {
        QObject noBrowser;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &noBrowser, "noSuchSlot");
        QDir().mkpath(app->shopOpener().server().mailFolder());
        shootMessage(
            QStringLiteral("test-mails-opening.png"), [&] { app->dispatch("FileTestMails"); },
            QMessageBox::AcceptRole);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // A shop served again, after a restart, at the address its tab has.
    if (!project::LocalShopServer::findPhp().isEmpty()) {
        const QString site = path(QStringLiteral("served"));
        QDir().mkpath(site);
        test::writeBytes(site + QStringLiteral("/index.html"), "shop");
        const auto noTab = [](const QUrl&) { return true; };
        {
            PublishedShopOpener before(project::LocalShopServer::findPhp(),
                                       platform::AppPaths::configFolder(), noTab);
            shootMessage(
                QStringLiteral("publish-first-note.png"),
                [&] { before.open(site + QStringLiteral("/index.html")); },
                QMessageBox::AcceptRole);
        }
        PublishedShopOpener after(project::LocalShopServer::findPhp(),
                                  platform::AppPaths::configFolder(), noTab);
        shootMessage(
            QStringLiteral("publish-served-again.png"),
            [&] { after.open(site + QStringLiteral("/index.html")); }, QMessageBox::AcceptRole);
    }

    // The update prompt over the product editor, left with Skip.
    ui.clear();
    ship->findChild<QLineEdit*>(QStringLiteral("groundField"))->clear();
    ship->close();
    texts->close();
    ui::project::NewCategoryRequest request;
    request.name = QStringLiteral("Hats");
    app->projectWindow()->hooks().openNewCategoryEditor(request);
    QPointer<QWidget> editor = ui::editor::ProductEditor::existing();
    ASSERT_FALSE(editor.isNull());
    // Whatever the editor opened over itself (Add Product) goes first.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != editor && top->isVisible() && top->parentWidget() == editor)
            top->close();
    settle(editor);
    app->projectWindow()->offerUpdatePrompt();
    QTest::qWait(1500);
    QWidget* prompt = app->existingWindow(QStringLiteral("CheckUpdateWin"));
    ASSERT_NE(prompt, nullptr);
    shoot(prompt, QStringLiteral("update-prompt-over-editor.png"));
    prompt->activateWindow();
    QTest::qWait(400);
    note(QStringLiteral("before Skip: active ") + (QApplication::activeWindow()
                                                       ? QApplication::activeWindow()->objectName()
                                                       : QStringLiteral("none")));
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("SkipButton")),
                      Qt::LeftButton);
    QTest::qWait(800);
    shoot(editor, QStringLiteral("update-skip-editor-front.png"));
    note(QStringLiteral("after Skip: active ") + (QApplication::activeWindow()
                                                      ? QApplication::activeWindow()->objectName()
                                                      : QStringLiteral("none")));
    EXPECT_EQ(QApplication::activeWindow(), editor.data());
}

// The message boxes, but a file or folder chosen without the file dialog.
class DialogsWithChoices final : public platform::UserInteraction {
public:
    QString file;
    QString folder;
    ui::widgets::DialogInteraction boxes;

    void showMessage(const QString& text) override { boxes.showMessage(text); }
    void tell(MessageKind kind, const QString& text) override { boxes.tell(kind, text); }
    Answer ask(const QString& text, bool withNo) override { return boxes.ask(text, withNo); }
    Answer askToSave(const QString& text) override { return boxes.askToSave(text); }
    Answer askChoice(const QString& text, const QString& yes, const QString& no) override {
        return boxes.askChoice(text, yes, no);
    }
    std::optional<QString> chooseOpenFile(const QString&, const QStringList&,
                                          const QString&) override {
        return file;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&,
                                          const QStringList&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return folder; }
};

// The questions and notes of a newcomer's first shop: the example loaded
// (where the keyboard is then), Publish with nothing filled in, the
// products without a price, the shop's server, the coupons switched off,
// a message over a window at the screen's right edge, and Load over
// categories.
TEST_F(DesktopMessagesTest, ANewcomersQuestionsAsTheDesktopShowsThem) {
    DialogsWithChoices choices;
    const platform::ScopedInteraction installed(choices);
    QObject noBrowser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &noBrowser, "noSuchSlot");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &noBrowser, "noSuchSlot");
    QWidget* project = app->projectWindow();
    const auto note = [this](const QString& line) {
        QFile log(QDir(folder_).filePath(QStringLiteral("geometry.txt")));
        if (log.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&log) << line << '\n';
    };

    QWidget* examples = app->showWindow(QStringLiteral("ExampleSiteWin"));
    settle(examples);
    examples->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
    QTest::qWait(800);
    shoot(project, QStringLiteral("new-example-loaded.png"));
    note(QStringLiteral("after Load Example: active ") +
         (QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                       : QStringLiteral("none")) +
         QStringLiteral(", focus ") +
         (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                      : QStringLiteral("none")));
    // The window manager gave the keyboard back to the project window: the
    // menus' keys reach it at once.
    EXPECT_EQ(QApplication::activeWindow(), project);
    EXPECT_EQ(QApplication::focusWidget(), project->findChild<QWidget*>(QStringLiteral("RollBox")));

    // Nothing filled in: one question, and the folder chooser from it.
    settings::Settings& s = app->project().settings;
    s.set(keys::Main2::outputfolderText, QString());
    s.set(keys::Main2::EventNameField, QString());
    app->projectWindow()->showSettings();
    choices.folder = QDir(folder_).filePath(QStringLiteral("new-site"));
    QDir().mkpath(choices.folder);
    auto* publishAll = project->findChild<QPushButton*>(QStringLiteral("RemakeAllButton"));
    shootMessage(
        QStringLiteral("new-publish-missing.png"), [&] { publishAll->click(); },
        QMessageBox::AcceptRole, QStringLiteral("Select Output Folder"));
    QTest::qWait(400);
    shoot(project, QStringLiteral("new-publish-name-waits.png"));
    note(QStringLiteral("after the folder was chosen: focus ") +
         (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                      : QStringLiteral("none")));
    EXPECT_EQ(QApplication::focusWidget(),
              project->findChild<QWidget*>(QStringLiteral("EventNameField")));

    // The run's notes (the products without a price among them), each shot.
    auto* siteName = project->findChild<QLineEdit*>(QStringLiteral("EventNameField"));
    siteName->setFocus();
    QTest::keyClicks(siteName, QStringLiteral("Kite Shop"));
    for (const auto& roll : app->project().RollList)
        roll->Rolloptions = QStringList(roll->Rollcontents.size(), QString());
    int told = 0;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        QTest::qWait(700);
        shoot(box, QStringLiteral("new-publish-note-%1.png").arg(++told));
        box->buttons().first()->click();
    });
    poll.start();
    publishAll->click();
    poll.stop();

    // Coupons switched off, pressed with the window at the screen's right
    // edge: the message stands centred over the window that shows it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget* coupons = app->showWindow(QStringLiteral("CouponWin"));
    settle(coupons);
    coupons->move(area.right() - coupons->frameGeometry().width() - 40, coupons->y());
    QTest::qWait(400);
    coupons->findChild<QCheckBox*>(QStringLiteral("UsingCouponsBox"))->setChecked(false);
    QRect box;
    shootMessage(
        QStringLiteral("new-coupons-off-right.png"),
        [&] {
            QTimer::singleShot(500, [&] {
                if (QWidget* shown = QApplication::activeModalWidget())
                    box = shown->frameGeometry();
            });
            coupons->findChild<QPushButton*>(QStringLiteral("CreateButton"))->click();
        },
        QMessageBox::AcceptRole);
    note(QStringLiteral("coupon message centre x %1, coupon window centre x %2")
             .arg(box.center().x())
             .arg(coupons->frameGeometry().center().x()));
    ASSERT_TRUE(box.isValid());
    EXPECT_LE(std::abs(box.center().x() - coupons->frameGeometry().center().x()), 2);
    coupons->close();

    // Load over the example's categories asks.
    choices.file = writeProject(QStringLiteral("mine.txt"), {"Mine"});
    shootMessage(
        QStringLiteral("new-load-choice.png"), [&] { app->dispatch(QStringLiteral("FileLoad")); },
        QMessageBox::RejectRole, QStringLiteral("Add to this project"));
    QTest::qWait(400);
    shoot(project, QStringLiteral("new-load-added-title.png"));
    note(QStringLiteral("title after Add: ") + project->windowTitle());
    EXPECT_TRUE(project->windowTitle().startsWith(QStringLiteral("mine.txt (added to ")))
        << project->windowTitle().toStdString();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace
} // namespace merxly::app
