/*
 * Starts from the application's font, so a family or size the caller leaves out stays the
 * desktop's.
 */
#include "ui/widgets/layout_font.h"

#include <QGuiApplication>

namespace merxly::ui::widgets {

QFont layoutFont(const QString& family, int pixelSize) {
    QFont font = QGuiApplication::font();
    if (!family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamilies({family});
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

QFont scaledFont(const QFont& font, double factor) {
    QFont scaled = font;
    // A font sized in points reports -1 here; 11 pixels at factor 0.5 give qRound(5.5) = 6.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    else if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

} // namespace merxly::ui::widgets
