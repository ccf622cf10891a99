#pragma once

#include "ui/widgets/context_menu.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class QAction;

namespace merxly::ui::widgets {

// The ordinary text field of the windows: a plain line edit with a small
// context menu ("Cut", "Copy", "Paste", "Delete") and its own handling of
// the Edit menu's Select All.
class EditSelectAllField : public QLineEdit {
    Q_OBJECT
public:
    // The context menu's items, by index.
    enum MenuItem { Cut = 0, Copy = 1, Paste = 2, Delete = 3 };

    explicit EditSelectAllField(QWidget* parent = nullptr);

    // For the menu bar while this field has the focus: enables the Select
    // All item when the field holds text that is not wholly selected. It
    // never disables the item; the menu bar does that.
    void enableMenuItems(QAction& editSelectAll) const;
    // The field's handler of the Edit menu's Select All. Returns false: the
    // command is not claimed and goes on to the next handler.
    bool editSelectAllAction();
    void selectAllText();
    // Pastes the clipboard's text over the selection, as far as the field
    // takes it (the context menu's and the Edit menu's Paste).
    virtual void pasteText();

    const HCMenu& contextMenu() const { return H1; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refreshMenuItems();

    HCMenu H1;
};

// A field for costs, amounts, sizes and start numbers: it takes the digits
// and "." only, and an empty field (or a lone ".") becomes "0" when the focus
// moves on. Keys that type anything else are refused with a beep, and so are
// those characters in pasted, dropped or composed text; editing and
// navigation keys and shortcuts work as in any field. Text set by the
// program is left as it is.
class EditNumField final : public EditSelectAllField {
    Q_OBJECT
public:
    explicit EditNumField(QWidget* parent = nullptr);

    // The characters of text that a numeric field takes, in order.
    static QString acceptedText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void pasteText() override;

private:
    // Inserts the accepted part of text over the selection, beeping when
    // anything was refused; nothing changes when nothing is accepted.
    void insertAccepted(const QString& text);
};

// The several-line form of the select-all field: it answers the Edit menu's
// Select All the same way. Its text is a description, never a tab-indented
// one, so Tab and Shift+Tab move the focus on as in every other field.
class EditSelectAllArea final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditSelectAllArea(QWidget* parent = nullptr);

    // As EditSelectAllField::enableMenuItems.
    void enableMenuItems(QAction& editSelectAll) const;
    // As EditSelectAllField::editSelectAllAction.
    bool editSelectAllAction();

    // The one conversion between a several-line field and the text the
    // model stores: stored texts break lines with CR (a CR LF pair is one
    // break), a field shows LF. Non-breaking spaces stay as they are.
    static void showStored(QPlainTextEdit* field, const QString& stored);
    static QString stored(const QPlainTextEdit* field);
    void showStored(const QString& text) { showStored(this, text); }
    QString stored() const { return stored(this); }
};

} // namespace merxly::ui::widgets
