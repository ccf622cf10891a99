#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace merxly::ui::widgets {

// Whether a window that edits may close without saving: at once when
// nothing was changed; else only when the user answers "Discard your
// changes?" with Discard (Keep editing, Escape or closing the question
// keeps the window as it is).
bool mayDiscardEdits(bool changed);

// What the edit controls of a window (its own, not those of windows it
// owns) show: texts, ticks, chosen items and list rows, in the order the
// controls were made. Read-only fields and labels count for nothing.
QStringList controlValues(const QWidget& window);

// Keeps a window's edits from being lost without a question: its Cancel
// (and so Escape, which presses it), its close box and Ctrl+W ask "Discard
// your changes?" once something changed. A close the program asks for itself,
// after a Save or when the project is left, is let through. Made at the
// end of the window's opening, when the controls show what is stored.
class EditGuard final : public QObject {
public:
    // Changes are what the controls show against what they showed now.
    explicit EditGuard(QWidget& window);
    // Changes are what `changed` finds, for windows whose controls show
    // more than they store.
    EditGuard(QWidget& window, std::function<bool()> changed);

    bool changed() const;
    // What the controls show now counts as stored (after a store that
    // keeps the window open).
    void remember();
    // Cancel: closes the window unless the user keeps editing; whether it
    // closed.
    bool cancel();
    // Ctrl+W: closes the window as its close box does, asking first.
    void closeByKey();
    // For a dialog's reject(): whether it may go.
    bool mayLeave() const { return mayDiscardEdits(changed()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<bool()> changed_;
    QStringList remembered_;
};

} // namespace merxly::ui::widgets
