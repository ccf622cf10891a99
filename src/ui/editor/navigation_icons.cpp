/*
 * Paints the button pictures at run time on small transparent pixmaps. One upward arrow, rotated
 * in quarter turns, serves the four directions, and a red cross serves the remaining kind.
 */
#include "ui/editor/navigation_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

namespace merxly::ui::editor {
namespace {

constexpr int kSize = 24;

// An arrow pointing up, turned to its direction.
QPixmap arrow(qreal degrees) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content, so it must be filled before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle first, so the rotation turns the arrow about its own centre.
    // Y grows downwards, so the tip at (0, -9) points up, and 90 degrees clockwise takes it to (9,
    // 0), pointing right.
    painter.translate(kSize / 2.0, kSize / 2.0);
    painter.rotate(degrees);
    QPainterPath path;
    path.moveTo(0, -9);
    path.lineTo(8, 0);
    path.lineTo(3, 0);
    path.lineTo(3, 9);
    path.lineTo(-3, 9);
    path.lineTo(-3, 0);
    path.lineTo(-8, 0);
    path.closeSubpath();
    painter.setPen(QPen(QColor(30, 60, 120), 1));
    painter.setBrush(QColor(70, 120, 200));
    painter.drawPath(path);
    return pixmap;
}

QPixmap deleteMark() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(190, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 6), QPointF(18, 18));
    painter.drawLine(QPointF(18, 6), QPointF(6, 18));
    return pixmap;
}

} // namespace

QIcon navigationIcon(NavigationIcon kind) {
    switch (kind) {
    case NavigationIcon::Up:
        return QIcon(arrow(0));
    case NavigationIcon::Right:
        return QIcon(arrow(90));
    case NavigationIcon::Down:
        return QIcon(arrow(180));
    case NavigationIcon::Left:
        return QIcon(arrow(270));
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    case NavigationIcon::Delete:
        break;
    }
    return QIcon(deleteMark());
}

} // namespace merxly::ui::editor
