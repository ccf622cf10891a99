/*
 * Draws a colour patch that works as a button and a canvas that shows a finished picture; each
 * setter stores its value and requests a repaint, and painting reads only what is stored.
 */
#include "ui/watermark/watermark_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace merxly::ui::watermark {

ColourSwatch::ColourSwatch(const QColor& colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {}

void ColourSwatch::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears the flag, so a left release counts only after a left press
    // was the last one.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        Q_EMIT clicked();
    }
}

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {}

void PictureCanvas::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace merxly::ui::watermark
