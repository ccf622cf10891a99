/*
 * Turns a picture name into an icon by looking up a drawing function and running it once for each
 * pixmap size. The drawing functions use grid coordinates with y growing downwards, and
 * toolbarIcon sets the scale before it calls them. Each size gets a fresh painter, so a drawing
 * may leave its pen and brush in any state. Within one drawing the order matters, as later shapes
 * cover earlier ones.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QtMath>
#include <functional>
#include <initializer_list>

namespace merxly::app {
namespace {

// Every picture is drawn on a 32 by 32 grid and rendered at several sizes.
using Drawing = std::function<void(QPainter&)>;

const QColor outline(60, 64, 72);

QPen outlinePen(qreal width = 1.5) {
    return QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A closed outline through the points.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    // addPolygon leaves the path open; closing it joins the last point to the first, so the pen
    // draws that side too.
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

void drawPage(QPainter& p) {
    const QPainterPath page = polygon({{7, 3}, {19, 3}, {26, 10}, {26, 29}, {7, 29}});
    p.setPen(outlinePen());
    p.setBrush(Qt::white);
    p.drawPath(page);

    // The fold stays open: the fill closes it by itself, and its slanting side is already drawn as
    // the page's cut corner from (19, 3) to (26, 10).
    QPainterPath fold;
    fold.moveTo(19, 3);
    fold.lineTo(19, 10);
    fold.lineTo(26, 10);
    p.setBrush(QColor(214, 220, 228));
    p.drawPath(fold);

    p.setPen(QPen(QColor(120, 150, 200), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int y : {15, 19, 23})
        p.drawLine(QPointF(11, y), QPointF(22, y));
}

void drawSave(QPainter& p) {
    // A disk: body, shutter at the top, label at the bottom.
    p.setPen(outlinePen());
    p.setBrush(QColor(52, 101, 164));
    const QPainterPath body = polygon({{4, 5}, {24, 5}, {28, 9}, {28, 28}, {4, 28}});
    p.drawPath(body);

    p.setBrush(QColor(200, 206, 214));
    p.drawRect(QRectF(9, 5, 13, 8));
    // The slot is painted in the body's colour without an outline, so it looks like a hole in the
    // shutter.
    p.setBrush(QColor(52, 101, 164));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(17, 6.5, 3, 5));

    p.setPen(outlinePen(1));
    p.setBrush(Qt::white);
    // The label ends at y 17 + 11 = 28, right on the body's bottom edge.
    p.drawRect(QRectF(8, 17, 16, 11));
    p.setPen(QPen(QColor(160, 170, 185), 1));
    p.drawLine(QPointF(11, 21), QPointF(21, 21));
    p.drawLine(QPointF(11, 24.5), QPointF(21, 24.5));
}

void drawFolder(QPainter& p) {
    p.setPen(outlinePen());
    p.setBrush(QColor(222, 170, 60));
    const QPainterPath back = polygon({{3, 8}, {12, 8}, {15, 11}, {28, 11}, {28, 27}, {3, 27}});
    p.drawPath(back);

    p.setBrush(QColor(246, 204, 98));
    // Drawn over the back and sharing its bottom corners, with the top edge shifted to the right
    // so the folder looks open.
    const QPainterPath front = polygon({{3, 27}, {6, 15}, {30, 15}, {28, 27}});
    p.drawPath(front);
}

void drawGear(QPainter& p) {
    const QPointF centre(16, 16);
    QPainterPath gear;
    const int teeth = 8;
    const qreal outer = 13, inner = 10;
    // Four points per tooth make 32 points, 11.25 degrees apart. Points 0 to 3 lie at radius 10,
    // 13, 13 and 10, and the pattern then repeats.
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: rise, top, fall, gap.
        const qreal angle = (i / static_cast<qreal>(teeth * 4)) * 2 * M_PI;
        const qreal radius = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    // With the odd-even rule the circle inside the gear is left unfilled and becomes the hole.
    gear.addEllipse(centre, 4, 4);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(outlinePen(1.2));
    p.setBrush(QColor(136, 144, 156));
    p.drawPath(gear);
}

// x places the brace and direction, 1 or -1, mirrors it. With x 9 and direction 1 the ends are at
// x 12 and the point at x 7; with 23 and -1 they are at 20 and 25.
void drawBrace(QPainter& p, qreal x, qreal direction) {
    // A curly brace whose point faces away from the middle.
    QPainterPath brace;
    const qreal d = direction;
    brace.moveTo(x + 3 * d, 7);
    brace.cubicTo(x - 1 * d, 7, x + 1 * d, 14, x - 2 * d, 16);
    brace.cubicTo(x + 1 * d, 18, x - 1 * d, 25, x + 3 * d, 25);
    p.drawPath(brace);
}

void drawScript(QPainter& p) {
    p.setPen(outlinePen(1.2));
    p.setBrush(QColor(247, 223, 30));
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawBrace(p, 9, 1);
    drawBrace(p, 23, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    for (qreal x : {12.5, 16.0, 19.5})
        p.drawEllipse(QPointF(x, 16), 1.4, 1.4);
}

void drawMail(QPainter& p) {
    const QRectF envelope(3, 8, 26, 17);
    p.setPen(outlinePen());
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(envelope);
    p.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(envelope.topLeft());
    flap.lineTo(16, 18);
    flap.lineTo(envelope.topRight());
    p.drawPath(flap);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // The lower folds stop about where they meet the flap: at x 12.5 its edge is at y 8 + 9.5 * 10
    // / 13, about 15.3.
    p.drawLine(envelope.bottomLeft(), QPointF(12.5, 15.5));
    p.drawLine(envelope.bottomRight(), QPointF(19.5, 15.5));
}

void drawHelp(QPainter& p) {
    p.setPen(outlinePen(1.2));
    p.setBrush(QColor(52, 120, 200));
    p.drawEllipse(QPointF(16, 16), 13, 13);

    QPen mark(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(mark);
    // Without this the open curve would be filled as well as stroked.
    p.setBrush(Qt::NoBrush);
    QPainterPath question;
    question.moveTo(11.5, 12.5);
    question.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    question.cubicTo(20.5, 16, 16, 15.5, 16, 19.5);
    p.drawPath(question);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24), 2, 2);
}

Drawing drawingFor(const QString& picture) {
    static const struct {
        const char* name;
        void (*draw)(QPainter&);
    } drawings[] = {
        {"Barpage", drawPage},     {"Barsave", drawSave}, {"Barfolder1", drawFolder},
        {"Baradvanced", drawGear}, {"BARjs", drawScript}, {"MISCmail", drawMail},
        {"Barhelp", drawHelp},
    };
    for (const auto& drawing : drawings) {
        if (picture == QLatin1String(drawing.name))
            return drawing.draw;
    }
    // An empty function, which the caller must test before calling it.
    return {};
}

} // namespace

QIcon toolbarIcon(const QString& picture) {
    const Drawing drawing = drawingFor(picture);
    if (!drawing)
        return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap's content is undefined, so it is cleared before anything is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The divisor is a floating-point number because 16 / 32 in integers would be 0. Pen
        // widths scale as well: at size 48 a width of 1.5 becomes 2.25.
        painter.scale(size / 32.0, size / 32.0);
        drawing(painter);
        // Painting ends before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace merxly::app
