#pragma once

class QKeyEvent;

namespace merxly::ui::widgets {

// Ctrl+W (the Mac's Cmd-W), with which windows close, most without storing.
bool isCloseKey(const QKeyEvent* event);
// Return or Enter that no field took, which presses a window's default
// button where the window is not a dialog that would do it itself.
bool isDefaultKey(const QKeyEvent* event);

} // namespace merxly::ui::widgets
