#pragma once

#include <QImage>
#include <QString>

namespace merxly::tools {

// One cart button of a built-in theme (1 to 5) with its label, drawn pixel
// by pixel with a fixed bitmap font, so the result is the same on every
// machine. Pixels outside the button's shape are fully transparent; every
// other pixel is opaque. The button fits the theme window's 160 x 52 preview.
QImage drawButton(int theme, const QString& label);

} // namespace merxly::tools
