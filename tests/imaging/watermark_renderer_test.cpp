/*
 * Checks the watermark and frame drawing from its smallest pieces up to finished pictures. The
 * first group calls the number, colour, placement, tiling and overlay helpers directly and
 * compares exact integers, so a rounding change shows up there first. The later groups draw small
 * single-colour pictures through WaterMarkImg and DrawFrame and probe pixels on either side of
 * each expected edge. Where a settings object is reused within a test, values set for an earlier
 * check still hold for the next one, so the order of the checks matters.
 */
#include "imaging/frame/picture_frame.h"
#include "imaging/watermark/watermark_renderer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace merxly::imaging {
namespace {

using namespace watermark;

// The fraction is cut off towards zero, not rounded down, so -3.9 gives -3 and -0.5 gives 0. Text
// without a leading number gives 0, and a number too large for an int stops at 2147483647 instead
// of wrapping round.
TEST(WatermarkPiecesTest, CustomPositionsAreTheWholePartOfTheLeadingNumber) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"12.7", 12}, {"-3.9", -3}, {"15px", 15},
                 {"abc", 0},   {"", 0},      {"30", 30},
                 {" 7", 7},    {"-0.5", 0},  {"99999999999", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(customNumber(c.text), c.expected) << c.text;
}

TEST(WatermarkPiecesTest, SharesOffsetsAndColours) {
    // The index is the choice itself, so choices 0, 2, 6 and 7 share one half.
    const double shares[] = {0.5, 0.25, 0.5, 0.75, 0.85, 0.95, 0.5, 0.5};
    for (int choice = 0; choice <= 7; ++choice)
        EXPECT_EQ(scaleShare(choice), shares[choice]) << choice;
    // A choice below the table falls back to one half as well.
    EXPECT_EQ(scaleShare(-1), 0.5);
    // The pairs sit on both sides of each step: the offset is 2 plus one for each full 30 of size,
    // so 29 gives 2, 30 gives 3 and 60 gives 4.
    const int offsets[][2] = {{0, 2}, {12, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {72, 4}};
    for (const auto& o : offsets)
        EXPECT_EQ(effectOffset(o[0]), o[1]) << o[0];
    // Each channel is raised by 255 minus the transparency and held within 0 to 255. With 200 the
    // shift is 55, so 10, 20, 30 becomes 65, 75, 85; with 300 it is -45, so 10 stops at 0 and 128
    // becomes 83.
    const struct {
        QColor colour;
        int transparency;
        QColor expected;
    } colours[] = {
        {QColor(10, 20, 30), 255, QColor(10, 20, 30)},
        {QColor(10, 20, 30), 200, QColor(65, 75, 85)},
        {QColor(250, 0, 128), 0, QColor(255, 255, 255)},
        {QColor(10, 0, 128), 300, QColor(0, 0, 83)},
    };
    for (const auto& c : colours)
        EXPECT_EQ(lineFillColour(c.colour, c.transparency), c.expected) << c.transparency;
}

// Fields not set here keep their defaults, so a test that needs an empty, custom or tiled line
// changes the returned value afterwards.
TextLineSettings textLine(int position, int size) {
    TextLineSettings line;
    line.text = "x";
    line.position = position;
    line.size = size;
    return line;
}

// The anchor points of a 400 x 300 picture with line 1 120 x 24 at size 20
// and line 2 80 x 15 at size 12.
TEST(WatermarkPiecesTest, LinesArePlacedOnTheGridAndMovedApartInASharedCell) {
    LineMeasures m1, m2;
    m1.width = 120;
    m1.height = 24;
    m2.width = 80;
    m2.height = 15;
    const struct {
        int cell1, cell2;
        bool line2Empty;
        QPoint expected1, expected2;
    } cases[] = {
        {4, 4, false, {200, 146}, {200, 159}}, {4, 0, true, {200, 156}, {-1, -1}},
        {0, 0, false, {70, 18}, {50, 27}},     {8, 8, false, {335, 278}, {355, 286}},
        {8, 1, true, {335, 284}, {-1, -1}},    {1, 1, false, {70, 146}, {50, 159}},
    };
    for (const auto& c : cases) {
        TextLineSettings line1 = textLine(c.cell1, 20);
        TextLineSettings line2 = textLine(c.cell2, 12);
        if (c.line2Empty)
            line2.text.clear();
        WatermarkPositions positions{-1, -1, -1, -1, -1, -1};
        placeLines(line1, m1, line2, m2, 400, 300, positions);
        EXPECT_EQ(QPoint(positions.picX, positions.picY), c.expected1) << c.cell1;
        EXPECT_EQ(QPoint(positions.picX2, positions.picY2), c.expected2) << c.cell2;
    }
}

TEST(WatermarkPiecesTest, EmptyOrOffGridLinesKeepTheirPointsAndCustomPointsWin) {
    LineMeasures m;
    m.width = 301;
    m.height = 10;
    // Six different values, so that a write to a wrong field cannot go unnoticed.
    WatermarkPositions positions{1, 2, 3, 4, 5, 6};
    TextLineSettings empty = textLine(4, 10);
    empty.text.clear();
    TextLineSettings offGrid = textLine(9, 10);
    placeLines(empty, m, offGrid, m, 100, 100, positions);
    EXPECT_EQ(positions, (WatermarkPositions{1, 2, 3, 4, 5, 6}));

    // The text is still empty here, yet the custom point is taken: the custom setting is looked at
    // before the empty text can rule the line out.
    empty.custom = true;
    empty.picX = "30";
    empty.picY = "40";
    TextLineSettings right = textLine(7, 10);
    placeLines(empty, m, right, m, 100, 100, positions);
    EXPECT_EQ(QPoint(positions.picX, positions.picY), QPoint(30, 40));
    // The half width is a whole number, 301 / 2 = 150, so the anchor is 100 - 150 - 5 = -55.
    EXPECT_EQ(positions.picX2, -55); // wider than the picture: not clamped
}

TEST(WatermarkPiecesTest, TilesRunColumnByColumnAndLeaveTheirCounters) {
    // The steps are a tenth larger than the text: 110 across and 22 down. The first anchor is half
    // a step in, with 10 more across: 10 + 55 = 65 and 11. The counters end one step past the last
    // anchor, at 285 + 110 = 395 and 55 + 22 = 77.
    const TileRun run = tileAnchors(100, 20, 300, 60, 7);
    const QList<QPoint> expected{{65, 11},  {65, 33},  {65, 55},  {175, 11}, {175, 33},
                                 {175, 55}, {285, 11}, {285, 33}, {285, 55}};
    EXPECT_EQ(run.anchors, expected);
    EXPECT_EQ(run.endX, 395);
    EXPECT_EQ(run.endY, 77);
    EXPECT_FALSE(run.capped);

    // The first column, at 65, already lies beyond the width of 50, so no column is run and endY
    // keeps the 7 that was passed in.
    const TileRun none = tileAnchors(100, 20, 50, 60, 7);
    EXPECT_TRUE(none.anchors.isEmpty());
    EXPECT_EQ(none.endX, 65);
    EXPECT_EQ(none.endY, 7);

    // Text without any extent still advances by one pixel, otherwise the run would not end. Both
    // limits are included: x runs from 10 to 12 and y from 0 to 3, which gives 3 columns of 4.
    const TileRun fine = tileAnchors(0, 0, 12, 3, 0);
    EXPECT_EQ(fine.anchors.first(), QPoint(10, 0));
    EXPECT_EQ(fine.anchors.size(), 3 * 4);

    // The last argument limits the number of anchors; the run stops at exactly that many and
    // reports it.
    const TileRun capped = tileAnchors(0, 0, 4000, 3000, 0, 100);
    EXPECT_TRUE(capped.capped);
    EXPECT_EQ(capped.anchors.size(), 100);
}

TEST(WatermarkPiecesTest, TheOverlayIsSizedByThePictureAndPlacedOnTheGrid) {
    WatermarkSettings settings;
    settings.overlay = QImage(100, 50, QImage::Format_RGB32);
    // The point is the overlay's top left corner, kept 5 from the edges: at 95 percent in cell 8,
    // x is 400 - 380 - 5 = 15 and y is 200 - 190 - 5 = 5. Scale choice 0 leaves the size alone
    // even with scaling on, while choice 6 halves the picture's sides. Position 9 is off the grid
    // and leaves the point untouched; a custom point overrides the cell.
    const struct {
        bool scale;
        int scalePop, position;
        bool custom;
        QSize size;
        QPoint at;
    } cases[] = {
        {true, 5, 8, false, {380, 190}, {15, 5}},  {true, 5, 4, false, {380, 190}, {10, 5}},
        {false, 0, 2, false, {100, 50}, {5, 145}}, {true, 0, 0, false, {100, 50}, {5, 5}},
        {true, 6, 6, false, {200, 100}, {195, 5}}, {false, 0, 9, false, {100, 50}, {-1, -1}},
        {false, 0, 4, true, {100, 50}, {0, 12}},
    };
    for (const auto& c : cases) {
        settings.overlayScale = c.scale;
        settings.overlayScalePop = c.scalePop;
        settings.overlayPosition = c.position;
        settings.overlayCustom = c.custom;
        settings.overlayX = "abc";
        settings.overlayY = "12.9";
        WatermarkPositions positions{0, 0, 0, 0, -1, -1};
        // The height comes before the width here, unlike in placeLines: this picture is 400 wide
        // and 200 high.
        const QImage overlay = prepareOverlay(settings, 200, 400, positions);
        EXPECT_EQ(overlay.size(), c.size) << c.position;
        EXPECT_EQ(QPoint(positions.picX3, positions.picY3), c.at) << c.position;
    }
    WatermarkPositions positions;
    settings.overlayScale = true;
    settings.overlayScalePop = 1;
    // A quarter of 3 is 0.75, which is cut to 0.
    EXPECT_TRUE(prepareOverlay(settings, 3, 3, positions).isNull()); // a side of 0 pixels
}

QImage filled(int w, int h, QColor colour) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

TEST(WatermarkRenderTest, BordersInFourColoursAndWhoWinsAtTheCorners) {
    WatermarkSettings settings;
    // All four borders are 3 wide and overlap at the corners. The left and right ones win over the
    // top one, and the bottom one wins over both sides, so the drawing order is part of what is
    // tested.
    settings.top = {true, Qt::red, 3};
    settings.right = {true, Qt::green, 3};
    settings.left = {true, Qt::blue, 3};
    settings.bottom = {true, Qt::yellow, 3};
    const QImage result = WaterMarkImg(filled(20, 10, Qt::gray), settings).picture;
    ASSERT_EQ(result.size(), QSize(20, 10));
    const struct {
        QPoint at;
        QColor colour;
    } pixels[] = {{{0, 0}, Qt::blue},    {{19, 0}, Qt::green},  {{0, 9}, Qt::yellow},
                  {{19, 9}, Qt::yellow}, {{10, 0}, Qt::red},    {{10, 2}, Qt::red},
                  {{10, 3}, Qt::gray},   {{10, 9}, Qt::yellow}, {{10, 5}, Qt::gray}};
    for (const auto& p : pixels)
        EXPECT_EQ(result.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();

    // Into the mask: black lets the picture show, white hides it.
    settings.transparencyMode = true;
    settings.top = {true, Qt::black, 3};
    settings.bottom = {true, Qt::white, 3};
    settings.left.on = settings.right.on = false;
    const QImage masked = WaterMarkImg(filled(20, 10, Qt::gray), settings).picture;
    EXPECT_EQ(masked.pixelColor(10, 0), QColor(Qt::gray));
    EXPECT_EQ(masked.pixelColor(10, 9), QColor(Qt::white));
    EXPECT_EQ(masked.pixelColor(10, 5), QColor(Qt::gray));
}

TEST(WatermarkRenderTest, NothingToDrawGivesACopyInBothModes) {
    QImage picture = filled(9, 7, Qt::darkCyan);
    picture.setPixelColor(3, 3, Qt::magenta);
    for (const bool transparency : {false, true}) {
        WatermarkSettings settings;
        settings.transparencyMode = transparency;
        const WatermarkResult result = WaterMarkImg(picture, settings);
        // QImage equality also compares the formats, so the result is first brought to the format
        // of the input.
        EXPECT_EQ(result.picture.convertToFormat(QImage::Format_RGB32), picture);
        EXPECT_TRUE(result.messages.isEmpty());
    }
    // A null picture does not throw or crash: it comes back null, with one message for the caller
    // to show.
    const WatermarkResult failed = WaterMarkImg(QImage(), WatermarkSettings());
    EXPECT_TRUE(failed.picture.isNull());
    EXPECT_EQ(failed.messages, QStringList{"Error in watermarkImg"});
}

TEST(WatermarkRenderTest, TheOverlayIsDrawnOnceOrTiledWithItsGaps) {
    WatermarkSettings settings;
    settings.overlay = filled(4, 3, Qt::red);
    settings.overlayPosition = 2;
    const QImage once = WaterMarkImg(filled(20, 12, Qt::blue), settings).picture;
    EXPECT_EQ(once.pixelColor(5, 4), QColor(Qt::red)); // 12 - 3 - 5 = 4
    EXPECT_EQ(once.pixelColor(8, 6), QColor(Qt::red));
    EXPECT_EQ(once.pixelColor(9, 4), QColor(Qt::blue));
    EXPECT_EQ(once.pixelColor(5, 7), QColor(Qt::blue));

    settings.overlayTile = true;
    const QImage tiled = WaterMarkImg(filled(20, 12, Qt::blue), settings).picture;
    // Copies start at the corner, not at the cell's 5 pixel margin, and repeat after the overlay's
    // side plus 5: every 4 + 5 = 9 across and 3 + 5 = 8 down. The column at 18 is cut off by the
    // right edge but still drawn.
    for (const QPoint red :
         {QPoint(0, 0), QPoint(3, 2), QPoint(9, 0), QPoint(0, 8), QPoint(18, 10)})
        EXPECT_EQ(tiled.pixelColor(red), QColor(Qt::red)) << red.x() << "," << red.y();
    for (const QPoint gap : {QPoint(4, 0), QPoint(8, 0), QPoint(0, 3), QPoint(0, 7)})
        EXPECT_EQ(tiled.pixelColor(gap), QColor(Qt::blue)) << gap.x() << "," << gap.y();

    // Into the mask, white leaves the picture as it is and black too.
    settings.transparencyMode = true;
    QImage stamp = filled(4, 3, Qt::white);
    stamp.setPixelColor(0, 0, Qt::black);
    settings.overlay = stamp;
    const QImage picture = filled(20, 12, Qt::blue);
    EXPECT_EQ(WaterMarkImg(picture, settings).picture, picture);
}

TEST(WatermarkRenderTest, TextLinesDrawInTheirFillColoursAndIntoTheMask) {
    WatermarkSettings settings;
    settings.line1 = textLine(4, 40);
    settings.line1.text = "MMMM";
    settings.line1.color = QColor(255, 0, 0);
    settings.line1.shadow = true;
    const QImage picture = filled(200, 100, Qt::white);
    const WatermarkResult result = WaterMarkImg(picture, settings);
    QSet<QRgb> colours;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            colours.insert(result.picture.pixel(x, y));
    // The exact set also proves that the text has no smoothed edges, since blended pixels would
    // add further colours. The grey 107 is the shadow.
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(107, 107, 107)}));

    // Transparency mode: the text in its fill colour (white hides the picture).
    settings.transparencyMode = true;
    settings.line1.color = Qt::white;
    settings.line1.shadow = false;
    const QImage dark = filled(200, 100, Qt::black);
    const QImage faded = WaterMarkImg(dark, settings).picture;
    EXPECT_NE(faded, dark);
    // A pixel away from the letters stays black, so the change comes from the text and not from
    // the whole picture fading.
    EXPECT_EQ(faded.pixelColor(2, 2), QColor(Qt::black));

    // A size of 0 draws no line.
    settings.line1.size = 0;
    EXPECT_EQ(WaterMarkImg(dark, settings).picture, dark);
}

TEST(WatermarkRenderTest, ATiledLineLeavesItsCountersAndTooManyCopiesAreCapped) {
    WatermarkSettings settings;
    settings.line1 = textLine(0, 1);
    settings.line1.text = "i";
    settings.line1.tile = true;
    const WatermarkResult result = WaterMarkImg(filled(4000, 3000, Qt::white), settings);
    // One message covers the whole run, however many copies are left out, and the picture is still
    // returned.
    EXPECT_EQ(result.messages.size(), 1);
    EXPECT_FALSE(result.picture.isNull());
}

TEST(PictureFrameTest, AColourFrameWithItsMatte) {
    FrameSettings frame;
    frame.borderWidth = 2;
    frame.matteWidth = 2;
    frame.borderColor = Qt::red;
    frame.matteColor = Qt::green;
    frame.opacity = 100;
    // Each side grows by border plus matte, 2 + 2 = 4, so 10 x 6 becomes 18 x 14. The red band
    // covers 0 and 1, the matte 2 and 3, and the picture begins at (4, 4) and ends at (13, 9).
    const QImage framed = DrawFrame(filled(10, 6, Qt::blue), QImage(), frame);
    ASSERT_EQ(framed.size(), QSize(18, 14));
    EXPECT_EQ(framed.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(framed.pixelColor(1, 7), QColor(Qt::red));
    EXPECT_EQ(framed.pixelColor(17, 13), QColor(Qt::red));
    EXPECT_EQ(framed.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(framed.pixelColor(3, 7), QColor(Qt::green));
    EXPECT_EQ(framed.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(framed.pixelColor(13, 9), QColor(Qt::blue));

    // An invisible outline leaves the outer half of the band to the ground.
    frame.opacity = 0;
    const QImage bare = DrawFrame(filled(10, 6, Qt::blue), QImage(), frame);
    EXPECT_EQ(bare.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(bare.pixelColor(1, 1), QColor(Qt::green));

    // No frame image, or another kind: a margin of bare ground.
    frame.type = 5;
    // The point (3, 3) was matte before; with this type the matte is not drawn either, though its
    // width still counts.
    EXPECT_EQ(DrawFrame(filled(10, 6, Qt::blue), QImage(), frame).pixelColor(3, 3),
              QColor(Qt::white));
    frame.type = 0;
    frame.borderWidth = frame.matteWidth = 0;
    EXPECT_EQ(DrawFrame(filled(10, 6, Qt::blue), QImage(), frame), filled(10, 6, Qt::blue));
}

TEST(PictureFrameTest, ASlicedImageFrameTakesCornersAndEdgesOfTheFrameImage) {
    // A 30 x 30 frame image: red corners, green edge squares, blue elsewhere.
    QImage image = filled(30, 30, Qt::blue);
    {
        // The inner block ends the painter before the image is read or copied, because QPainter
        // must be finished with an image first.
        QPainter p(&image);
        for (const QPoint corner : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(20, 20)})
            p.fillRect(QRect(corner, QSize(10, 10)), Qt::red);
        // This square spans x 12 to 21 and so covers two columns of the top right corner, which
        // begins at 20. The corner checks below look at the outermost pixels, which stay red.
        p.fillRect(QRect(12, 0, 10, 10), Qt::green);
    }
    // Height comes before width here too: 60, 80 gives a picture 80 wide and 60 high.
    const QImage sliced = tileSingleImage(image, 60, 80, 10);
    ASSERT_EQ(sliced.size(), QSize(80, 60));
    for (const QPoint corner : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 59), QPoint(79, 59)})
        EXPECT_EQ(sliced.pixelColor(corner), QColor(Qt::red)) << corner.x() << "," << corner.y();
    EXPECT_EQ(sliced.pixelColor(40, 5), QColor(Qt::green));  // the top edge's square
    EXPECT_EQ(sliced.pixelColor(40, 30), QColor(Qt::white)); // the middle keeps the ground

    // Corners that would not fit twice are a third of the side; narrow ones none.
    EXPECT_EQ(tileSingleImage(filled(2, 2, Qt::red), 20, 20, 10), filled(20, 20, Qt::white));
    FrameSettings frame;
    frame.type = 1;
    frame.image = image;
    frame.borderWidth = 20;
    frame.matteWidth = 0;
    const QImage framed = DrawFrame(filled(10, 10, Qt::black), QImage(), frame);
    // 10 + 2 * 20 = 50, and the picture fills 20 to 29, which holds the black centre pixel.
    EXPECT_EQ(framed.size(), QSize(50, 50));
    EXPECT_EQ(framed.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(framed.pixelColor(25, 25), QColor(Qt::black));
}

TEST(WatermarkRenderTest, AFramedPictureInTransparencyModeTakesTheFramedSize) {
    WatermarkSettings settings;
    settings.transparencyMode = true;
    settings.showFrame = true;
    settings.frame.matteColor = Qt::green;
    settings.bottom = {true, Qt::white, 2};
    const QImage result = WaterMarkImg(filled(10, 10, Qt::blue), settings).picture;
    // The frame widths are left at their defaults, which add 14 to each side length: 10 + 14 = 24.
    // Changing those defaults changes this size.
    ASSERT_EQ(result.size(), QSize(24, 24));
    EXPECT_EQ(result.pixelColor(12, 12), QColor(Qt::blue));
    EXPECT_EQ(result.pixelColor(12, 16), QColor(Qt::green)); // the matte shows through
}

} // namespace
} // namespace merxly::imaging
