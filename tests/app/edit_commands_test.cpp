/*
 * Checks that the six edit commands act on whichever text field has the focus, and that their menu
 * items are enabled only when they can do something there. Most tests share one active window
 * holding several kinds of field and a button: a test focuses a widget, sets its text, selection
 * and clipboard, then compares the enabled items or runs a command by name. The last test goes
 * through the running application's own menu instead, with a window the test creates itself. Focus
 * and clipboard are process-wide state, so each step depends on what the steps before it left
 * there.
 */
#include "app/edit_commands.h"

#include "app/menu_bar.h"
#include "app_fixture.h"
#include "ui/widgets/edit_fields.h"

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace merxly::app {
namespace {

// enabled() reports names in this order and the tests compare whole lists, so every expected list
// must keep it too.
const char* const editItems[] = {"EditUndo",  "EditCut",   "EditCopy",
                                 "EditPaste", "EditClear", "EditSelectAll"};

class EditCommandsTest : public ::testing::Test {
protected:
    EditCommandsTest() {
        window.resize(400, 300);
        int top = 10;
        for (QWidget* widget : std::initializer_list<QWidget*>{&field, &number, &plain, &password,
                                                               &multiLine, &button}) {
            widget->setGeometry(10, top, 300, widget == &multiLine ? 60 : 24);
            top += widget == &multiLine ? 70 : 30;
        }
        password.setEchoMode(QLineEdit::Password);
        window.show();
        // QApplication::focusWidget() reports only a widget in the active window, so focus() would
        // fail before activation.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Text left by an earlier test would enable EditPaste.
        QGuiApplication::clipboard()->clear();
    }

    // A failed ASSERT_EQ returns from this helper only; the calling test carries on.
    void focus(QWidget& widget) {
        widget.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &widget);
    }

    // The items enabled after a menu update, by name.
    QStringList enabled() {
        EditCommands::update(menu);
        QStringList names;
        for (const char* name : editItems) {
            if (menu.item(name)->isEnabled())
                names.append(name);
        }
        return names;
    }

    Menu menu;
    // Declared ahead of its child widgets so that they are destroyed first and detach from it. In
    // the other order the window would delete members it does not own.
    QWidget window;
    ui::widgets::EditSelectAllField field{&window};
    ui::widgets::EditNumField number{&window};
    QLineEdit plain{&window};
    QLineEdit password{&window};
    QPlainTextEdit multiLine{&window};
    ui::widgets::EditSelectAllArea area{&window};
    QPushButton button{"OK", &window};
};

TEST_F(EditCommandsTest, WithNoTextFieldFocusedAllSixAreDisabled) {
    // Starting from enabled items proves that the update switches them off, not that they merely
    // began disabled.
    for (const char* name : editItems)
        menu.item(name)->setEnabled(true);
    focus(button);
    EXPECT_TRUE(enabled().isEmpty());
    EXPECT_FALSE(EditCommands::run("EditSelectAll"));
    EXPECT_FALSE(EditCommands::run("EditPaste"));
}

TEST_F(EditCommandsTest, TheItemsFollowTheSelectionAndTheClipboardOfTheFocusedField) {
    const struct {
        const char* situation;
        QLineEdit* target;
        const char* text;
        int selectionLength; // from the start; -1 for none
        bool clipboard;
        QStringList expected;
    } cases[] = {
        {"select-all field, text, nothing selected", &field, "abc", -1, false, {"EditSelectAll"}},
        {"select-all field, part selected, clipboard",
         &field,
         "abc",
         1,
         true,
         {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}},
        {"select-all field, all selected",
         &field,
         "abc",
         3,
         false,
         {"EditCut", "EditCopy", "EditClear"}},
        {"select-all field, empty", &field, "", -1, true, {"EditPaste"}},
        {"plain field, part selected",
         &plain,
         "abc",
         1,
         false,
         {"EditCut", "EditCopy", "EditClear"}},
        {"password field, part selected", &password, "abc", 1, false, {"EditClear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        focus(*c.target);
        // QLineEdit::setText also drops the undo history, which is why no row expects EditUndo.
        c.target->setText(c.text);
        if (c.selectionLength >= 0)
            c.target->setSelection(0, c.selectionLength);
        else
            c.target->deselect();
        if (c.clipboard)
            QGuiApplication::clipboard()->setText("x");
        else
            QGuiApplication::clipboard()->clear();
        EXPECT_EQ(enabled(), c.expected);
    }
}

TEST_F(EditCommandsTest, SelectAllSelectsTheWholeTextOfTheFocusedSelectAllField) {
    focus(field);
    field.setText("hello world");
    // Selects "llo", so part of the text is still unselected and EditSelectAll stays available.
    field.setSelection(2, 3);
    ASSERT_TRUE(enabled().contains("EditSelectAll"));
    EXPECT_TRUE(EditCommands::run("EditSelectAll"));
    EXPECT_EQ(field.selectedText(), "hello world");
    EXPECT_FALSE(enabled().contains("EditSelectAll"));

    // The several-line form answers it the same way.
    focus(area);
    area.setPlainText("one\ntwo");
    ASSERT_TRUE(enabled().contains("EditSelectAll"));
    EXPECT_TRUE(EditCommands::run("EditSelectAll"));
    // QTextCursor::selectedText() gives line breaks as U+2029, not as a newline.
    EXPECT_EQ(area.textCursor().selectedText(), QString("one") + QChar::ParagraphSeparator + "two");
    EXPECT_FALSE(enabled().contains("EditSelectAll"));
}

TEST_F(EditCommandsTest, TheCommandsActOnTheFocusedField) {
    focus(field);
    field.setText("hello world");
    // Six characters take the space along with "hello", leaving "world".
    field.setSelection(0, 6);
    EXPECT_TRUE(EditCommands::run("EditCut"));
    EXPECT_EQ(field.text(), "world");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello ");

    field.setSelection(0, 5);
    EXPECT_TRUE(EditCommands::run("EditClear"));
    EXPECT_EQ(field.text(), "");
    // Clear leaves the clipboard as it was.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello ");

    EXPECT_TRUE(EditCommands::run("EditPaste"));
    EXPECT_EQ(field.text(), "hello ");
    // Undo takes back only the paste, so the field returns to empty and not to the cleared
    // "world".
    EXPECT_TRUE(EditCommands::run("EditUndo"));
    EXPECT_EQ(field.text(), "");

    focus(multiLine);
    multiLine.setPlainText("one\ntwo");
    multiLine.selectAll();
    // EditPaste is listed because the clipboard still holds "hello " from the cut above.
    EXPECT_EQ(enabled(), (QStringList{"EditCut", "EditCopy", "EditPaste", "EditClear"}));
    EXPECT_TRUE(EditCommands::run("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\ntwo");
    EXPECT_TRUE(EditCommands::run("EditClear"));
    EXPECT_EQ(multiLine.toPlainText(), "");
}

TEST_F(EditCommandsTest, PasteIntoANumericFieldTakesOnlyWhatTheFieldTakes) {
    focus(number);
    QGuiApplication::clipboard()->setText("12ab.5");
    EXPECT_TRUE(EditCommands::run("EditPaste"));
    // The letters are dropped one by one and the rest is kept, so "12ab.5" becomes "12.5" instead
    // of being refused whole.
    EXPECT_EQ(number.text(), "12.5");
}

class EditMenuOfTheAppTest : public test::AppTest {};

TEST_F(EditMenuOfTheAppTest, TheEditMenuFollowsTheFieldFocusedInAnyWindow) {
    startApp();
    QWidget window;
    ui::widgets::EditSelectAllField field(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field.setText("hello");
    field.setFocus();

    QMenu* edit = app->menu().menu("UntitledMenu4");
    // Emitting the signal by hand runs the update without opening a popup.
    Q_EMIT edit->aboutToShow();
    ASSERT_TRUE(item("EditSelectAll")->isEnabled());
    // QAction::trigger() does nothing on a disabled action. Nothing was selected at the last menu
    // update, so the copy below works only if this command refreshed EditCopy.
    item("EditSelectAll")->trigger();
    EXPECT_EQ(field.selectedText(), "hello");

    // Each command brings the items up to date.
    item("EditCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");

    // So does a change of focus.
    field.clearFocus();
    // The items are read without another aboutToShow, so the focus change alone must have disabled
    // them.
    for (const char* name : editItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
}

} // namespace
} // namespace merxly::app
