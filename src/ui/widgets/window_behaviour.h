#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QPushButton;
class QWidget;

namespace merxly::ui::widgets {

// What every window of the application does alike, watched for the whole
// application: Escape presses a window's Cancel (or closes a window that has
// none), Return presses the focused push button or else the window's default
// one, F10 opens the menu bar, and a window that opens belongs to the window
// it was opened from (its transient child, so window managers keep it over
// that window) and is placed inside the available screen; closing, it
// hands the keyboard to the window it opened last, if that is still shown,
// else back to the window it came from; a window opened by no one (the
// update prompt) hands it back to the window that had it before it came.
class WindowBehaviour final : public QObject {
public:
    // `mainWindow` gives the project window: it owns the menu bar, Escape
    // never closes it, and it is the opener when no window is active.
    explicit WindowBehaviour(std::function<QWidget*()> mainWindow, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's Cancel button: a visible, enabled push button captioned
    // "Cancel" or named Cancel…; none when it has none.
    static QPushButton* cancelButton(QWidget& window);
    // Ties `window` to `opener` and places it over it, inside the screen's
    // available area.
    static void placeOver(QWidget& window, QWidget* opener);

private:
    void rememberOpener(QWidget* window, QWidget* opener);
    // The newest window still shown that `closing` opened, if any.
    QWidget* openedBy(const QWidget* closing) const;

    std::function<QWidget*()> mainWindow_;
    // Each window shown with the window that held the keyboard then.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> openers_;
    // Each window that came unasked (the update prompt) with the window
    // that held the keyboard before it came: closing, it hands the keyboard
    // back there rather than to the window it belongs to.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> before_;
};

} // namespace merxly::ui::widgets
