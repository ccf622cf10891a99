#include "imaging/watermark/watermark_renderer.h"

#include "imaging/description_tags.h"
#include "imaging/frame/picture_frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace merxly::imaging {
namespace watermark {

// Truncates towards zero and holds the result within int, since converting a larger double to int
// is undefined: -2.7 gives -2, 1e12 gives the largest int and NaN gives 0.
int wholePart(double value) {
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    return int(
        qBound<double>(std::numeric_limits<int>::min(), whole, std::numeric_limits<int>::max()));
}

namespace {
int clampToInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}
} // namespace

// Reads the longest leading run of sign, digits, point and digits after trimming, then truncates
// it: " 12.5px" gives 12, and "1e3" gives 1, as the run ends at the "e". Text with no number at
// its start, a lone "-" included, gives 0.
int customNumber(const QString& text) {
    qsizetype end = 0;
    const QString trimmed = text.trimmed();
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    if (end < trimmed.size() && trimmed[end] == u'.') {
        ++end;
        while (end < trimmed.size() && trimmed[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok ? wholePart(value) : 0;
}

double scaleShare(int choice) {
    switch (choice) {
    case 1:
        return 0.25;
    case 2:
        return 0.5;
    case 3:
        return 0.75;
    case 4:
        return 0.85;
    case 5:
        return 0.95;
    default:
        return 0.5;
    }
}

// Lightens instead of blending: the amount missing from 255 is added to each channel. At 200 it is
// 55, so (100, 230, 0) becomes (155, 255, 55); at 0 the colour is white, and above 255 it darkens.
// The sum is done in 64 bits because the setting can be any int.
QColor lineFillColour(const QColor& colour, int transparency) {
    const qint64 raise = 255 - qint64(transparency);
    const auto component = [raise](int c) { return int(std::clamp<qint64>(c + raise, 0, 255)); };
    return QColor(component(colour.red()), component(colour.green()), component(colour.blue()));
}

int effectOffset(int size) {
    // Floor instead of integer division matters for a negative size: -45 gives -2 + 2 = 0. Size 29
    // gives 2 and size 60 gives 4.
    return int(std::floor(size / 30.0)) + 2;
}

namespace {

// The fresh context a line is fitted in has the default font at its
// default size.
QFont fitFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

QFont lineFont(const TextLineSettings& line, int pixelSize) {
    QFont font;
    if (!line.fontName.isEmpty())
        font.setFamily(line.fontName);
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(line.bold);
    font.setItalic(line.italic);
    font.setUnderline(line.underline);
    // The legacy renderer: no smoothing, so marks are the colours asked for.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

LineMeasures measureLine(const TextLineSettings& line, int w, int h, bool fitHeightToo) {
    LineMeasures m;
    if (line.text.isEmpty())
        return {0, 0, 0, 0, 0, 0, 0, 0};
    if (line.scalePop != 0) {
        const double share = scaleShare(line.scalePop);
        const QFontMetrics fit(fitFont());
        m.fitWidth = fit.horizontalAdvance(line.text);
        m.fitHeight =
            fit.boundingRect(QRect(0, 0, 80, 1 << 20), Qt::TextWordWrap, line.text).height();
        // A line that takes no width cannot be fitted: it stays unscaled.
        if (m.fitWidth > 0) {
            m.scale = 0.9 * (w * share) / m.fitWidth;
            if (fitHeightToo && m.fitHeight > 0)
                m.scale = std::min(m.scale, 0.9 * (h * share) / m.fitHeight);
        }
    }
    const double scaledSize = m.scale * line.size;
    m.drawnSize = wholePart(scaledSize);
    if (m.drawnSize > 0)
        m.width = QFontMetrics(lineFont(line, m.drawnSize)).horizontalAdvance(line.text);
    // The height used for placing does not fall below the fit box: with a box of 30, a scaled size
    // of 20 counts as 30 and one of 48 as 48.
    m.height = scaledSize < m.fitHeight ? m.fitHeight : m.drawnSize;
    m.tileWidth = wholePart(m.width - 0.05 * m.fitWidth);
    // The row step follows the drawn size only with line.scale on. A line of size 12 drawn at 48
    // is otherwise tiled in rows spaced for 12.
    m.tileHeight = line.scale ? m.drawnSize : line.size;
    return m;
}

void placeLines(const TextLineSettings& line1, const LineMeasures& m1,
                const TextLineSettings& line2, const LineMeasures& m2, int w, int h,
                WatermarkPositions& positions) {
    const auto x = [w](int column, int lineWidth) {
        switch (column) {
        case 0:
            return wholePart(lineWidth / 2.0 + 10);
        case 1:
            return wholePart(w / 2.0);
        default:
            return wholePart(w - lineWidth / 2.0 - 5);
        }
    };
    const auto aloneY = [h](int row, int lineHeight) {
        switch (row) {
        case 0:
            return wholePart(lineHeight - lineHeight / 4.0);
        case 1:
            return wholePart((h + lineHeight / 2.0) / 2.0);
        default:
            return wholePart((h - 10) - lineHeight / 4.0);
        }
    };
    const bool shared1 = line2.position == line1.position && !line2.text.isEmpty();
    const bool shared2 = line1.position == line2.position && !line1.text.isEmpty();
    const auto inGrid = [](int position) { return position >= 0 && position <= 8; };

    if (!line1.text.isEmpty() && inGrid(line1.position)) {
        const int row = line1.position % 3;
        positions.picX = x(line1.position / 3, m1.width);
        if (shared1 && row == 1)
            positions.picY = wholePart((h + m1.height / 2.0 - line1.size) / 2.0);
        else if (shared1 && row == 2)
            positions.picY = h - line2.size - 10;
        else
            positions.picY = aloneY(row, m1.height);
    }
    if (!line2.text.isEmpty() && inGrid(line2.position)) {
        const int row = line2.position % 3;
        positions.picX2 = x(line2.position / 3, m2.width);
        if (shared2 && row == 0)
            positions.picY2 = m2.height + line2.size;
        else if (shared2 && row == 1)
            positions.picY2 = wholePart((h + m2.height / 2.0 + line2.size) / 2.0);
        else
            positions.picY2 = aloneY(row, m2.height);
    }
    if (line1.custom) {
        positions.picX = customNumber(line1.picX);
        positions.picY = customNumber(line1.picY);
    }
    if (line2.custom) {
        positions.picX2 = customNumber(line2.picX);
        positions.picY2 = customNumber(line2.picY);
    }
}

// Steps are the tile plus a tenth, starting half a step in. A 100 x 40 tile steps by 110 and 44
// from (65, 22); in 800 x 600 that makes 7 columns of 14 rows, and the counters end at 835 and
// 638. Counting in 64 bits keeps a large step from overflowing.
TileRun tileAnchors(int tileWidth, int tileHeight, int w, int h, int previousY, int limit) {
    TileRun run;
    // A step of 0 would never leave the loop; a side of 1 still steps by 1.
    const double tw = tileWidth == 0 ? 1 : tileWidth;
    const double th = tileHeight == 0 ? 1 : tileHeight;
    const qint64 sx = wholePart(tw + tw * 0.1);
    const qint64 sy = wholePart(th + th * 0.1);
    // A negative step runs its loop the other way: while not below the side.
    const auto goes = [](qint64 counter, qint64 step, int side) {
        return step > 0 ? counter <= side : counter >= side;
    };
    qint64 column = wholePart(10 + sx * 0.5);
    qint64 row = previousY;
    for (; goes(column, sx, w); column += sx) {
        for (row = wholePart(sy / 2.0); goes(row, sy, h); row += sy) {
            // Tested before adding, so a run of exactly the limit is not reported as capped.
            if (run.anchors.size() >= limit) {
                run.capped = true;
                run.endX = clampToInt(column);
                run.endY = clampToInt(row);
                return run;
            }
            run.anchors.append(QPoint(clampToInt(column), clampToInt(row)));
        }
    }
    run.endX = clampToInt(column);
    run.endY = clampToInt(row);
    return run;
}

// Each side takes its share of the picture, so the overlay's own proportions are not kept: choice
// 1 on 800 x 600 gives 200 x 150. The position is the top left corner, not the middle as for text,
// with a margin of 5 at the edges. Note that h comes before w.
QImage prepareOverlay(const WatermarkSettings& settings, int h, int w,
                      WatermarkPositions& positions) {
    QImage overlay = settings.overlay;
    if (settings.overlayScale && settings.overlayScalePop != 0) {
        const double share = scaleShare(settings.overlayScalePop);
        const int sw = wholePart(w * share);
        const int sh = wholePart(h * share);
        // A side of no pixels leaves no overlay to draw.
        if (sw <= 0 || sh <= 0)
            return {};
        overlay = overlay.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (overlay.isNull())
        return {};
    const int ow = overlay.width();
    const int oh = overlay.height();
    const int position = settings.overlayPosition;
    if (position >= 0 && position <= 8) {
        const int column = position / 3;
        const int row = position % 3;
        positions.picX3 = column == 0   ? 5
                          : column == 1 ? wholePart(w * 0.5 - ow * 0.5)
                                        : w - ow - 5;
        positions.picY3 = row == 0 ? 5 : row == 1 ? wholePart(h * 0.5 - oh * 0.5) : h - oh - 5;
    }
    if (settings.overlayCustom) {
        positions.picX3 = customNumber(settings.overlayX);
        positions.picY3 = customNumber(settings.overlayY);
    }
    return overlay;
}

} // namespace watermark

namespace {

using namespace watermark;

const QColor kGrey57(57, 57, 57);
const QColor kGrey107(107, 107, 107);

QString tooManyCopies(const char* what) {
    return QStringLiteral("The watermark %1 would be repeated too often; only the first %2 "
                          "copies are drawn.")
        .arg(QLatin1String(what))
        .arg(kTileLimit);
}

void legacy(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// The overlay with its pure white pixels left out.
QImage withoutWhite(const QImage& overlay) {
    QImage shown = overlay.convertToFormat(QImage::Format_ARGB32);
    // The mask holds index 1 for pure white and 0 for the rest; the colour table turns these into
    // black and white, which as alpha mean clear and opaque. A near white such as (254, 255, 255)
    // stays visible.
    QImage white = shown.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor);
    white.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    shown.setAlphaChannel(white.convertToFormat(QImage::Format_Grayscale8));
    return shown;
}

// One text line as its shape is drawn: centred on its anchor, on its base
// line, turned about the anchor.
struct LineShape {
    QString text;
    QFont font;
    double degrees = 0;
    int halfWidth = 0;

    void draw(QPainter& painter, QPoint anchor, const QColor& colour) const {
        // Save and restore keep the shift and turn of one copy from adding to the next. With the
        // origin moved to the anchor, the text starts half its width to the left on the base line;
        // positive degrees turn clockwise.
        painter.save();
        painter.translate(anchor);
        painter.rotate(degrees);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPoint(-halfWidth, 0), text);
        painter.restore();
    }
};

// Draws one text line, once at its anchor or tiled over the picture, each
// copy with its effect first and its text last.
void drawLine(const TextLineSettings& line, const LineMeasures& m, bool isLine1, bool transparency,
              QPainter& surface, const std::function<QPainter&()>& brightnessMask, int w, int h,
              int& px, int& py, QStringList& messages) {
    // A line of no size draws nothing, neither text nor effect.
    if (line.text.isEmpty() || m.drawnSize <= 0)
        return;
    const LineShape shape{line.text, lineFont(line, m.drawnSize),
                          line.rotation * 0.017444444444 * 180.0 / M_PI, m.width / 2};
    const QColor fill = lineFillColour(line.color, line.transparency);
    const int d = effectOffset(line.size);
    const QColor shadowGrey = transparency ? kGrey57 : kGrey107;
    const QColor embossGrey = transparency && isLine1 ? kGrey57 : kGrey107;
    const auto corners = [d](int x, int y) {
        return std::array<QPoint, 4>{QPoint(x + d, y + d), QPoint(x - d, y + d),
                                     QPoint(x + d, y - d), QPoint(x - d, y - d)};
    };
    // One effect at most is drawn: shadow comes before bevel and bevel before emboss. The text
    // goes on last and covers the middle of the effect.
    const auto copy = [&](int x, int y) {
        if (line.shadow) {
            shape.draw(surface, QPoint(x, y + d), shadowGrey);
        } else if (line.bevel) {
            for (const QPoint& at : corners(x, y))
                shape.draw(surface, at, line.bevelColor);
        } else if (line.emboss) {
            for (const QPoint& at : corners(x, y))
                shape.draw(surface, at, embossGrey);
            // This is the one call that brings the mask into being in brightness mode.
            if (!transparency && isLine1)
                shape.draw(brightnessMask(), QPoint(x, y), embossGrey);
        }
        shape.draw(surface, QPoint(x, y), fill);
    };
    if (!line.tile) {
        copy(px, py);
        return;
    }
    const TileRun run = tileAnchors(m.tileWidth, m.tileHeight, w, h, py);
    for (const QPoint& at : run.anchors)
        copy(at.x(), at.y());
    // A tiled line hands back where its counters stopped as its position, replacing the anchor it
    // was given.
    px = run.endX;
    py = run.endY;
    if (run.capped)
        messages << tooManyCopies("text");
}

void drawBorders(QPainter& painter, const WatermarkSettings& settings, int w, int h) {
    const auto strip = [&painter](const BorderSettings& border, QRect rect) {
        // A thickness of 0 or less covers no pixel.
        if (border.on && border.thickness > 0)
            painter.fillRect(rect, border.color);
    };
    // Where strips cross, the later one wins: left and right cover the ends of the top one, and
    // bottom covers the lower ends of both.
    strip(settings.top, QRect(0, 0, w, settings.top.thickness));
    strip(settings.right, QRect(w - settings.right.thickness, 0, settings.right.thickness, h));
    strip(settings.left, QRect(0, 0, settings.left.thickness, h));
    strip(settings.bottom, QRect(0, h - settings.bottom.thickness, w, settings.bottom.thickness));
}

void drawOverlay(QPainter& painter, const QImage& overlay, bool tiled, QPoint at, int w, int h,
                 QStringList& messages) {
    if (overlay.isNull())
        return;
    if (!tiled) {
        painter.drawImage(at, overlay);
        return;
    }
    const qint64 sx = qint64(overlay.width()) + 5;
    const qint64 sy = qint64(overlay.height()) + 5;
    int copies = 0;
    for (qint64 x = 0; x <= w; x += sx) {
        for (qint64 y = 0; y <= h; y += sy) {
            if (++copies > kTileLimit) {
                messages << tooManyCopies("image");
                return;
            }
            painter.drawImage(QPoint(int(x), int(y)), overlay);
        }
    }
}

} // namespace

WatermarkResult WaterMarkImg(QImage picture, const WatermarkSettings& settings,
                             const WatermarkPositions& previous,
                             const std::optional<QFileInfo>& file) {
    WatermarkResult result;
    result.positions = previous;
    WatermarkPositions& positions = result.positions;
    // A failure drops picture and mask but keeps the positions and the messages gathered so far,
    // with the error last.
    const auto failed = [&result] {
        result.picture = QImage();
        result.mask = QImage();
        result.messages << QStringLiteral("Error in watermarkImg");
        return result;
    };
    if (picture.isNull())
        return failed();

    // The texts are filled for this file in copies: the settings keep their tags.
    TextLineSettings line1 = settings.line1;
    TextLineSettings line2 = settings.line2;
    if (file) {
        for (TextLineSettings* line : {&line1, &line2}) {
            const DescriptionResult filled = CreateNewDesc(file, line->text);
            line->text = filled.text;
            result.messages << filled.messages;
        }
    }
    const int w = picture.width();
    const int h = picture.height();
    // Marked in place: a picture handed over by its only holder is drawn on
    // as it is, without a full-size copy.
    QImage work = std::move(picture).convertToFormat(QImage::Format_RGB32);
    if (work.isNull())
        return failed();

    const LineMeasures m1 = measureLine(line1, w, h, true);
    const LineMeasures m2 = measureLine(line2, w, h, false);
    placeLines(line1, m1, line2, m2, w, h, positions);
    QImage overlay;
    if (!settings.overlay.isNull())
        overlay = prepareOverlay(settings, h, w, positions);
    const QPoint overlayAt(positions.picX3, positions.picY3);

    QImage mask;
    const auto newMask = [&mask, w, h] {
        mask = QImage(w, h, QImage::Format_RGB32);
        mask.fill(Qt::black); // every pixel shows
    };
    if (!settings.transparencyMode) {
        std::optional<QPainter> maskPainter;
        const std::function<QPainter&()> brightnessMask = [&]() -> QPainter& {
            if (!maskPainter) {
                newMask();
                maskPainter.emplace(&mask);
                legacy(*maskPainter);
            }
            return *maskPainter;
        };
        QPainter painter(&work);
        legacy(painter);
        drawBorders(painter, settings, w, h);
        drawOverlay(painter, overlay, settings.overlayTile, overlayAt, w, h, result.messages);
        drawLine(line1, m1, true, false, painter, brightnessMask, w, h, positions.picX,
                 positions.picY, result.messages);
        drawLine(line2, m2, false, false, painter, brightnessMask, w, h, positions.picX2,
                 positions.picY2, result.messages);
        // Both painters must let go before the images are passed on: QImage makes a full copy when
        // it is copied while being painted on.
        painter.end();
        maskPainter.reset();
        if (settings.showFrame) {
            // The frame takes the mask in; result.mask is filled only when no frame is drawn.
            result.picture = DrawFrame(work, mask, settings.frame);
        } else {
            result.picture = work;
            result.mask = mask;
        }
    } else {
        newMask();
        QPainter painter(&mask);
        legacy(painter);
        // drawLine asks for the brightness mask only outside transparency mode, so this is never
        // called; it fills the parameter.
        const std::function<QPainter&()> unused = [&painter]() -> QPainter& { return painter; };
        drawBorders(painter, settings, w, h);
        drawOverlay(painter, overlay.isNull() ? overlay : withoutWhite(overlay),
                    settings.overlayTile, overlayAt, w, h, result.messages);
        drawLine(line1, m1, true, true, painter, unused, w, h, positions.picX, positions.picY,
                 result.messages);
        drawLine(line2, m2, false, true, painter, unused, w, h, positions.picX2, positions.picY2,
                 result.messages);
        painter.end();
        result.picture =
            settings.showFrame ? DrawFrame(work, mask, settings.frame) : throughMask(work, mask);
    }
    // Catches a null from DrawFrame or throughMask, so the caller sees one kind of failure.
    if (result.picture.isNull())
        return failed();
    return result;
}

} // namespace merxly::imaging
