#pragma once

#include <QPixmap>
#include <QSize>

namespace merxly::ui::widgets {

// The check mark ("MISCcheck") that shows a choice has been made.
QPixmap checkMarkPicture(QSize size);

} // namespace merxly::ui::widgets
