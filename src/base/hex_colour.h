#pragma once

#include <QColor>
#include <QString>

// Colours as the project file and the site options keep them: six
// hexadecimal digits, "RRGGBB".
namespace merxly::base::colour {

// "RRGGBB", two upper-case hexadecimal digits per component.
QString toHexText(const QColor& colour);

// Red from the first two characters, green from the third and fourth, blue
// from the last two; each pair's leading hexadecimal digits, 0 when none.
// Old files hold short or hand-edited texts, so nothing is refused: "FF"
// gives 255,0,255 and the empty text gives black.
QColor fromHexText(const QString& text);

} // namespace merxly::base::colour
