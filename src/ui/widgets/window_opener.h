#pragma once

#include <QString>

class QWidget;

namespace merxly::ui::widgets {

// Opens the windows of other parts by their names ("ShipWin", "CouponWin",
// "ButtonsWin", ...), so a window can launch another without knowing the
// application that makes them. A launch button whose window cannot be
// opened stays disabled.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Whether a window of that name can be made.
    virtual bool canOpen(const QString& windowName) const = 0;
    // Shows the window (made on first use); nullptr when it cannot be made.
    virtual QWidget* open(const QString& windowName) = 0;
};

} // namespace merxly::ui::widgets
