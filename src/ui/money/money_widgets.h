#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

// Small helpers the money-rule windows share.
namespace merxly::ui::money {

// A plain-text label under its object name at its place.
QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect);

// The system font at a pixel size (12 is the ordinary one, 10 the small one).
QFont systemFont(int size = 12);

// Return or Enter anywhere in the window that no control takes for itself
// (a one-line field does not) clicks the window's default button.
void clickOnReturn(QWidget& window, QPushButton& defaultButton);

// What the pointer does to a window's message line: entering the control
// shows `enter` (an empty text empties the line; no value leaves it), and
// leaving it shows `leave` the same way.
struct Hover {
    QWidget* control;
    std::optional<QString> enter;
    std::optional<QString> leave;
};

// Connects each control of the rows to the message line. Returns the object
// names of the rows' controls that are not in the window.
QStringList connectHovers(QWidget& window, QLabel& messageLine, const QList<Hover>& rows);

} // namespace merxly::ui::money
