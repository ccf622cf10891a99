#include "app_fixture.h"

#include "settings/keys/application/album.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/php_email.h"
#include "support/popup_test_helper.h"
#include "ui/editor/product_editor.h"
#include "ui/options/custom_logo_win.h"
#include "ui/options/options_window.h"
#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/project/category_dialogs.h"
#include "ui/project/new_category_dialog.h"
#include "ui/widgets/dialog_interaction.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/window_behaviour.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace merxly::app {
namespace {

// A window that holds edits, as the tables of its ways out see it.
struct EditCase {
    QString name;
    std::function<QWidget*()> open;
    // Makes a change the window's Save would store.
    std::function<void(QWidget&)> change;
    // What the project holds of that change besides its settings.
    std::function<QString()> stored{};
    // The window's Cancel where it is captioned otherwise ("Close").
    const char* cancelName = nullptr;
    // A window of the program rather than of the project: it stays open
    // when the project is left.
    bool ofTheProgram = false;
};

class WindowBehaviourTest : public test::AppTest {
protected:
    WindowBehaviourTest() { startApp(); }

    ui::project::ProjectWindow& window() { return *app->projectWindow(); }

    // The key as the user types it: to the focused control, or to the
    // window when nothing in it has focus.
    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus != nullptr && focus->isVisible() ? focus : window, key, modifiers);
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }

    ui::editor::ProductEditor* openEditor() {
        ui::project::NewCategoryRequest request;
        request.name = QStringLiteral("Hats");
        window().hooks().openNewCategoryEditor(request);
        return ui::editor::ProductEditor::existing();
    }

    // Every window that holds edits, each with a change its Save would
    // store. The project holds a category ("category properties" edits the
    // first).
    std::vector<EditCase> editCases() {
        const auto field = [](QWidget& w, const char* name) {
            auto* found = w.findChild<QLineEdit*>(QLatin1String(name));
            EXPECT_NE(found, nullptr) << name;
            return found;
        };
        const auto typeInto = [field](const char* name, const char* text) {
            return
                [field, name, text](QWidget& w) { field(w, name)->setText(QLatin1String(text)); };
        };
        const auto shown = [this](const char* name) {
            return [this, name] { return app->showWindow(QLatin1String(name)); };
        };
        // The first field the merchant can type into.
        const auto typeInFirstField = [](QWidget& w) {
            for (QLineEdit* edit : w.findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                    edit->setText(edit->text() + QStringLiteral("x"));
                    return;
                }
            for (QPlainTextEdit* edit : w.findChildren<QPlainTextEdit*>())
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                    edit->setPlainText(edit->toPlainText() + QStringLiteral("x"));
                    return;
                }
            // A window whose fields wait for a box, or one of choices only.
            for (QCheckBox* box : w.findChildren<QCheckBox*>())
                if (box->isVisible() && box->isEnabled()) {
                    box->click();
                    return;
                }
            for (QRadioButton* choice : w.findChildren<QRadioButton*>())
                if (choice->isVisible() && choice->isEnabled() && !choice->isChecked()) {
                    choice->click();
                    return;
                }
            ADD_FAILURE() << "no field to type into";
        };
        const auto tick = [](const char* name) {
            return [name](QWidget& w) {
                auto* box = w.findChild<QAbstractButton*>(QLatin1String(name));
                ASSERT_NE(box, nullptr) << name;
                box->click();
            };
        };
        std::vector<EditCase> cases = {
            {"site options", shown("Main"), typeInto("fCSSURL", "https://x.example/a.css")},
            {"shipping", shown("ShipWin"), typeInto("groundField", "By mule")},
            {"product editor", [this] { return openEditor(); },
             [](QWidget& w) {
                 model::Product kite;
                 kite.contents = QStringLiteral("Kite");
                 kite.rotation = QStringLiteral("0");
                 ASSERT_TRUE(static_cast<ui::editor::ProductEditor&>(w).addProduct(kite));
             },
             [this] { return QString::number(app->project().RollList.size()); }},
            {"coupon button text", shown("CouponWin"), typeInto("couponButtonField", "Use it")},
            // A coupon saved into the list with the row's own Save is an edit
            // of the window until the window stores the list.
            {"coupon row", shown("CouponWin"),
             [field](QWidget& w) {
                 field(w, "namefield")->setText(QStringLiteral("SPRING"));
                 w.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))
                     ->findChild<QPushButton*>(QStringLiteral("SaveButton1"))
                     ->click();
                 field(w, "namefield")->clear();
             },
             [] {
                 return QFileInfo::exists(config(QStringLiteral("coupon.txt")))
                            ? QStringLiteral("list")
                            : QString();
             }},
            {"discount", shown("DiscountWin"), typeInto("DiscountCheckoutTextfield", "Less")},
            {"tax exemption", shown("SalesWin"), typeInto("fSalesExemptMessage", "Exempt")},
            {"billing and shipping", shown("BSWin"), tick("fBI(0)")},
            {"verify on submit", shown("winVerify"), typeInto("EditField1", "Please")},
            {"watermark", shown("watermark"), typeInFirstField},
            {"page texts", shown("WinText"), typeInFirstField},
            {"category page", shown("MainIndexWin"), typeInFirstField},
            {"image protection", shown("JavaScriptWin"), tick("ProtectBox")},
            {"preprocessing text",
             shown("PreprocessWin"),
             [](QWidget& w) {
                 auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("fpreprocessingText"));
                 ASSERT_NE(text, nullptr);
                 text->setPlainText(QStringLiteral("<?php ?>"));
             },
             {},
             "closebutton1"},
            {"user feedback",
             shown("FeedbackWin"),
             typeInto("nameField", "Ann"),
             {},
             "PushButton1",
             true},
            // A category handed on to nothing yet: its folder, name and text.
            {"new category",
             [this] {
                 window().findChild<QPushButton*>(QStringLiteral("AddButton"))->click();
                 return window().newCategoryDialog();
             },
             [](QWidget& w) {
                 static_cast<ui::project::WinAddConfig&>(w).sourceChosen(2);
                 w.findChild<QLineEdit*>(QStringLiteral("RollNameField"))->setText("Caps");
             },
             [this] { return QString::number(app->project().RollList.size()); }},
            {"template wizard", shown("CustomWiz"),
             [](QWidget& w) {
                 auto* page = w.findChild<QPlainTextEdit*>();
                 ASSERT_NE(page, nullptr);
                 page->setPlainText(QStringLiteral("<html></html>"));
             }},
            {"category properties",
             [this] {
                 auto* dialog =
                     new ui::project::CategoryWin(*app->project().RollList.first(), &window());
                 dialog->setAttribute(Qt::WA_DeleteOnClose);
                 dialog->show();
                 return dialog;
             },
             typeInto("EditField1", "Sails"),
             [this] { return app->project().RollList.first()->RollMainName; }},
        };
        for (const QString& name : ui::ordermethods::orderMethodDialogNames())
            cases.push_back(
                {name, [this, name] { return app->showWindow(name); }, typeInFirstField});
        return cases;
    }
};

// Escape is each window's Cancel.
TEST_F(WindowBehaviourTest, EscapeClosesEveryDialogAsItsCancelDoes) {
    for (const char* name : {"Main", "PayPal", "formMailWin", "ASPEmail", "PHPprint", "GoogleWin",
                             "watermark", "CouponWin", "ShipWin", "HelpWin", "ExampleSiteWin"}) {
        SCOPED_TRACE(name);
        QPointer<QWidget> shown = app->showWindow(QString::fromLatin1(name));
        ASSERT_FALSE(shown.isNull());
        activate(shown);
        press(shown, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    }
    QPointer<QWidget> editor = openEditor();
    ASSERT_FALSE(editor.isNull());
    activate(editor);
    press(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    // The project window is no dialog: Escape leaves it.
    activate(&window());
    press(&window(), Qt::Key_Escape);
    EXPECT_TRUE(window().isVisible());
}

// Escape in PHP Print is its Cancel, with what Cancel does to the options
// window's choice.
TEST_F(WindowBehaviourTest, EscapeRunsTheCancelButtonsOwnAction) {
    QWidget* options = app->showWindow(QStringLiteral("Main"));
    auto* print = options->findChild<QRadioButton*>(QStringLiteral("oRadioPHPPrint"));
    ASSERT_NE(print, nullptr);
    print->setChecked(true);
    QPointer<QWidget> dialog = app->showWindow(QStringLiteral("PHPprint"));
    activate(dialog);
    press(dialog, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_TRUE(options->findChild<QRadioButton*>(QStringLiteral("oRadioNone"))->isChecked());
}

// Return presses the focused button, as Space does.
TEST_F(WindowBehaviourTest, ReturnPressesTheFocusedButton) {
    QWidget* coupons = app->showWindow(QStringLiteral("CouponWin"));
    activate(coupons);
    auto* list = coupons->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    const int rows = list->topLevelItemCount();
    coupons->findChild<QLineEdit*>(QStringLiteral("namefield"))->setText(QStringLiteral("SAVE5"));
    auto* add = coupons->findChild<QPushButton*>(QStringLiteral("NewButton1"));
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(list->topLevelItemCount(), rows + 1);
    QTest::keyClick(add, Qt::Key_Space);
    EXPECT_EQ(list->topLevelItemCount(), rows + 2);
    QPointer<QWidget> shown = coupons;
    auto* cancel = coupons->findChild<QPushButton*>(QStringLiteral("cancelButton"));
    cancel->setFocus();
    // The coupons added are edits: Cancel asks before it drops them.
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
}

// The menus open from the keyboard: Alt and a menu's letter, or F10.
TEST_F(WindowBehaviourTest, MenusOpenFromTheKeyboard) {
    activate(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QMenu* file = window().menuBar()->findChild<QMenu*>(QStringLiteral("UntitledMenu6"));
    ASSERT_NE(file, nullptr);
    QTest::keyClick(&window(), Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    file->close();
    QCoreApplication::processEvents();
    QMenu* help = window().menuBar()->findChild<QMenu*>(QStringLiteral("UntitledMenu0"));
    ASSERT_NE(help, nullptr);
    activate(&window());
    QTest::keyClick(&window(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return help->isVisible(); }, 2000));
    help->close();
}

// A dialog belongs to the window it was opened from and lies inside the
// screen's available area, however large.
TEST_F(WindowBehaviourTest, DialogsAreTransientForTheirOpenerAndOnTheScreen) {
    QWidget* options = app->showWindow(QStringLiteral("Main"));
    activate(options);
    for (const char* name : {"PayPal", "PHPEmail", "formMailWin", "CouponWin", "GoogleWin"}) {
        SCOPED_TRACE(name);
        activate(options);
        QWidget* dialog = app->showWindow(QString::fromLatin1(name));
        ASSERT_NE(dialog, nullptr);
        QCoreApplication::processEvents();
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), options->windowHandle());
        const QRect area = dialog->screen()->availableGeometry();
        const QRect at = dialog->geometry();
        EXPECT_GE(at.left(), area.left());
        EXPECT_GE(at.top(), area.top());
        const QRect frame = dialog->frameGeometry();
        if (frame.width() <= area.width() && frame.height() <= area.height()) {
            EXPECT_LE(at.right(), area.right());
            EXPECT_LE(at.bottom(), area.bottom());
        }
        dialog->close();
    }
    // Opened from the project window, a window belongs to it.
    activate(&window());
    QWidget* examples = app->showWindow(QStringLiteral("ExampleSiteWin"));
    ASSERT_NE(examples->windowHandle(), nullptr);
    EXPECT_EQ(examples->windowHandle()->transientParent(), window().windowHandle());
}

// The project window comes back where it was left, but never with its
// bottom or right edge off the available area (a screen smaller than it was,
// a panel added): taller than the area, it starts at the area's top.
TEST_F(WindowBehaviourTest, TheProjectWindowShowsInsideTheAvailableArea) {
    const QRect area = window().screen()->availableGeometry();
    for (const QPoint left : {QPoint(area.right() - 100, area.bottom() - 40),
                              QPoint(area.left() - 300, area.top() - 200)}) {
        SCOPED_TRACE(left.x());
        window().hide();
        window().move(left);
        window().show();
        QCoreApplication::processEvents();
        const QRect at = window().geometry();
        EXPECT_GE(at.left(), area.left());
        EXPECT_GE(at.top(), area.top());
        // Larger than the area, its frame starts at the area's corner.
        const QRect frame = window().frameGeometry();
        if (frame.width() <= area.width()) {
            EXPECT_LE(frame.right(), area.right());
        } else {
            EXPECT_EQ(frame.left(), area.left());
        }
        if (frame.height() <= area.height()) {
            EXPECT_LE(frame.bottom(), area.bottom());
        } else {
            EXPECT_EQ(frame.top(), area.top());
        }
    }
}

// After Load the examples window leaves and the project window, in front,
// holds the keyboard in its category list, so the menus' keys (Alt+F,
// Ctrl+S) reach it at once.
TEST_F(WindowBehaviourTest, AfterLoadingAnExampleTheProjectWindowHoldsTheKeyboard) {
    activate(&window());
    QPointer<QWidget> examples = app->showWindow(QStringLiteral("ExampleSiteWin"));
    ASSERT_FALSE(examples.isNull());
    activate(examples);
    ASSERT_EQ(QApplication::activeWindow(), examples.data());
    examples->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
    QTest::qWait(50);
    EXPECT_TRUE(examples.isNull() || !examples->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
    EXPECT_EQ(QApplication::activeWindow(), &window());
    EXPECT_EQ(QApplication::focusWidget(), window().findChild<QWidget*>(QStringLiteral("RollBox")));
    EXPECT_FALSE(app->projectWindow()->categoryModel().rowCount() == 0);
}

// The update prompt comes from a timer while any window may be in front;
// it belongs to the project window, so it outlives a dialog that was active
// then and stays over the project window.
TEST_F(WindowBehaviourTest, TheUpdatePromptBelongsToTheProjectWindow) {
    QWidget* options = app->showWindow(QStringLiteral("Main"));
    activate(options);
    QPointer<QWidget> payPal = app->showWindow(QStringLiteral("PayPal"));
    activate(payPal);
    window().offerUpdatePrompt();
    QCoreApplication::processEvents();
    QWidget* prompt = app->existingWindow(QStringLiteral("CheckUpdateWin"));
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->isVisible());
    ASSERT_NE(prompt->windowHandle(), nullptr);
    EXPECT_EQ(prompt->windowHandle()->transientParent(), window().windowHandle());
    EXPECT_TRUE(window().geometry().contains(prompt->geometry().center()));
    payPal->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt->windowHandle()->transientParent(), window().windowHandle());
}

// The prompt waits while a modal window is open (a question, the new
// category's folder dialog), and comes once it is gone.
TEST_F(WindowBehaviourTest, TheUpdatePromptWaitsForAModalWindowToClose) {
    auto* timer = window().findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    QWidget question;
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    window().offerUpdatePrompt();
    QCoreApplication::processEvents();
    EXPECT_EQ(app->existingWindow(QStringLiteral("CheckUpdateWin")), nullptr);
    EXPECT_TRUE(timer->isActive());
    question.close();
    // The timer's next turn.
    window().offerUpdatePrompt();
    QCoreApplication::processEvents();
    QWidget* prompt = app->existingWindow(QStringLiteral("CheckUpdateWin"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(timer->isActive());
}

// A window that closes gives the keyboard back to the window it was opened
// from, even when another application's window was clicked meanwhile.
TEST_F(WindowBehaviourTest, AClosingWindowActivatesTheWindowItWasOpenedFrom) {
    activate(&window());
    QPointer<QWidget> shipping = app->showWindow(QStringLiteral("ShipWin"));
    ASSERT_FALSE(shipping.isNull());
    activate(shipping);
    // Another application's window comes between: the manager would hand
    // the keyboard to it.
    // (Not opened by this program: it shows without taking the keyboard,
    // until it is clicked.)
    QWidget other;
    other.setAttribute(Qt::WA_ShowWithoutActivating);
    other.show();
    activate(&other);
    activate(shipping);
    ui::widgets::WindowBehaviour::cancelButton(*shipping)->click();
    // The window goes, then its opener asks the desktop for the keyboard.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window());
}

// Configure Category opens the editor and closes its own window: the
// editor, not the project window under it, is what the user goes on with,
// even while the window manager has not yet handed it the keyboard.
TEST_F(WindowBehaviourTest, TheEditorAWindowOpensStaysInFrontWhenThatWindowCloses) {
    activate(&window());
    window().findChild<QPushButton*>(QStringLiteral("AddButton"))->click();
    QPointer<ui::project::WinAddConfig> adding = window().newCategoryDialog();
    ASSERT_FALSE(adding.isNull());
    activate(adding);
    const auto openEditor = window().hooks().openNewCategoryEditor;
    window().hooks().openNewCategoryEditor = [&](const ui::project::NewCategoryRequest& request) {
        openEditor(request);
        // The manager is slow: the keyboard is still where it was.
        activate(adding);
    };
    adding->sourceChosen(2);
    adding->findChild<QLineEdit*>(QStringLiteral("RollNameField"))->setText(QStringLiteral("Caps"));
    adding->confirmCategory();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QPointer<QWidget> editor = ui::editor::ProductEditor::existing();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(adding.isNull() || !adding->isVisible());
    EXPECT_TRUE(editor->isVisible());
    // The editor, or the window it opened itself over it (Add Product).
    const QWidget* active = QApplication::activeWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active == editor || active->parentWidget() == editor)
        << active->objectName().toStdString();
    window().hooks().openNewCategoryEditor = openEditor;
}

// The prompt comes unasked about twelve seconds after the start, while the
// user types elsewhere: it shows without taking the keyboard, so a Return
// meant for the window in use does not run its Check.
TEST_F(WindowBehaviourTest, TheUpdatePromptLeavesTheKeyboardWhereItWas) {
    activate(&window());
    auto* siteName = window().findChild<QLineEdit*>(QStringLiteral("EventNameField"));
    ASSERT_NE(siteName, nullptr);
    siteName->setFocus();
    window().offerUpdatePrompt();
    QTest::qWait(100);
    QPointer<QWidget> prompt = app->existingWindow(QStringLiteral("CheckUpdateWin"));
    ASSERT_FALSE(prompt.isNull());
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(prompt->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &window());
    EXPECT_EQ(QApplication::focusWidget(), siteName);
    press(&window(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(prompt.isNull());
    EXPECT_EQ(app->existingWindow(QStringLiteral("UpdateProjectWin")), nullptr);
}

// The prompt comes over the editor the user works in; clicked and left with
// Skip, it hands the keyboard back to the editor, which stays in front, not
// to the project window it belongs to.
TEST_F(WindowBehaviourTest, SkipOnTheUpdatePromptLeavesTheEditorInFront) {
    activate(&window());
    QPointer<QWidget> editor = openEditor();
    ASSERT_FALSE(editor.isNull());
    activate(editor);
    ASSERT_EQ(QApplication::activeWindow(), editor.data());
    window().offerUpdatePrompt();
    QCoreApplication::processEvents();
    QPointer<QWidget> prompt = app->existingWindow(QStringLiteral("CheckUpdateWin"));
    ASSERT_FALSE(prompt.isNull());
    ASSERT_TRUE(prompt->isVisible());
    // The user clicks the prompt once its first moment is over (in that
    // moment an activation is the window manager's, and handed back).
    ASSERT_TRUE(QTest::qWaitFor(
        [&prompt] {
            activate(prompt);
            return QApplication::activeWindow() == prompt.data();
        },
        5000));
    auto* skip = prompt->findChild<QPushButton*>(QStringLiteral("SkipButton"));
    ASSERT_NE(skip, nullptr);
    QTest::mouseClick(skip, Qt::LeftButton);
    EXPECT_TRUE(prompt.isNull() || !prompt->isVisible());
    // The prompt goes, then the window it came over asks for the keyboard.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), editor.data())
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : std::string("none"));
}

// Escape, Cancel, the close box or Ctrl+W of a window that edits: closes at
// once when nothing was changed, and opened and left it marks nothing; with
// changes it asks, and only Discard loses them. Every window that holds
// edits is here.
TEST_F(WindowBehaviourTest, EscapeCancelOrCloseBoxAsksBeforeChangesAreLost) {
    using Answer = platform::UserInteraction::Answer;
    using Case = EditCase;
    addCategory(QStringLiteral("Kites"));
    window().reloadCategories();
    const std::vector<Case> cases = editCases();

    const settings::Settings& s = app->project().settings;
    enum class Way { Escape, Cancel, CloseBox, CtrlW };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto stored = [&c] { return c.stored ? c.stored() : QString(); };
        const QString before = stored();
        for (const Way way : {Way::Escape, Way::Cancel, Way::CloseBox, Way::CtrlW}) {
            SCOPED_TRACE(way == Way::Escape     ? "Escape"
                         : way == Way::Cancel   ? "Cancel"
                         : way == Way::CloseBox ? "close box"
                                                : "Ctrl+W");
            const auto cancel = [&](QWidget* w) {
                activate(w);
                if (way == Way::Escape)
                    press(w, Qt::Key_Escape);
                else if (way == Way::Cancel) {
                    QPushButton* button =
                        c.cancelName != nullptr
                            ? w->findChild<QPushButton*>(QLatin1String(c.cancelName))
                            : ui::widgets::WindowBehaviour::cancelButton(*w);
                    ASSERT_NE(button, nullptr);
                    button->click();
                } else if (way == Way::CtrlW)
                    press(w, Qt::Key_W, Qt::ControlModifier);
                else {
                    // As the window manager sends it for the close box: a
                    // window that accepts it is then closed.
                    QCloseEvent close;
                    QSpontaneKeyEvent::setSpontaneous(&close);
                    // Delivered as it comes, without sendEvent's own mark.
                    QCoreApplication::instance()->notify(w, &close);
                    if (close.isAccepted())
                        w->close();
                }
                QCoreApplication::processEvents();
            };
            const auto closed = [](const QPointer<QWidget>& w) {
                return w.isNull() || !w->isVisible();
            };
            ui.clear();
            const std::optional<QString> project = app->document().projectText();
            QPointer<QWidget> window = c.open();
            ASSERT_FALSE(window.isNull());
            cancel(window);
            EXPECT_TRUE(closed(window)) << "unchanged";
            EXPECT_TRUE(ui.questions().isEmpty());
            // Opened and left, the window changed nothing the project file
            // keeps, so Load and Quit have nothing to ask about.
            EXPECT_EQ(app->document().projectText(), project) << "unchanged";
            // What opening the window itself keeps of no file counts for
            // nothing.
            const settings::Settings settled = s;

            window = c.open();
            ASSERT_FALSE(window.isNull());
            c.change(*window);
            ui.queueAnswer(Answer::Cancel);
            cancel(window);
            ASSERT_FALSE(closed(window)) << "kept editing";
            EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
            ui.queueAnswer(Answer::Yes);
            cancel(window);
            EXPECT_TRUE(closed(window)) << "discarded";
            EXPECT_EQ(ui.questions().size(), 2);
            EXPECT_EQ(stored(), before);
            EXPECT_TRUE(s == settled);
            // Discarded is gone: opened again, the window has nothing to
            // ask about.
            ui.clear();
            window = c.open();
            cancel(window);
            EXPECT_TRUE(closed(window)) << "reopened";
            EXPECT_TRUE(ui.questions().isEmpty());
        }
    }
}

// Leaving the program or the project with a window's edits not saved: one
// question names the window. Keep editing keeps the program, the project,
// the window and its edit; Discard closes the window, and the project that
// follows (or the file left) holds nothing of the edit.
TEST_F(WindowBehaviourTest, EveryWayOfLeavingAsksAboutTheEditsOfEveryWindow) {
    using Answer = platform::UserInteraction::Answer;
    // Two shops saved as the program saves them, each with every setting.
    const auto saved = [this](const char* name, const char* category) {
        app.reset();
        startApp();
        addCategory(QLatin1String(category));
        ui.queueChoice(path(QLatin1String(name)));
        EXPECT_TRUE(app->dispatch("FileSavedEderas"));
        return path(QLatin1String(name));
    };
    const QString next = saved("next.txt", "Shoes");
    const QString shop = saved("shop.txt", "Kites");
    const QByteArray shopBytes = test::readBytes(shop);
    enum class Leave { Quit, CloseBox, New, Load, OpenRecent };
    const struct {
        const char* name;
        Leave way;
        // The categories then shown; none when the program ends.
        std::optional<QStringList> after;
    } ways[] = {
        {"Quit", Leave::Quit, std::nullopt},
        {"project window's close box", Leave::CloseBox, std::nullopt},
        {"New", Leave::New, QStringList{}},
        {"Load, open alone", Leave::Load, QStringList{"Shoes"}},
        {"Open Recent", Leave::OpenRecent, QStringList{"Shoes"}},
    };
    const size_t count = editCases().size();
    for (size_t i = 0; i < count; ++i) {
        for (const auto& way : ways) {
            app.reset();
            ui.clear();
            startApp();
            app->Event_OpenDocument(shop);
            app->document().RecentItems().Add(next);
            const EditCase c = editCases().at(i);
            SCOPED_TRACE(c.name.toStdString() + ", " + way.name);
            const auto stored = [&c] { return c.stored ? c.stored() : QString(); };
            const QString before = stored();
            QPointer<QWidget> edited = c.open();
            ASSERT_FALSE(edited.isNull());
            c.change(*edited);
            const QString title = edited->windowTitle();
            ASSERT_FALSE(title.isEmpty());
            const auto held = [&edited] {
                return !edited.isNull() && edited->isVisible() &&
                       ui::widgets::heldEdits(*edited) != nullptr &&
                       ui::widgets::heldEdits(*edited)->changed();
            };
            ASSERT_TRUE(held());
            // The answers before the one about the window: the file to
            // load and "Open alone".
            const auto leave = [&](Answer aboutWindow) {
                if (way.way == Leave::Load) {
                    ui.queueChoice(next);
                    ui.queueAnswer(Answer::Yes);
                }
                ui.queueAnswer(aboutWindow);
                switch (way.way) {
                case Leave::Quit:
                    item("FileQuit")->trigger();
                    break;
                case Leave::CloseBox: {
                    QCloseEvent close;
                    QSpontaneKeyEvent::setSpontaneous(&close);
                    QCoreApplication::instance()->notify(&window(), &close);
                    break;
                }
                case Leave::New:
                    item("FileNew")->trigger();
                    break;
                case Leave::Load:
                    item("FileLoad")->trigger();
                    break;
                case Leave::OpenRecent: {
                    app->openRecentMenu().refresh();
                    const QList<QAction*> entries = app->openRecentMenu().entries();
                    ASSERT_FALSE(entries.isEmpty());
                    // The newest entry.
                    entries.first()->trigger();
                    break;
                }
                }
                QCoreApplication::processEvents();
            };
            const auto windowQuestions = [this] {
                QStringList asked;
                for (const QString& question : ui.questions())
                    if (question.startsWith(QLatin1String("Discard your changes?")))
                        asked.append(question);
                return asked;
            };

            const auto answerNew = [&way] {
                if (way.way == Leave::New)
                    test::whenModalShown([](QWidget& prompt) {
                        QTest::mouseClick(prompt.findChild<QPushButton*>("SaveButton"),
                                          Qt::LeftButton);
                    });
            };
            if (c.ofTheProgram && way.after) {
                // Leaving the project, the program's window is not asked
                // about: it stays with its edit.
                answerNew();
                leave(Answer::Cancel);
                EXPECT_TRUE(windowQuestions().isEmpty());
                EXPECT_TRUE(held()) << "kept";
                EXPECT_EQ(categories(), *way.after);
                continue;
            }
            leave(Answer::Cancel);
            ASSERT_EQ(windowQuestions().size(), 1);
            EXPECT_TRUE(windowQuestions().first().contains(u'"' + title + u'"'))
                << windowQuestions().first().toStdString();
            EXPECT_TRUE(held()) << "kept editing";
            EXPECT_TRUE(window().isVisible());
            EXPECT_EQ(categories(), QStringList{"Kites"});
            EXPECT_EQ(app->document().AlbumFile(), shop);

            ui.clear();
            answerNew();
            leave(Answer::Yes);
            EXPECT_EQ(windowQuestions().size(), 1);
            // Nothing else was changed: the project has nothing to ask.
            EXPECT_EQ(ui.questions().size(), way.way == Leave::Load ? 2 : 1)
                << ui.questions().join(u'|').toStdString();
            EXPECT_TRUE(edited.isNull() || !edited->isVisible()) << "discarded";
            EXPECT_EQ(window().isVisible(), way.after.has_value());
            EXPECT_EQ(test::readBytes(shop), shopBytes);
            if (!way.after)
                EXPECT_EQ(stored(), before);
            if (way.after) {
                EXPECT_EQ(categories(), *way.after);
                EXPECT_FALSE(app->document().hasUnsavedChanges());
            }
        }
    }
}

// The messages a publish shows (here the card warning and the run's
// summary) come up while the progress window is in front: each is centred
// over the window it belongs to once it has fitted its size to its text,
// not left where its one-line size was centred.
TEST_F(WindowBehaviourTest, MessagesOfAPublishAreCentredOverTheirWindow) {
    ui::widgets::DialogInteraction dialogs;
    const platform::ScopedInteraction installed(dialogs);
    settings::Settings& s = app->project().settings;
    s.set(keys::Main2::outputfolderText, path(QStringLiteral("site")));
    s.set(keys::prefs::outfield, path(QStringLiteral("site")));
    s.set(keys::Main2::EventNameField, QStringLiteral("Kites"));
    s.set(keys::prefs::BevelNone, false);
    s.set(keys::prefs::BevelPHPEmail, true);
    s.set(keys::prefs::phpto, QStringLiteral("orders@example.com"));
    s.set(keys::prefs::phpfrom, QStringLiteral("shop@example.com"));
    s.set(keys::prefs::phpsubject, QStringLiteral("Order"));
    for (int k = 10; k <= 17; ++k)
        s.set(keys::prefs::BI[k], true);
    window().showSettings();
    activate(&window());

    struct Seen {
        QString text;
        QRect box;
        QRect over;
    };
    QList<Seen> seen;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        QWidget* over = box->parentWidget() != nullptr ? box->parentWidget()->window() : &window();
        seen.append({box->text(), box->geometry(), over->geometry()});
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    window().findChild<QPushButton*>(QStringLiteral("RemakeAllButton"))->click();
    answer.stop();

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& message) {
        return message.text.startsWith("The order form asks for card numbers");
    }));
    const QRect screen = window().screen()->availableGeometry();
    for (const Seen& message : seen) {
        SCOPED_TRACE(message.text.left(40).toStdString());
        EXPECT_TRUE(screen.contains(message.box));
        // Centred unless the screen's edge holds it back.
        const int dx = message.box.center().x() - message.over.center().x();
        const bool heldBack =
            message.box.left() <= screen.left() + 6 || message.box.right() >= screen.right() - 6;
        EXPECT_TRUE(std::abs(dx) <= 2 || heldBack) << dx;
        const int dy = message.box.center().y() - message.over.center().y();
        const bool heldUp =
            message.box.top() <= screen.top() + 32 || message.box.bottom() >= screen.bottom() - 6;
        EXPECT_TRUE(std::abs(dy) <= 2 || heldUp) << dy;
    }
}

// Each window carries the name it is opened by, so it can be found by it.
TEST_F(WindowBehaviourTest, WindowsCarryTheNamesTheyAreOpenedBy) {
    for (const char* name : {"CustomWiz", "AdHocWin", "CouponWin", "ShipWin", "DiscountWin",
                             "watermark", "HelpWin", "ExampleSiteWin", "Main"}) {
        QWidget* shown = app->showWindow(QString::fromLatin1(name));
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(shown->objectName(), QLatin1String(name));
        shown->close();
    }
}

// The assistant speaks of this program's own controls: every caption it
// quotes is the caption of a button or command of the windows it sends the
// user to.
TEST_F(WindowBehaviourTest, TheAssistantQuotesRealControls) {
    QWidget* assistant = app->showWindow(QStringLiteral("Assistant"));
    ASSERT_NE(assistant, nullptr);
    QString said;
    auto* forward = assistant->findChild<QAbstractButton*>(QStringLiteral("forwardButton"));
    ASSERT_NE(forward, nullptr);
    for (int step = 0; step < 5; ++step) {
        for (const char* name : {"QuestionText", "StaticText1"})
            said += assistant->findChild<QLabel*>(QLatin1String(name))->text() + u'\n';
        forward->click();
    }
    for (const char* other : {"outbox", "Create Button", "Merxly Complete", "IO tab"})
        EXPECT_FALSE(said.contains(QLatin1String(other))) << other;

    // The windows the steps send the user to.
    app->showWindow(QStringLiteral("Main"));
    openEditor();
    ui::project::WinAddConfig addCategory(app->project());
    QStringList captions;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            captions.append(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
        for (QAction* action : top->findChildren<QAction*>())
            captions.append(action->text());
    }
    for (QAbstractButton* button : addCategory.findChildren<QAbstractButton*>())
        captions.append(button->text());
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    int found = 0;
    for (const QRegularExpressionMatch& match : quoted.globalMatch(said)) {
        ++found;
        const QString caption = match.captured(1);
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const QString& text) {
            return text.startsWith(caption);
        })) << qPrintable(caption);
    }
    EXPECT_GT(found, 3);
}

// No window speaks of another program's windows, platform or files.
TEST_F(WindowBehaviourTest, NoWindowSpeaksOfAnotherProgram) {
    for (const char* name :
         {"Main", "watermark", "ShipWin", "DiscountWin", "CouponWin", "CustomWiz", "AdHocWin",
          "HelpWin", "AboutWin", "FeedbackWin", "ExampleSiteWin", "Assistant"})
        ASSERT_NE(app->showWindow(QString::fromLatin1(name)), nullptr) << name;
    auto* options = qobject_cast<ui::options::OptionsWindow*>(app->existingWindow("Main"));
    ASSERT_NE(options, nullptr);
    ui::options::CustomLogoWin::open(app->project().settings, *options);
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>())
            texts << label->text() << label->toolTip();
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            texts << button->text() << button->toolTip();
    }
    const QString all = texts.join(u'\n');
    for (const char* elsewhere : {"quicktime", "Defaultwatermark", "outbox", "IO tab", "Macintosh",
                                  "Netscape", "Create Button"})
        EXPECT_FALSE(all.contains(QLatin1String(elsewhere), Qt::CaseInsensitive)) << elsewhere;
}

} // namespace
} // namespace merxly::app
