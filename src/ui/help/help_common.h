#pragma once

#include <QCursor>
#include <QPixmap>
#include <QUrl>
#include <functional>

class QWidget;

namespace merxly::ui::help {

// How the windows here hand an address to the desktop (the browser, the
// mail program). Tests put a recorder in its place.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener desktopUrlOpener();

// Ctrl+W (with or without Shift) closes the window without storing
// anything; the key is still passed on.
void closeOnCtrlW(QWidget* window);

// Places a window centred across the screen it is on, 50 pixels above the
// middle.
void centreAboveMiddle(QWidget* window);

// The pictures of these windows, drawn here.
QPixmap assistantIcon();           // 32 x 32
QPixmap assistantArrow(bool left); // fits a 19 x 19 button
QPixmap productLogo();             // 128 x 128
QCursor linkCursor();

} // namespace merxly::ui::help
