/*
 * Draws a green tick on a transparent pixmap, with its corners at fractions of the requested size
 * so that it scales along.
 */
#include "ui/widgets/check_mark.h"

#include <QPainter>
#include <QPainterPath>

namespace merxly::ui::widgets {

QPixmap checkMarkPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath tick;
    tick.moveTo(w * 0.15, h * 0.55);
    tick.lineTo(w * 0.40, h * 0.80);
    tick.lineTo(w * 0.85, h * 0.20);
    // At 28 wide the stroke is 4; at 10 wide it is 2, not 1.4.
    painter.setPen(QPen(QColor(0x2E, 0x8B, 0x3A), qMax(2.0, w / 7), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPath(tick);
    return picture;
}

} // namespace merxly::ui::widgets
