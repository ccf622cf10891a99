#include "app/edit_commands.h"

#include "app/edit_fields.h"
#include "app/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace merxly::EditCommands {
namespace {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

struct Item {
    const char* name;
    Command command;
};

constexpr Item items[] = {
    {"EditUndo", Command::Undo},   {"EditCut", Command::Cut},
    {"EditCopy", Command::Copy},   {"EditPaste", Command::Paste},
    {"EditClear", Command::Clear}, {"EditSelectAll", Command::SelectAll},
};

bool clipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

// What a single-line field can do, and doing it. A password field never
// hands its text to the clipboard.
bool canDo(const QLineEdit& field, Command command) {
    const bool writable = !field.isReadOnly();
    const bool selection = field.hasSelectedText();
    const bool revealing = field.echoMode() == QLineEdit::Normal;
    switch (command) {
    case Command::Undo:
        return writable && field.isUndoAvailable();
    case Command::Cut:
        return writable && selection && revealing;
    case Command::Copy:
        return selection && revealing;
    case Command::Paste:
        return writable && clipboardHoldsText();
    case Command::Clear:
        return writable && selection;
    case Command::SelectAll:
        return false;
    }
    return false;
}

void doIt(QLineEdit& field, Command command) {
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
        // A select-all field filters what it takes (a numeric one takes
        // digits only).
        if (auto* own = qobject_cast<EditSelectAllField*>(&field))
            own->pasteText();
        else
            field.paste();
        break;
    case Command::Clear:
        field.del();
        break;
    case Command::SelectAll:
        break;
    }
}

// The same for the two multi-line fields, which share these operations.
template <typename Field> bool canDoMultiLine(const Field& field, Command command) {
    const bool writable = !field.isReadOnly();
    const bool selection = field.textCursor().hasSelection();
    switch (command) {
    case Command::Undo:
        return writable && field.document()->isUndoAvailable();
    case Command::Cut:
        return writable && selection;
    case Command::Copy:
        return selection;
    case Command::Paste:
        return writable && field.canPaste();
    case Command::Clear:
        return writable && selection;
    case Command::SelectAll:
        return false;
    }
    return false;
}

template <typename Field> void doItMultiLine(Field& field, Command command) {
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
        field.paste();
        break;
    case Command::Clear: {
        QTextCursor cursor = field.textCursor();
        cursor.removeSelectedText();
        field.setTextCursor(cursor);
        break;
    }
    case Command::SelectAll:
        break;
    }
}

bool canDoOnFocused(Command command) {
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        return canDo(*line, command);
    if (auto* text = qobject_cast<QTextEdit*>(focused))
        return canDoMultiLine(*text, command);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
        return canDoMultiLine(*plain, command);
    return false;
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
        if (QAction* action = menu.item(QLatin1String(item.name)))
            action->setEnabled(canDoOnFocused(item.command));
    }
    if (auto* field = qobject_cast<EditSelectAllField*>(QApplication::focusWidget())) {
        if (QAction* selectAll = menu.EditSelectAll())
            field->enableMenuItems(*selectAll);
    }
}

bool run(const QString& itemName) {
    QWidget* focused = QApplication::focusWidget();
    for (const Item& item : items) {
        if (itemName != QLatin1String(item.name))
            continue;
        if (item.command == Command::SelectAll) {
            auto* field = qobject_cast<EditSelectAllField*>(focused);
            if (field == nullptr)
                return false;
            field->editSelectAllAction();
            return true;
        }
        if (!canDoOnFocused(item.command))
            return false;
        if (auto* line = qobject_cast<QLineEdit*>(focused))
            doIt(*line, item.command);
        else if (auto* text = qobject_cast<QTextEdit*>(focused))
            doItMultiLine(*text, item.command);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
            doItMultiLine(*plain, item.command);
        return true;
    }
    return false;
}

} // namespace merxly::EditCommands
