/*
 * Each resize of the parent, seen through an event filter, recomputes all child rectangles from
 * their design rectangles; the event itself still reaches the parent.
 */
#include "ui/widgets/anchored_placement.h"

#include <QEvent>

namespace merxly::ui::widgets {

AnchoredPlacement::AnchoredPlacement(QWidget* parent, QSize designSize)
    : QObject(parent), parent_(parent), designSize_(designSize) {
    parent->installEventFilter(this);
}

void AnchoredPlacement::place(QWidget* widget, QRect designRect, int anchors) {
    // The bare pointer is used again at each later resize, so the widget must outlive those.
    items_.push_back({widget, designRect, anchors});
    widget->setGeometry(designRect);
    apply();
}

bool AnchoredPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void AnchoredPlacement::apply() {
    const int dx = parent_->width() - designSize_.width();
    const int dy = parent_->height() - designSize_.height();
    for (const Item& item : items_) {
        // Starting from the design rectangle keeps resizes from adding up: designed 400 wide and
        // now 450, dx is 50 however many steps led there.
        QRect r = item.rect;
        if ((item.anchors & Left) && (item.anchors & Right))
            r.setWidth(r.width() + dx);
        else if (item.anchors & Right)
            r.translate(dx, 0);
        if ((item.anchors & Top) && (item.anchors & Bottom))
            r.setHeight(r.height() + dy);
        else if (item.anchors & Bottom)
            r.translate(0, dy);
        item.widget->setGeometry(r);
    }
}

} // namespace merxly::ui::widgets
