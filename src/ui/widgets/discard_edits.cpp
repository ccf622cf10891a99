/*
 * Finds out whether windows hold unsaved edits and asks the user before those are thrown away. An
 * EditGuard takes a snapshot of its window's controls and later compares it with a fresh one,
 * unless the window gave it a test of its own. As an event filter it answers the close key and a
 * close from the window system, while letGo() marks the guard as released first so that nothing is
 * asked. For several windows at once, heldEdits() finds the holder among each window's children,
 * and one question covers them all.
 */
#include "ui/widgets/discard_edits.h"

#include "platform/user_interaction.h"
#include "ui/widgets/window_keys.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace merxly::ui::widgets {
namespace {

// Goes depth first, a row before its children, and adds one string per row. A row with "Bolt"
// ticked and "4" unticked becomes "Bolt/2", a tab and "4/0", so a changed tick shows up like a
// changed text.
void addRows(QStringList& values, const QTreeWidgetItem* parent) {
    for (int r = 0; r < parent->childCount(); ++r) {
        const QTreeWidgetItem* item = parent->child(r);
        QStringList cells;
        for (int c = 0; c < item->columnCount(); ++c)
            cells.append(item->text(c) + u'/' + QString::number(item->checkState(c)));
        values.append(cells.join(u'\t'));
        addRows(values, item);
    }
}

// One entry per control, named by its place so that two controls trading
// values still differ.
QString valueOf(const QWidget& control) {
    // A null result leaves the control out of the snapshot, as for read-only fields and buttons
    // that cannot be ticked.
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->isReadOnly() ? QString() : line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->isReadOnly() ? QString() : plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&control))
        return rich->isReadOnly() ? QString() : rich->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->isCheckable() ? QString(button->isChecked() ? u'1' : u'0') : QString();
    // Both parts are needed: typing into an editable box can change the text and leave the index,
    // and two items may carry the same text.
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return QString::number(combo->currentIndex()) + u'\t' + combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->isReadOnly() ? QString() : spin->text();
    // QScrollBar is a QAbstractSlider too, so controlValues() has to skip it before calling this
    // function.
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&control))
        return QString::number(slider->value());
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&control)) {
        QStringList rows;
        addRows(rows, tree->invisibleRootItem());
        return rows.join(u'\n');
    }
    if (const auto* list = qobject_cast<const QListWidget*>(&control)) {
        QStringList rows;
        for (int r = 0; r < list->count(); ++r)
            rows.append(list->item(r)->text());
        return rows.join(u'\n');
    }
    if (const auto* table = qobject_cast<const QTableWidget*>(&control)) {
        QStringList cells;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
        return cells.join(u'\t');
    }
    return {};
}

} // namespace

bool mayDiscardEdits(bool changed) {
    if (!changed)
        return true;
    return platform::interaction().askToDiscard(QStringLiteral("Discard your changes?")) ==
           platform::UserInteraction::Answer::Yes;
}

QStringList controlValues(const QWidget& window) {
    QStringList values;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window)
            continue;
        // A scroll bar moves without an edit.
        if (qobject_cast<const QScrollBar*>(control) != nullptr)
            continue;
        // Tests for null, not for empty: a line edit named "qty" that is cleared goes from "qty=5"
        // to "qty=" and keeps its entry.
        if (QString value = valueOf(*control); !value.isNull())
            values.append(control->objectName() + u'=' + value);
    }
    return values;
}

// As a child of the window this object is deleted with it, and heldEdits() can find it.
HeldEdits::HeldEdits(QWidget& window) : QObject(&window), window_(window) {}

HeldEdits::HeldEdits(QWidget& window, std::function<bool()> changed, std::function<void()> letGo)
    : QObject(&window), window_(window), changedBy_(std::move(changed)), letGo_(std::move(letGo)) {}

bool HeldEdits::changed() const {
    return changedBy_ && changedBy_();
}

void HeldEdits::letGo() {
    if (letGo_)
        letGo_();
    else
        window_.close();
}

// Looks at direct children only, so the holder of an owned window is not returned. HeldEdits has
// no Q_OBJECT, which qobject_cast would need, hence dynamic_cast.
HeldEdits* heldEdits(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* held = dynamic_cast<HeldEdits*>(child))
            return held;
    return nullptr;
}

// Null entries, windows without a holder and hidden windows are passed over. This only asks and
// closes nothing itself.
bool mayDiscardEditsOf(const QList<QWidget*>& windows) {
    QStringList names;
    for (const QWidget* window : windows) {
        const HeldEdits* held = window != nullptr ? heldEdits(*window) : nullptr;
        if (held != nullptr && window->isVisible() && held->changed())
            names.append(QLatin1Char('"') + window->windowTitle() + QLatin1Char('"'));
    }
    if (names.isEmpty())
        return true;
    // The window's own question, with what it is about this time.
    const bool one = names.size() == 1;
    // Two windows titled Costs and Sizes give: These windows hold changes that are not saved:
    // "Costs", "Sizes". The explicit QString gives both branches one type even where + builds a
    // QStringBuilder.
    const QString which =
        one ? QString(QStringLiteral("The window ") + names.first() +
                      QStringLiteral(" holds changes that are not saved."))
            : QString(QStringLiteral("These windows hold changes that are not saved: ") +
                      names.join(QStringLiteral(", ")) + u'.');
    const QString question = QStringLiteral("Discard your changes?\n") + which +
                             QStringLiteral("\nDiscard closes ") +
                             (one ? QStringLiteral("it") : QStringLiteral("them")) +
                             QStringLiteral(" without saving; Keep editing leaves everything "
                                            "open as it is.");
    return platform::interaction().askToDiscard(question) == platform::UserInteraction::Answer::Yes;
}

EditGuard::EditGuard(QWidget& window) : EditGuard(window, {}) {}

EditGuard::EditGuard(QWidget& window, std::function<bool()> changed)
    : HeldEdits(window), changed_(std::move(changed)) {
    remember();
    window.installEventFilter(this);
}

bool EditGuard::changed() const {
    if (released_)
        return false;
    return changed_ ? changed_() : controlValues(window_) != remembered_;
}

void EditGuard::letGo() {
    // Set before close(): a dialog's reject() that asks mayLeave() then finds nothing changed and
    // puts no question.
    released_ = true;
    window_.close();
}

void EditGuard::remember() {
    if (!changed_)
        remembered_ = controlValues(window_);
}

bool EditGuard::cancel() {
    if (!mayDiscardEdits(changed()))
        return false;
    // This close does not come from the window system, so eventFilter() lets it through without
    // asking again.
    return window_.close();
}

void EditGuard::closeByKey() {
    // A dialog's close goes through its reject(), which asks for itself.
    if (qobject_cast<QDialog*>(&window_) != nullptr)
        window_.close();
    else
        cancel();
}

bool EditGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_)
        return QObject::eventFilter(watched, event);
    // Shown again, the window's edits count once more.
    if (event->type() == QEvent::Show)
        released_ = false;
    const bool dialog = qobject_cast<QDialog*>(&window_) != nullptr;
    // Ctrl+W that no control took closes the window as its close box does.
    if (event->type() == QEvent::KeyPress && isCloseKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        closeByKey();
        return true;
    }
    // Only the window manager's close (the close box) asks here; the
    // program's own closes have decided already. A dialog's close box,
    // Escape and Cancel all come through its reject().
    if (!dialog && event->type() == QEvent::Close && event->spontaneous() &&
        !mayDiscardEdits(changed())) {
        // A close event starts out accepted, so returning true alone would still let the window
        // close; ignoring it is what refuses the close.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace merxly::ui::widgets
