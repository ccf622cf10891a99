#pragma once

#include <QList>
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

// What a window holds that no Save has stored, as leaving the project or
// the program sees it: whether there is anything, and how the window goes
// without a question once the user has let it go. A window that asks for
// itself on its own ways out (the product editor) makes one of these; the
// others have an EditGuard, which is one.
class HeldEdits : public QObject {
public:
    // `letGo` closes the window, its edits thrown away, asking nothing.
    HeldEdits(QWidget& window, std::function<bool()> changed, std::function<void()> letGo);

    QWidget& window() const { return window_; }
    virtual bool changed() const;
    // Closes the window without a question; what it held is lost.
    virtual void letGo();

protected:
    explicit HeldEdits(QWidget& window);

    QWidget& window_;

private:
    std::function<bool()> changedBy_;
    std::function<void()> letGo_;
};

// The held edits of a window (its own, not those of windows it owns).
HeldEdits* heldEdits(const QWidget& window);

// Leaving the program or the project: asks once about every window of
// `windows` whose edits are not saved, naming them ("Discard your
// changes?"). True when none holds any or the user answered Discard; Keep
// editing (or closing the question) gives false, and every window stays
// as it is.
bool mayDiscardEditsOf(const QList<QWidget*>& windows);

// Keeps a window's edits from being lost without a question: its Cancel
// (and so Escape, which presses it), its close box and Ctrl+W ask "Discard
// your changes?" once something changed. A close the program asks for itself,
// after a Save or when the project is left, is let through. Made at the
// end of the window's opening, when the controls show what is stored.
class EditGuard final : public HeldEdits {
public:
    // Changes are what the controls show against what they showed now.
    explicit EditGuard(QWidget& window);
    // Changes are what `changed` finds, for windows whose controls show
    // more than they store.
    EditGuard(QWidget& window, std::function<bool()> changed);

    bool changed() const override;
    // The window closes without asking, its own reject() included.
    void letGo() override;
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
    std::function<bool()> changed_;
    QStringList remembered_;
    // Let go: nothing counts as changed until the window shows again.
    bool released_ = false;
};

} // namespace merxly::ui::widgets
