/*
 * Helpers shared by the help windows: handing an address to the desktop, closing on Ctrl+W, first
 * placement, and pictures painted in memory, so no image files have to be shipped. The functions
 * share no state, and each picture call paints a new pixmap. The window helpers act on the widget
 * passed in, so a window calls them from its own constructor, with its size set before it is
 * placed.
 */
#include "ui/help/help_common.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace merxly::ui::help {
namespace {

// The window is parent and watched object at once, so the filter is deleted with it and window_
// cannot dangle.
class CtrlWCloser : public QObject {
public:
    explicit CtrlWCloser(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Control is tested as one bit of the modifiers, so Ctrl+Shift+W matches too. Qt may
            // send a ShortcutOverride before the KeyPress of the same stroke; acting on the
            // KeyPress alone closes once.
            if (key->key() == Qt::Key_W && (key->modifiers() & Qt::ControlModifier) &&
                event->type() == QEvent::KeyPress && watched == window_) {
                window_->close();
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

UrlOpener desktopUrlOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void closeOnCtrlW(QWidget* window) {
    window->installEventFilter(new CtrlWCloser(window));
}

void centreAboveMiddle(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize size = screen->size();
    // A 783 x 537 window on a 1920 x 1080 screen moves to x 960 - 391 = 569 and y 540 - 268 - 50 =
    // 222.
    window->move(size.width() / 2 - window->width() / 2,
                 size.height() / 2 - window->height() / 2 - 50);
}

QPixmap assistantIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 150), 1.5));
    p.setBrush(QColor(204, 204, 255));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(QColor(40, 40, 130));
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

// The two shapes mirror each other in the 13 pixel square: the tip at x 2 becomes 13 - 2 = 11, the
// base at 10 becomes 3.
QPixmap assistantArrow(bool left) {
    QPixmap picture(13, 13);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 50));
    QPainterPath arrow;
    if (left) {
        arrow.moveTo(2, 6.5);
        arrow.lineTo(10, 1);
        arrow.lineTo(10, 12);
    } else {
        arrow.moveTo(11, 6.5);
        arrow.lineTo(3, 1);
        arrow.lineTo(3, 12);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
    return picture;
}

QPixmap productLogo() {
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 128, 128);
    shade.setColorAt(0, QColor(0x4D, 0x83, 0x9A));
    shade.setColorAt(1, QColor(0x00, 0x54, 0x78));
    p.setBrush(shade);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    // A shopping bag with an "M" on it.
    p.setBrush(QColor(0xCF, 0xDF, 0xE6));
    p.drawRect(QRectF(30, 46, 68, 58));
    p.setPen(QPen(QColor(0xCF, 0xDF, 0xE6), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so this is the upper
    // half. Its ends lie at y 24 + 22 = 46, the bag's top edge.
    p.drawArc(QRectF(44, 24, 40, 44), 0, 180 * 16);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(44);
    p.setFont(font);
    p.setPen(QColor(0x00, 0x54, 0x78));
    p.drawText(QRectF(30, 50, 68, 54), Qt::AlignCenter, QStringLiteral("M"));
    return picture;
}

QCursor linkCursor() {
    // The platform's pointing hand is the link cursor everyone knows.
    return QCursor(Qt::PointingHandCursor);
}

} // namespace merxly::ui::help
