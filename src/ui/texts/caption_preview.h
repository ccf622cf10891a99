#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QStackedWidget;
class QWidget;

namespace merxly::ui::texts {

// The six mock-up pages of the captions window (index, order, album, cart,
// shipping and checkout page), on which each caption stands where the
// published pages show it and follows its field as it is typed.

// Builds the six pages into `panel` ("PagePanel1"), every element under its
// own object name and with its design text; the first page shows.
void buildPreviewPages(QStackedWidget& panel);

// Makes the mock-up elements of `window` named `elements` show the text
// of `field` (a line or a several-line field) from now on, in that order.
void followCaption(QWidget& window, QWidget& field, const QStringList& elements);

} // namespace merxly::ui::texts
