/*
 * Gives line edits a short context menu and Select All, limits a numeric field to digits and full
 * stops, and converts several-line text between stored and shown line breaks. In the numeric
 * field, keys, paste, middle click, drop and composed text each arrive through an override of
 * their own, and all of these test against acceptedText(), so the set of allowed characters is
 * decided there alone. The context menu pastes through the virtual pasteText(), which brings the
 * numeric filter into the shared menu code.
 */
#include "ui/widgets/edit_fields.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>

namespace merxly::ui::widgets {
namespace {

bool clipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

// Whether a key event would type its text into a line edit; the same test
// the line edit applies, so that shortcuts such as Ctrl+V (whose text may
// be "v") pass untouched.
bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    // Without the keypad flag, Ctrl with a keypad key still counts as Ctrl. Ctrl with Alt is not
    // excluded: AltGr can arrive as that pair, and it types characters.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.front();
    // Backspace and Return carry control characters as their text; these fail the test and so stay
    // editing keys.
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse || first.isHighSurrogate();
}

} // namespace

EditSelectAllField::EditSelectAllField(QWidget* parent) : QLineEdit(parent) {
    H1.fontSize = 10;
    H1.mousePlacement = 0;
    // The order must match MenuItem, whose values index H1.items.
    for (const char* text : {"Cut", "Copy", "Paste", "Delete"})
        H1.items.append(ConItem(QLatin1String(text)));
}

void EditSelectAllField::enableMenuItems(QAction& editSelectAll) const {
    if (!text().isEmpty() && selectedText().size() != text().size())
        editSelectAll.setEnabled(true);
}

bool EditSelectAllField::editSelectAllAction() {
    selectAllText();
    return false;
}

void EditSelectAllField::selectAllText() {
    setSelection(0, static_cast<int>(text().size()));
}

void EditSelectAllField::refreshMenuItems() {
    // A password field never hands its text to the clipboard, and a
    // read-only one cannot change.
    const bool selection = hasSelectedText();
    const bool revealing = echoMode() == QLineEdit::Normal;
    H1.items[Cut].enabled = selection && revealing && !isReadOnly();
    H1.items[Copy].enabled = selection && revealing;
    H1.items[Paste].enabled = clipboardHoldsText() && !isReadOnly();
    H1.items[Delete].enabled = selection && !isReadOnly();
}

void EditSelectAllField::contextMenuEvent(QContextMenuEvent* event) {
    refreshMenuItems();
    const QPoint at = event->globalPos();
    event->accept();
    const HCMenu* chosen = H1.open(at.x(), at.y());
    if (chosen == nullptr)
        return;
    switch (chosen->selectedItem) {
    case Cut:
        cut();
        break;
    case Copy:
        copy();
        break;
    case Paste:
        pasteText();
        break;
    case Delete:
        // With nothing selected, del() would remove the character to the right of the cursor.
        if (hasSelectedText())
            del();
        break;
    default:
        break;
    }
}

void EditSelectAllField::pasteText() {
    if (!isReadOnly())
        paste();
}

EditNumField::EditNumField(QWidget* parent) : EditSelectAllField(parent) {}

// Judges each character alone, not the number as a whole: "12,50 kg" gives "1250", and "1.2.3"
// stays as it is. Digits of other scripts are left out.
QString EditNumField::acceptedText(const QString& text) {
    QString accepted;
    accepted.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            accepted.append(c);
    }
    return accepted;
}

void EditNumField::insertAccepted(const QString& text) {
    const QString accepted = acceptedText(text);
    // acceptedText() only ever leaves characters out, so a different length is enough to show that
    // something was refused.
    if (accepted.size() != text.size())
        QApplication::beep();
    // insert() with an empty string would still delete the selection.
    if (!accepted.isEmpty())
        insert(accepted);
}

void EditNumField::keyPressEvent(QKeyEvent* event) {
    // Has to come before the base class, whose own handling of this key would paste the text
    // unfiltered.
    if (event->matches(QKeySequence::Paste)) {
        pasteText();
        event->accept();
        return;
    }
    if (typesText(*event) && acceptedText(event->text()) != event->text()) {
        QApplication::beep();
        event->accept();
        return;
    }
    EditSelectAllField::keyPressEvent(event);
}

// Puts in the "0" before the base class runs, because QLineEdit sends editingFinished from there
// and its receivers should read the final text.
void EditNumField::focusOutEvent(QFocusEvent* event) {
    // A pop-up (the field's own context menu) or another window taking over
    // does not move the focus on within the window.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
        (text().isEmpty() || text() == QLatin1String(".")))
        setText(QStringLiteral("0"));
    EditSelectAllField::focusOutEvent(event);
}

void EditNumField::pasteText() {
    if (!isReadOnly())
        insertAccepted(QGuiApplication::clipboard()->text());
}

void EditNumField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // insert() replaces a selection, but a middle click is to add text at the cursor.
        deselect();
        insertAccepted(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    EditSelectAllField::mouseReleaseEvent(event);
}

void EditNumField::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data == nullptr || !data->hasText()) {
        EditSelectAllField::dropEvent(event);
        return;
    }
    const QString accepted = acceptedText(data->text());
    if (accepted.size() != data->text().size())
        QApplication::beep();
    if (accepted.isEmpty()) {
        event->ignore();
        return;
    }
    // An event's mime data cannot be changed, so the base class gets a second event that differs
    // only in its text. That event merely points to the data, which must outlive the call. The
    // outcome is then copied back, since the drag source learns it from the first event.
    QMimeData filtered;
    filtered.setText(accepted);
    QDropEvent filteredDrop(event->position(), event->possibleActions(), &filtered,
                            event->buttons(), event->modifiers(), event->type());
    filteredDrop.setDropAction(event->dropAction());
    EditSelectAllField::dropEvent(&filteredDrop);
    event->setDropAction(filteredDrop.dropAction());
    event->setAccepted(filteredDrop.isAccepted());
}

void EditNumField::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString accepted = acceptedText(commit);
    if (accepted.size() == commit.size()) {
        EditSelectAllField::inputMethodEvent(event);
        return;
    }
    QApplication::beep();
    // The text still being composed and its attributes pass unfiltered; only the committed part is
    // cut down. The replacement range is kept, so what the input method meant to replace still
    // goes.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    EditSelectAllField::inputMethodEvent(&filtered);
}

EditSelectAllArea::EditSelectAllArea(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void EditSelectAllArea::enableMenuItems(QAction& editSelectAll) const {
    const QString all = toPlainText();
    // selectedText() has U+2029 where toPlainText() has a line feed, one character for one, so the
    // sizes can be compared though the texts may differ.
    if (!all.isEmpty() && textCursor().selectedText().size() != all.size())
        editSelectAll.setEnabled(true);
}

bool EditSelectAllArea::editSelectAllAction() {
    selectAll();
    return false;
}

void EditSelectAllArea::showStored(QPlainTextEdit* field, const QString& stored) {
    QString text = stored;
    // Pairs go first, or each would become two breaks: "a\r\nb\rc" has to show as three lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    field->setPlainText(text);
}

QString EditSelectAllArea::stored(const QPlainTextEdit* field) {
    // The raw text keeps non-breaking spaces, which toPlainText() would
    // turn into blanks.
    QString text = field->document()->toRawText();
    // Raw text has U+2029 between paragraphs and U+2028 for a break typed with Shift+Return; both
    // are stored as CR.
    text.replace(QChar::ParagraphSeparator, u'\r');
    text.replace(QChar::LineSeparator, u'\r');
    text.replace(u'\n', u'\r');
    return text;
}

} // namespace merxly::ui::widgets
