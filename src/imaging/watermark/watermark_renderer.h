#pragma once

#include "imaging/watermark/watermark_record.h"

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <optional>

namespace merxly::imaging {

// The points the renderer computes last: the anchor of line 1 and of line 2
// (horizontal centre of the text, its base line) and the overlay's top left
// corner. A rendering overwrites only what it computes, so the previous
// values are handed in.
struct WatermarkPositions {
    int picX = 0, picY = 0;   // line 1
    int picX2 = 0, picY2 = 0; // line 2
    int picX3 = 0, picY3 = 0; // overlay
    bool operator==(const WatermarkPositions&) const = default;
};

struct WatermarkResult {
    QImage picture; // null after a failure
    // Brightness mode only, when line 1's emboss drew into the picture's mask.
    QImage mask;
    WatermarkPositions positions;
    QStringList messages; // for the caller to show
};

// Puts the watermark on the picture (marked in place when the caller hands
// over its only reference, else on a copy): edge borders, the overlay and
// the two text lines, drawn onto the picture (brightness mode) or into its
// mask (transparency mode), then the frame when it is on. With a file, the
// file's tags in the two texts are filled in for this call only.
WatermarkResult WaterMarkImg(QImage picture, const WatermarkSettings& settings,
                             const WatermarkPositions& previous = {},
                             const std::optional<QFileInfo>& file = std::nullopt);

// The pieces of the rendering, each a pure function of its inputs.
namespace watermark {

// A real as the whole number toward zero, kept within the 32-bit range.
int wholePart(double value);
// The whole part of the decimal number a text begins with; 0 when none
// ("12.7" gives 12, "-3.9" gives -3, "15px" gives 15).
int customNumber(const QString& text);
// 1 to 5: 0.25, 0.5, 0.75, 0.85, 0.95; any other value 0.5.
double scaleShare(int choice);
// Each component raised by 255 minus the transparency, within 0..255.
QColor lineFillColour(const QColor& colour, int transparency);
// How far an effect's drawings stand from the text: size / 30 + 2.
int effectOffset(int size);

struct LineMeasures {
    double scale = 1;
    int fitWidth = 0, fitHeight = 0;
    int width = 0, height = 0;         // for placement
    int tileWidth = 0, tileHeight = 0; // raw tile steps
    int drawnSize = 0;                 // pixels
};
// Line 1 is fitted by width and height, line 2 by width alone.
LineMeasures measureLine(const TextLineSettings& line, int w, int h, bool fitHeightToo);

// The anchor points of the two lines on the 3 x 3 grid or at their custom
// points; a line without text and without a custom point keeps its pair.
void placeLines(const TextLineSettings& line1, const LineMeasures& m1,
                const TextLineSettings& line2, const LineMeasures& m2, int w, int h,
                WatermarkPositions& positions);

struct TileRun {
    QList<QPoint> anchors;  // column by column, each top to bottom
    int endX = 0, endY = 0; // the counters as the loops leave them
    bool capped = false;    // more copies than the limit; the rest are not drawn
};
inline constexpr int kTileLimit = 20000;
TileRun tileAnchors(int tileWidth, int tileHeight, int w, int h, int previousY,
                    int limit = kTileLimit);

// The overlay as drawn on a picture w x h (scaled to a share of the
// picture's sides when asked) and its top left corner in positions.
QImage prepareOverlay(const WatermarkSettings& settings, int h, int w,
                      WatermarkPositions& positions);

} // namespace watermark
} // namespace merxly::imaging
