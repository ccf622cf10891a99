#pragma once

#include <QObject>
#include <functional>

class QPushButton;
class QWidget;

namespace merxly::ui::widgets {

// What every window of the application does alike, watched for the whole
// application: Escape presses a window's Cancel (or closes a window that has
// none), Return presses the focused push button or else the window's default
// one, F10 opens the menu bar, and a window that opens belongs to the window
// it was opened from (its transient child, so window managers keep it over
// that window) and is placed inside the available screen; closing, it
// hands the keyboard back to that window.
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
    std::function<QWidget*()> mainWindow_;
};

} // namespace merxly::ui::widgets
