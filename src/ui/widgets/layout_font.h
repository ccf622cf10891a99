#pragma once

#include <QFont>
#include <QString>

namespace merxly::ui::widgets {

// The fonts of the window layouts. Their sizes were drawn one point per
// pixel, so they are applied as pixel sizes and the texts keep fitting the
// boxes laid out for them. "System" (in any letter case) stands for the
// desktop's own font.
QFont layoutFont(const QString& family, int pixelSize);

// `font` made `factor` times as large, in the unit it was given in (the
// layouts' fonts have a pixel size and no point size).
QFont scaledFont(const QFont& font, double factor);

} // namespace merxly::ui::widgets
