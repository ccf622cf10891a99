#pragma once

#include <QFont>
#include <QString>

namespace merxly::ui::widgets {

// The fonts of the window layouts. Their sizes were drawn one point per
// pixel, so they are applied as pixel sizes and the texts keep fitting the
// boxes laid out for them. "System" (in any letter case) stands for the
// desktop's own font.
QFont layoutFont(const QString& family, int pixelSize);

} // namespace merxly::ui::widgets
