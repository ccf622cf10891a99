/*
 * Drives a one-line text field, its numeric variant and a several-line field with Qt events, then
 * compares text, selection, clipboard and focus with tables of expected values. The menu tests
 * hand an act to rightClick, which arms the popup helper and then sends the context menu event;
 * choose and shownStates build on it. Both fixtures first show a window and wait for it to become
 * active, since focus depends on that. The clipboard outlives a single test, so it is cleared in
 * the first fixture's constructor and set again where a test needs it.
 */
#include "ui/widgets/edit_fields.h"

#include "support/popup_test_helper.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace merxly::ui::widgets {
namespace {

// GoogleTest builds a new instance for each test, so text, selection and the remembered menu item
// don't carry over from one to the next.
class EditFieldTest : public ::testing::Test {
protected:
    EditFieldTest() {
        window.resize(300, 100);
        field.setGeometry(10, 10, 200, 24);
        number.setGeometry(10, 50, 200, 24);
        window.show();
        // Activation arrives through the event queue; were it to arrive
        // while a menu is open, it would move the focus under the test.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field.setFocus();
        QGuiApplication::clipboard()->clear();
    }

    void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // Right-clicks into a field; menuAct sees the menu that opens.
    void rightClick(QLineEdit& target, std::function<void(QMenu&)> menuAct) {
        // Armed first: sendEvent delivers the event before it returns, so an act registered
        // afterwards would come too late for the menu.
        test::whenMenuShown(std::move(menuAct));
        const QPoint local(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, target.mapToGlobal(local));
        QApplication::sendEvent(&target, &event);
    }

    // Chooses the context menu item with the given text.
    void choose(QLineEdit& target, const QString& text) {
        rightClick(target, [text](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->text() == text) {
                    // Return triggers the active action, so the item has to be made active first.
                    // If no item bears the text, no key is sent and nothing is chosen.
                    menu.setActiveAction(action);
                    QTest::keyClick(&menu, Qt::Key_Return);
                }
            }
        });
    }

    // The enabled state of each item of the context menu, as shown.
    QList<bool> shownStates(QLineEdit& target) {
        QList<bool> states;
        rightClick(target, [&](QMenu& menu) {
            for (QAction* action : menu.actions())
                states.append(action->isEnabled());
            // Escape closes the menu without triggering an item, so reading the states leaves the
            // field as it was.
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        return states;
    }

    // Declared before its children: members are destroyed in reverse order, so the fields detach
    // from the window before it goes. In the other order the window would delete fields that are
    // members, not heap objects.
    QWidget window;
    EditSelectAllField field{&window};
    EditNumField number{&window};
};

TEST_F(EditFieldTest, TheContextMenuOffersWhatTheSelectionAndClipboardAllow) {
    // The flags stand in menu order. Cut, Copy and Delete follow the selection, Paste follows the
    // clipboard; the rows pair the two conditions in all four ways, so a flag tied to the wrong
    // one fails.
    const struct {
        const char* situation;
        bool selection;
        const char* clipboard; // nullptr: no text on the clipboard
        QList<bool> cutCopyPasteDelete;
    } cases[] = {
        {"nothing selected, text on the clipboard", false, "x", {false, false, true, false}},
        {"a selection, an empty clipboard", true, nullptr, {true, true, false, true}},
        {"a selection and text on the clipboard", true, "x", {true, true, true, true}},
        {"nothing at all", false, nullptr, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        field.setText("Blue shirts");
        if (c.selection)
            field.setSelection(0, 4);
        else
            field.deselect();
        if (c.clipboard != nullptr)
            setClipboard(c.clipboard);
        else
            QGuiApplication::clipboard()->clear();
        EXPECT_EQ(shownStates(field), c.cutCopyPasteDelete) << c.situation;
    }
}

TEST_F(EditFieldTest, TheContextMenuShowsItsFourItems) {
    QStringList texts;
    rightClick(field, [&](QMenu& menu) {
        for (QAction* action : menu.actions())
            texts.append(action->text());
    });
    EXPECT_EQ(texts, (QStringList{"Cut", "Copy", "Paste", "Delete"}));
    EXPECT_EQ(field.contextMenu().fontSize, 10);
}

TEST_F(EditFieldTest, ReadOnlyAndPasswordFieldsOfferOnlyWhatTheyCanDo) {
    setClipboard("x");
    field.setText("secret");
    field.setReadOnly(true);
    field.setSelection(0, 3);
    EXPECT_EQ(shownStates(field), (QList<bool>{false, true, false, false}));
    field.setReadOnly(false);
    // Password mode turns the rule round: Cut and Copy would put the hidden text on the clipboard
    // and are disabled, while Paste and Delete remain.
    field.setEchoMode(QLineEdit::Password);
    field.setSelection(0, 3);
    EXPECT_EQ(shownStates(field), (QList<bool>{false, false, true, true}));
}

TEST_F(EditFieldTest, CutCopyPasteAndDeleteActOnTheSelectionAndClipboard) {
    // Each row starts with "Blue" selected in "Blue shirts" and "Red" on the clipboard. Paste
    // replaces the selection, giving "Red shirts". Delete leaves the same text as Cut, but the
    // clipboard still holds "Red", which tells the two apart.
    const struct {
        const char* item;
        const char* textAfter;
        const char* clipboardAfter;
    } cases[] = {
        {"Cut", " shirts", "Blue"},
        {"Copy", "Blue shirts", "Blue"},
        {"Paste", "Red shirts", "Red"},
        {"Delete", " shirts", "Red"},
    };
    for (const auto& c : cases) {
        // Set again for each row, because Cut and Copy leave "Blue" behind and Paste would then
        // put back the text it replaced.
        setClipboard("Red");
        field.setText("Blue shirts");
        field.setSelection(0, 4);
        choose(field, c.item);
        EXPECT_EQ(field.text(), c.textAfter) << c.item;
        EXPECT_EQ(clipboard(), c.clipboardAfter) << c.item;
    }
}

TEST_F(EditFieldTest, DismissingTheMenuChangesNothing) {
    setClipboard("Red");
    field.setText("Blue shirts");
    field.setSelection(0, 4);
    shownStates(field);
    EXPECT_EQ(field.text(), "Blue shirts");
    EXPECT_EQ(field.selectedText(), "Blue");
    EXPECT_EQ(clipboard(), "Red");
}

TEST_F(EditFieldTest, TheMenuRemembersTheItemChosenLast) {
    // A new field reports Cut before anything is chosen, so the test picks another item; choosing
    // Cut couldn't show a change.
    EXPECT_EQ(field.contextMenu().selectedItem, EditSelectAllField::Cut);
    setClipboard("Red");
    choose(field, "Paste");
    EXPECT_EQ(field.contextMenu().selectedItem, EditSelectAllField::Paste);
}

TEST_F(EditFieldTest, SelectAllIsEnabledOnlyForTextNotWhollySelected) {
    const struct {
        const char* text;
        int selectionStart, selectionLength;
        bool enables;
    } cases[] = {
        {"", 0, 0, false},
        {"Blue", 0, 4, false},
        {"Blue", 0, 0, true},
        {"Blue", 1, 2, true},
    };
    for (const auto& c : cases) {
        field.setText(c.text);
        field.setSelection(c.selectionStart, c.selectionLength);
        QAction selectAll("Select All");
        selectAll.setEnabled(false);
        field.enableMenuItems(selectAll);
        EXPECT_EQ(selectAll.isEnabled(), c.enables) << c.text << " " << c.selectionLength;
        // It never disables the item.
        selectAll.setEnabled(true);
        field.enableMenuItems(selectAll);
        EXPECT_TRUE(selectAll.isEnabled());
    }
}

TEST_F(EditFieldTest, SelectAllSelectsTheWholeTextWithoutClaimingTheCommand) {
    // The cast gives both elements one pointer type, which the braced list needs for its type to
    // be deduced.
    for (EditSelectAllField* target : {&field, static_cast<EditSelectAllField*>(&number)}) {
        target->setText("12.50");
        target->setCursorPosition(2);
        // The result is false even though the selection was made, so the two are checked
        // separately.
        EXPECT_FALSE(target->editSelectAllAction());
        EXPECT_EQ(target->selectedText(), "12.50");
    }
}

// A key typed into a numeric field holding "12" with the cursor at its end.
struct Typed {
    // Serves as the generated test's name too, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* textAfter;
};

class NumericKeyTest : public EditFieldTest, public ::testing::WithParamInterface<Typed> {};

// GoogleTest finds this overload through the argument's namespace and prints the name in messages;
// otherwise it would dump the struct's bytes.
void PrintTo(const Typed& typed, std::ostream* out) {
    *out << typed.name;
}

// A rejected key leaves "12" untouched, an accepted one acts at position 2: 7 gives "127",
// Backspace gives "1". A keypad digit carries a modifier and must still count as a digit.
TEST_P(NumericKeyTest, TakesDigitsAndDotAndLetsEditingKeysThrough) {
    number.setText("12");
    number.setCursorPosition(2);
    QTest::keyClick(&number, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(number.text(), GetParam().textAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NumericKeyTest,
    ::testing::Values(
        Typed{"digit", Qt::Key_7, {}, "127"}, Typed{"dot", Qt::Key_Period, {}, "12."},
        Typed{"letter", Qt::Key_A, {}, "12"}, Typed{"capital", Qt::Key_A, Qt::ShiftModifier, "12"},
        Typed{"minus", Qt::Key_Minus, {}, "12"}, Typed{"comma", Qt::Key_Comma, {}, "12"},
        Typed{"space", Qt::Key_Space, {}, "12"}, Typed{"backspace", Qt::Key_Backspace, {}, "1"},
        Typed{"keypadDigit", Qt::Key_4, Qt::KeypadModifier, "124"},
        Typed{"escape", Qt::Key_Escape, {}, "12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditFieldTest, NumericFieldsKeepTheUsualEditingKeysAndShortcuts) {
    // One run of edits, each step building on the text and cursor left by the one before. From
    // position 4 two steps left reach position 2, in front of the dot, so Delete turns "12.5" into
    // "125".
    number.setText("12.5");
    number.setCursorPosition(4);
    QTest::keyClick(&number, Qt::Key_Left);
    QTest::keyClick(&number, Qt::Key_Left);
    QTest::keyClick(&number, Qt::Key_Delete);
    EXPECT_EQ(number.text(), "125");

    QTest::keyClick(&number, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(number.selectedText(), "12");
    QTest::keyClick(&number, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "12");
    QTest::keyClick(&number, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(number.text(), "5");
    QTest::keyClick(&number, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(number.text(), "125");

    QTest::keyClick(&number, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(number.selectedText(), "125");
    QTest::keyClick(&number, Qt::Key_9);
    EXPECT_EQ(number.text(), "9");
}

TEST_F(EditFieldTest, PastedTextIntoANumericFieldKeepsOnlyDigitsAndDots) {
    // The cursor stands behind the "1", so what passes the filter is appended: "$ 1,299.00 USD"
    // shrinks to "1299.00" and gives "11299.00".
    const struct {
        const char* clipboard;
        const char* textAfter;
    } cases[] = {
        {"4.95", "14.95"},
        {"$ 1,299.00 USD", "11299.00"},
        {"abc", "1"}, // nothing to take: the field stays as it was
    };
    for (const auto& c : cases) {
        for (bool byMenu : {false, true}) {
            number.setText("1");
            number.setCursorPosition(1);
            setClipboard(c.clipboard);
            if (byMenu)
                choose(number, "Paste");
            else
                QTest::keyClick(&number, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(number.text(), c.textAfter) << c.clipboard << (byMenu ? " by menu" : "");
        }
    }
}

TEST_F(EditFieldTest, DroppedAndComposedTextIntoANumericFieldIsFilteredToo) {
    number.setText("");
    // Input methods hand over finished text as a commit string, without a key press, so a filter
    // on keys alone would let the "x" through.
    QInputMethodEvent compose;
    compose.setCommitString("3x4");
    QApplication::sendEvent(&number, &compose);
    EXPECT_EQ(number.text(), "34");

    QMimeData dragged;
    dragged.setText("5 kg");
    // Lies near the right edge, past the short text, so the drop lands at the end: "34" and the
    // "5" of "5 kg" make "345".
    const QPoint end(number.width() - 2, 5);
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&number, &enter);
    QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&number, &drop);
    EXPECT_EQ(number.text(), "345");
}

TEST_F(EditFieldTest, ANumericFieldLeftEmptyOrWithALoneDotShowsZero) {
    // An empty text and a lone dot become "0". The other texts stay, even "1.2.3", which is no
    // valid number; setText puts it in unfiltered.
    const struct {
        const char* text;
        const char* after;
    } cases[] = {{"", "0"}, {".", "0"}, {"5.", "5."}, {"1.2.3", "1.2.3"}, {"12,50", "12,50"}};
    for (const auto& c : cases) {
        number.setText(c.text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&number, &leave);
        EXPECT_EQ(number.text(), c.after) << c.text;
    }
}

TEST_F(EditFieldTest, AnEmptyNumericFieldStaysEmptyWhileItsMenuIsOpen) {
    number.setText("");
    // Opening a menu or switching windows takes the focus too, but the user hasn't left the field,
    // so these reasons must not fill in the zero.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent leave(QEvent::FocusOut, reason);
        QApplication::sendEvent(&number, &leave);
        EXPECT_EQ(number.text(), "");
    }
    setClipboard("7");
    // Had the opening menu put in "0", the pasted text would join it and the result wouldn't be
    // "7".
    choose(number, "Paste");
    EXPECT_EQ(number.text(), "7");
}

TEST_F(EditFieldTest, TextSetByTheProgramIsLeftAsItIs) {
    number.setText("12,50 EUR");
    EXPECT_EQ(number.text(), "12,50 EUR");
}

// The several-line field between two one-line ones, as in the dialogs.
class EditAreaTest : public ::testing::Test {
protected:
    EditAreaTest() {
        window.resize(300, 200);
        before.setGeometry(10, 10, 200, 24);
        area.setGeometry(10, 40, 200, 80);
        after.setGeometry(10, 130, 200, 24);
        window.show();
        // QApplication::focusWidget() is null while no window of the application has the focus, so
        // the Tab test needs this one active.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    // Qt's default tab order follows the order in which the children are created, so these three
    // declarations decide what Tab and Shift+Tab reach.
    EditSelectAllField before{&window};
    EditSelectAllArea area{&window};
    EditSelectAllField after{&window};
};

TEST_F(EditAreaTest, TabMovesTheFocusOnInsteadOfTypingIntoTheText) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        QWidget* reached;
    } cases[] = {
        {"Tab", Qt::NoModifier, &after},
        {"Shift+Tab", Qt::ShiftModifier, &before},
    };
    for (const auto& c : cases) {
        area.setPlainText("Warm");
        area.setFocus();
        area.moveCursor(QTextCursor::End);
        QTest::keyClick(&area, Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.reached) << c.name;
        EXPECT_EQ(area.toPlainText(), "Warm") << c.name;
    }
    // Return still breaks the line.
    area.setFocus();
    // The cursor still stands behind "Warm" from the last pass, so the break is added at the end.
    QTest::keyClick(&area, Qt::Key_Return);
    EXPECT_EQ(area.toPlainText(), "Warm\n");
}

// Every several-line field shows and stores a text through one conversion:
// the model's line break is CR, the field's LF.
TEST(SeveralLineFieldTest, ShowsStoredTextsWithLineFeedsAndStoresThemWithCarriageReturns) {
    // A round trip needn't return the stored text: CR LF and a lone LF both show as one LF and are
    // stored as CR, so "CR LF\r\npair" comes back as "CR LF\rpair".
    const struct {
        QString stored;
        QString shown;
        QString storedAgain;
    } cases[] = {
        {"Warm\rhats", "Warm\nhats", "Warm\rhats"},
        {"Two\r\rbreaks\r", "Two\n\nbreaks\n", "Two\r\rbreaks\r"},
        {"CR LF\r\npair", "CR LF\npair", "CR LF\rpair"},
        {"Line feed\nalone", "Line feed\nalone", "Line feed\ralone"},
        // toPlainText() shows a non-breaking space as a blank; storing keeps it.
        {QString("no\u00A0break"), "no break", QString("no\u00A0break")},
        {"", "", ""},
    };
    EditSelectAllArea area;
    QPlainTextEdit plain;
    for (const auto& c : cases) {
        for (QPlainTextEdit* field : {static_cast<QPlainTextEdit*>(&area), &plain}) {
            EditSelectAllArea::showStored(field, c.stored);
            EXPECT_EQ(field->toPlainText(), c.shown) << c.stored.toStdString();
            EXPECT_EQ(EditSelectAllArea::stored(field), c.storedAgain) << c.stored.toStdString();
        }
    }
}

} // namespace
} // namespace merxly::ui::widgets
