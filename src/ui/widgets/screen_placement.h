#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace merxly::ui::widgets {

// The frame the window manager draws around a window: its own once the
// manager has told it, else that of `like` (a shown window the same manager
// frames alike), else room for a title bar and borders.
QMargins frameMargins(const QWidget& window, const QWidget* like = nullptr);

// Moves the window so that its frame's top-left corner stands at
// `frameTopLeft`, as near as `area` allows with the whole frame inside it,
// title bar included, whether or not the manager has told the frame yet.
void placeFrameInside(QWidget& window, QPoint frameTopLeft, const QRect& area,
                      const QWidget* like = nullptr);

} // namespace merxly::ui::widgets
