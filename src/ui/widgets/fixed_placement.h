#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace merxly::ui::widgets {

// The windows of fixed size are laid out as designed: each control at its
// rectangle, under its object name, so tests and the menus find it by name.
// Every such window places its controls through here; a window that can be
// resized places them with AnchoredPlacement.
template <typename Widget>
Widget* placeAt(Widget* widget, const QString& objectName, const QRect& rect) {
    widget->setObjectName(objectName);
    widget->setGeometry(rect);
    return widget;
}

// A push button so placed that Return does not press it unless the window
// makes it the default.
inline QPushButton* placeButton(QWidget* parent, const QString& objectName, const QString& caption,
                                const QRect& rect) {
    auto* button = placeAt(new QPushButton(caption, parent), objectName, rect);
    button->setAutoDefault(false);
    return button;
}

} // namespace merxly::ui::widgets
