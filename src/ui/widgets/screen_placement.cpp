#include "ui/widgets/screen_placement.h"

#include <QWidget>

#include <algorithm>

namespace merxly::ui::widgets {
namespace {

// Enough for the title bars and borders of the common window managers.
constexpr QMargins kFrameAllowance(6, 32, 6, 6);

// Empty while the manager has not told the frame; until then Qt may give
// a frame that does not even hold the window.
QMargins knownMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    if (!frame.contains(inside))
        return {};
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

} // namespace

QMargins frameMargins(const QWidget& window, const QWidget* like) {
    if (const QMargins own = knownMargins(window); !own.isNull())
        return own;
    if (like != nullptr && like->isVisible())
        if (const QMargins theirs = knownMargins(*like); !theirs.isNull())
            return theirs;
    return kFrameAllowance;
}

void placeFrameInside(QWidget& window, QPoint frameTopLeft, const QRect& area,
                      const QWidget* like) {
    const QMargins margins = frameMargins(window, like);
    const QSize outer = window.size().grownBy(margins);
    frameTopLeft.setX(std::clamp(frameTopLeft.x(), area.left(),
                                 std::max(area.left(), area.right() + 1 - outer.width())));
    frameTopLeft.setY(std::clamp(frameTopLeft.y(), area.top(),
                                 std::max(area.top(), area.bottom() + 1 - outer.height())));
    // Qt moves a window by its frame before the window exists and once the
    // frame is known; in between it moves the inside, which the manager
    // then frames where it stands, so the frame would start a title bar
    // higher than asked.
    const bool byFrame =
        !window.testAttribute(Qt::WA_WState_Created) || !knownMargins(window).isNull();
    const QPoint target =
        byFrame ? frameTopLeft : frameTopLeft + QPoint(margins.left(), margins.top());
    if (window.pos() != target)
        window.move(target);
}

} // namespace merxly::ui::widgets
