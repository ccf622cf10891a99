/*
 * Decides which Edit commands the focused widget can carry out, and carries them out. A table ties
 * menu item names to commands; the focused widget is cast to one of three Qt text classes, and
 * overloads then hide the differences between single-line and multi-line fields. Enabling and
 * running share one test, so the menu and the action agree on the rule. Select All stays outside
 * that path, because the select-all widgets answer for it themselves. Nothing is stored between
 * calls: focus, selection and clipboard are read afresh.
 */
#include "app/edit_commands.h"

#include "app/menu_bar.h"
#include "ui/widgets/edit_fields.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace merxly::app::EditCommands {
namespace {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

struct Item {
    const char* name;
    Command command;
};

// The names must equal the object names given to the menu's actions, since both the lookup in the
// menu and the dispatch compare them as text.
constexpr Item items[] = {
    {"EditUndo", Command::Undo},   {"EditCut", Command::Cut},
    {"EditCopy", Command::Copy},   {"EditPaste", Command::Paste},
    {"EditClear", Command::Clear}, {"EditSelectAll", Command::SelectAll},
};

bool clipboardHoldsText() {
    // The clipboard can return no data object at all, so the pointer is tested before it is asked
    // for text.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

// What each kind of field offers; a password field never hands its text to
// the clipboard.
bool hasSelection(const QLineEdit& field) {
    return field.hasSelectedText();
}
bool hasSelection(const QTextEdit& field) {
    return field.textCursor().hasSelection();
}
bool hasSelection(const QPlainTextEdit& field) {
    return field.textCursor().hasSelection();
}
bool canUndo(const QLineEdit& field) {
    return field.isUndoAvailable();
}
// Serves both multi-line classes, whose undo history belongs to the document rather than the
// widget. For a QLineEdit the plain overload wins over this template.
template <typename Field> bool canUndo(const Field& field) {
    return field.document()->isUndoAvailable();
}
bool canPaste(const QLineEdit&) {
    return clipboardHoldsText();
}
template <typename Field> bool canPaste(const Field& field) {
    return field.canPaste();
}
// Any echo mode other than Normal counts as hidden, which blocks Cut and Copy but leaves Clear and
// Paste possible.
bool revealing(const QLineEdit& field) {
    return field.echoMode() == QLineEdit::Normal;
}
template <typename Field> bool revealing(const Field&) {
    return true;
}

void clearSelection(QLineEdit& field) {
    // With no selection del() would remove the character right of the cursor, so callers must
    // first check canDo(), which requires a selection for Clear.
    field.del();
}
template <typename Field> void clearSelection(Field& field) {
    // textCursor() returns a copy, so the changed cursor is set back on the field afterwards. The
    // removal goes through the document and can be undone.
    QTextCursor cursor = field.textCursor();
    cursor.removeSelectedText();
    field.setTextCursor(cursor);
}
void pasteInto(QLineEdit& field) {
    // A select-all field filters what it takes (a numeric one takes digits
    // only).
    if (auto* own = qobject_cast<ui::widgets::EditSelectAllField*>(&field))
        own->pasteText();
    else
        field.paste();
}
template <typename Field> void pasteInto(Field& field) {
    field.paste();
}

template <typename Field> bool canDo(const Field& field, Command command) {
    const bool writable = !field.isReadOnly();
    const bool selection = hasSelection(field);
    switch (command) {
    case Command::Undo:
        return writable && canUndo(field);
    case Command::Cut:
        return writable && selection && revealing(field);
    case Command::Copy:
        return selection && revealing(field);
    case Command::Paste:
        return writable && canPaste(field);
    case Command::Clear:
        return writable && selection;
    case Command::SelectAll:
        // Select All is refused here on purpose: update() thereby disables it first, and run()
        // handles it before reaching this test.
        return false;
    }
    return false;
}

template <typename Field> void doIt(Field& field, Command command) {
    switch (command) {
    case Command::Undo:
        field.undo();
        break;
    case Command::Cut:
        field.cut();
        break;
    case Command::Copy:
        field.copy();
        break;
    case Command::Paste:
        pasteInto(field);
        break;
    case Command::Clear:
        clearSelection(field);
        break;
    case Command::SelectAll:
        break;
    }
}

// Calls act with the focused text field as its own type; false when no
// text field has the focus.
template <typename Act> bool withFocusedField(Act act) {
    // A subclass is passed on as its Qt base class, so the overloads above apply to it too; this
    // is why pasteInto() has to cast again to find a select-all field. Without a focused widget
    // the casts yield null and the result is false.
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        return act(*line);
    if (auto* text = qobject_cast<QTextEdit*>(focused))
        return act(*text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
        return act(*plain);
    return false;
}

bool canDoOnFocused(Command command) {
    return withFocusedField([command](const auto& field) { return canDo(field, command); });
}

} // namespace

bool isEditItem(const QString& itemName) {
    for (const Item& item : items) {
        if (itemName == QLatin1String(item.name))
            return true;
    }
    return false;
}

void update(const Menu& menu) {
    for (const Item& item : items) {
        // An item missing from the menu is skipped.
        if (QAction* action = menu.item(QLatin1String(item.name)))
            action->setEnabled(canDoOnFocused(item.command));
    }
    // This must follow the loop, which has just disabled Select All; a focused select-all widget
    // may now change that, and for any other focus it stays disabled.
    QWidget* focused = QApplication::focusWidget();
    if (QAction* selectAll = menu.EditSelectAll()) {
        if (auto* field = qobject_cast<ui::widgets::EditSelectAllField*>(focused))
            field->enableMenuItems(*selectAll);
        else if (auto* area = qobject_cast<ui::widgets::EditSelectAllArea*>(focused))
            area->enableMenuItems(*selectAll);
    }
}

bool run(const QString& itemName) {
    QWidget* focused = QApplication::focusWidget();
    for (const Item& item : items) {
        if (itemName != QLatin1String(item.name))
            continue;
        // Select All works only in the two select-all widget types, so a plain QLineEdit in focus
        // gives false.
        if (item.command == Command::SelectAll) {
            if (auto* field = qobject_cast<ui::widgets::EditSelectAllField*>(focused)) {
                field->editSelectAllAction();
                return true;
            }
            if (auto* area = qobject_cast<ui::widgets::EditSelectAllArea*>(focused)) {
                area->editSelectAllAction();
                return true;
            }
            return false;
        }
        return withFocusedField([&item](auto& field) {
            // Tested again at the moment of running, because focus, selection or clipboard may
            // have changed since the menu was last updated.
            if (!canDo(field, item.command))
                return false;
            doIt(field, item.command);
            return true;
        });
    }
    return false;
}

} // namespace merxly::app::EditCommands
