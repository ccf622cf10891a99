#pragma once

#include <QPixmap>
#include <QSize>

namespace merxly {

// The check mark ("MISCcheck") that shows a choice has been made.
QPixmap checkMarkPicture(QSize size);

} // namespace merxly
