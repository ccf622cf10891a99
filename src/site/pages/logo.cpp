/*
 * Supplies the shop logo in two halves that have to agree: the HTML bar that shows it and the file
 * it points to. CreateBar() and LogoCreate() both branch on the LogoPop setting, where "2" means
 * the merchant's own picture. The built-in logo is painted in code by builtInLogo() and encoded as
 * JPEG only when LogoCreate() asks for it. Failures are reported in the problem field of each
 * result, not thrown.
 */
#include "site/pages/logo.h"

#include "base/xml_element.h"
#include "settings/keys/application/album.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/template_colours.h"
#include "site/escape/escape.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using merxly::base::kCr;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

constexpr auto kLogoPop = keys::prefs::LogoPop;
constexpr auto kCustomLogoPath = keys::prefs::CustomLogoPath;
// The built-in logo is painted at this size and its bar quotes the same numbers, so the browser
// shows it unscaled.
constexpr int kLogoWidth = 250;
constexpr int kLogoHeight = 75;

// The size is in pixels, not points, so the text keeps its place in the fixed-size picture
// whatever the resolution.
QFont logoFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A shopping bag: body, fold line and a handle, fitted to `box`.
void drawBag(QPainter& p, const QRectF& box) {
    const qreal handleTop = box.top();
    // The upper 30 percent of the box is left to the handle. For the box used below, 44 high from
    // 16, the body starts at 29.2 and is 30.8 high.
    const QRectF body(box.left(), box.top() + box.height() * 0.3, box.width(), box.height() * 0.7);
    QPainterPath handle;
    // Both ends reach 2 pixels into the body, which is painted afterwards and hides them.
    handle.moveTo(body.left() + body.width() * 0.28, body.top() + 2);
    handle.cubicTo(body.left() + body.width() * 0.28, handleTop - 2,
                   body.right() - body.width() * 0.28, handleTop - 2,
                   body.right() - body.width() * 0.28, body.top() + 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(242, 176, 60));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(QColor(214, 146, 38));
    // Painted last, so that the fold lies over the top of the body.
    p.drawRect(QRectF(body.left(), body.top(), body.width(), 5));
}

// What the logo says to a reader who cannot see it: the site's name.
QString logoText(const Settings& settings) {
    // A name of nothing but spaces counts as empty, so the alt text is never blank.
    const QString name = settings.get(keys::Main2::EventNameField).trimmed();
    return name.isEmpty() ? QStringLiteral("Logo") : name;
}

// The width serves both the table and the image, so the frame follows the size of the logo.
QString bar(const Settings& settings, const QString& imagePrefix, const QString& fileName,
            const QString& width, const QString& height) {
    return QStringLiteral("<br>  ") + kCr +
           QStringLiteral("<table  class=\"LogoTable\" border= \"1\" width=\"") + width +
           QStringLiteral("\" align=\"center\">  <tr><td><a href=\"") +
           settings.get(keys::prefs::CustomLogoLink) + QStringLiteral("\"><img src=\"") +
           imagePrefix + fileName + QStringLiteral("\" width=\"") + width +
           QStringLiteral("\" height=\"") + height + QStringLiteral("\" border=\"0\" alt=\"") +
           escape::attribute(logoText(settings)) + QStringLiteral("\"></a></td>") + kCr +
           QStringLiteral("</tr> </table> ") + kCr;
}

} // namespace

// The bar and the written file both take the name from here, which keeps the link and the file
// together.
QString builtInLogoFileName() {
    return QStringLiteral("wcreated.jpg");
}

// Drawing text needs a running QGuiApplication, even though the target is only an image in memory.
QImage builtInLogo() {
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background(0, 0, 0, kLogoHeight);
    background.setColorAt(0, QColor(22, 48, 86));
    background.setColorAt(1, QColor(44, 94, 150));
    // A new QImage holds undefined pixels, so this fill has to cover the whole area before
    // anything else is drawn.
    p.fillRect(image.rect(), background);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1 pixel line exactly on a pixel row: centred on 3.5 it covers
    // 3 to 4.
    p.drawRoundedRect(QRectF(3.5, 3.5, kLogoWidth - 7, kLogoHeight - 7), 6, 6);

    drawBag(p, QRectF(18, 16, 38, 44));

    const qreal textLeft = 70;
    // 250 - 70 - 10 leaves 170 pixels for each line of text.
    const qreal textWidth = kLogoWidth - textLeft - 10;
    p.setPen(QColor(196, 216, 238));
    p.setFont(logoFont(11, false));
    p.drawText(QRectF(textLeft, 9, textWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Shop created with"));
    p.setPen(Qt::white);
    p.setFont(logoFont(27, true));
    p.drawText(QRectF(textLeft, 22, textWidth, 32), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Merxly"));
    QFont professional = logoFont(11, true);
    professional.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setPen(QColor(242, 176, 60));
    p.setFont(professional);
    p.drawText(QRectF(textLeft, 52, textWidth, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("PROFESSIONAL"));
    p.end();
    return image;
}

// Choice "2" makes bars for the merchant's logo and "0" for the built-in one; with any other value
// both bars stay empty and no problem is reported.
LogoBars CreateBar(const Settings& settings) {
    const QString choice = settings.get(kLogoPop);
    LogoBars result;
    if (choice == u"2") {
        const QImage logo = settings.picture(keys::prefs::CustomLogoCanvas);
        // Without its picture the bar could not size the logo; no bar is
        // better than one left over from an earlier logo.
        if (logo.isNull()) {
            result.problem = QStringLiteral("Error on CreateBar: the logo ") +
                             settings.get(kCustomLogoPath) +
                             QStringLiteral(" is not loaded; the pages have no logo.");
        } else {
            // The name comes from the path setting but the size from the loaded picture, so the
            // two settings must belong to the same logo.
            const QString name = QFileInfo(settings.get(kCustomLogoPath)).fileName();
            const QString width = QString::number(logo.width());
            const QString height = QString::number(logo.height());
            // Index 0 is for pages beside the logo file, index 1 for pages one folder down.
            result.bars[0] = bar(settings, QString(), name, width, height);
            result.bars[1] = bar(settings, QStringLiteral("../"), name, width, height);
        }
    } else if (choice == u"0") {
        const QString width = QString::number(kLogoWidth);
        const QString height = QString::number(kLogoHeight);
        result.bars[0] = bar(settings, QString(), builtInLogoFileName(), width, height);
        result.bars[1] = bar(settings, QStringLiteral("../"), builtInLogoFileName(), width, height);
    }
    return result;
}

LogoFile LogoCreate(const Settings& settings) {
    LogoFile file;
    // For the merchant's logo only the source path and bare name are filled in; bytes stays empty
    // and the copying is left to the caller.
    if (settings.get(kLogoPop) == u"2") {
        file.copyFrom = settings.get(kCustomLogoPath);
        file.fileName = QFileInfo(file.copyFrom).fileName();
        return file;
    }
    // Every choice other than "2" ends up here, including those for which CreateBar() makes no
    // bar.
    file.fileName = builtInLogoFileName();
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::WriteOnly);
    // The file name is already set when encoding fails, so a caller has to look at problem and not
    // at the name.
    if (!builtInLogo().save(&buffer, "JPG", 95))
        file.problem = QStringLiteral("Unable to make created logo");
    return file;
}

} // namespace merxly::site::pages
