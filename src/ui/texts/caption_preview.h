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

// A caption field and the mock-up elements that show its text, in the
// order they are set.
struct CaptionFollowers {
    const char* field;
    QStringList elements;
};

// The nineteen fields that the mock-ups follow.
const QList<CaptionFollowers>& captionFollowers();

// Builds the six pages into `panel` ("PagePanel1"), every element under its
// own object name and with its design text; the first page shows.
void buildPreviewPages(QStackedWidget& panel);

// Makes the elements of `window` follow its caption fields from now on.
void followCaptions(QWidget& window);

} // namespace merxly::ui::texts
