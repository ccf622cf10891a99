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

} // namespace merxly::ui::widgets
