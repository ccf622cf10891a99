/*
 * Checks the size arithmetic, the turns and the text conversions behind the product previews by
 * calling the functions directly with small inputs. Scaled sizes are whole numbers with the
 * fraction cut off, so the tables hold values right at and beside the limits. The turn tests paint
 * a different colour into the four corners of a small picture and look where the colours land.
 */
#include "model/editor/preview_transforms.h"

#include <gtest/gtest.h>

namespace merxly {
namespace {

using namespace model::editor::PreviewTransforms;

TEST(PreviewTransformsTest, PreviewSizeFollowsTheTargetHeightAndItsCaps) {
    // 1000 by 50 hits the width cap of 200, which gives a height of 50 * 200 / 1000 = 10. 400 by
    // 300 with a target of 150 stops at a height of 130, and 400 * 130 / 300 = 173.3 becomes 173.
    // 201 by 119 only has its width brought to 200, so its height of 118 stays above the target of
    // 100. A target of 0 still gives 1 by 1, not an empty size.
    const struct {
        int w, h, t, previewW, previewH;
    } cases[] = {
        {1000, 50, 100, 200, 10},  {1000, 50, 300, 200, 10}, {201, 119, 100, 200, 118},
        {300, 400, 100, 75, 100},  {150, 90, 100, 150, 90},  {3000, 2000, 100, 150, 100},
        {400, 300, 150, 173, 130}, {100, 1000, 0, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previewSize(c.w, c.h, c.t), QSize(c.previewW, c.previewH))
            << c.w << "x" << c.h << " t=" << c.t;
    }
}

TEST(PreviewTransformsTest, FitOnScreenScalesOnlyPicturesOutsideThePreviewBox) {
    // 214 by 179 stays unscaled, while a height of exactly 180 is already reduced. 600 by 200
    // becomes 215 wide and 200 * 215 / 600 = 71.67 high, cut to 71. The zeros in unscaled rows are
    // not compared.
    const struct {
        int w, h, t;
        bool scaled;
        int fitW, fitH;
    } cases[] = {
        {300, 400, 100, true, 75, 100},   {600, 200, 100, true, 215, 71},
        {150, 170, 100, false, 0, 0},     {300, 400, 250, true, 135, 180},
        {1000, 300, 250, true, 600, 180}, {214, 179, 100, false, 0, 0},
        {100, 180, 100, true, 55, 100},
    };
    for (const auto& c : cases) {
        const FitResult fit = fitOnScreenSize(c.w, c.h, c.t);
        ASSERT_TRUE(fit.ok);
        ASSERT_EQ(fit.size.has_value(), c.scaled) << c.w << "x" << c.h;
        if (c.scaled) {
            EXPECT_EQ(*fit.size, QSize(c.fitW, c.fitH)) << c.w << "x" << c.h << " t=" << c.t;
        }
    }
    // Targets of 0 and -5 are refused: the size function tells it through ok, the image function
    // by a null image.
    EXPECT_FALSE(fitOnScreenSize(300, 400, 0).ok);
    EXPECT_TRUE(fitOnScreen(QImage(300, 400, QImage::Format_RGB32), -5).isNull());
}

QImage corners(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(255, 0, 0));       // top left: red
    picture.setPixel(w - 1, 0, qRgb(0, 255, 0));   // top right: green
    picture.setPixel(0, h - 1, qRgb(0, 0, 255));   // bottom left: blue
    picture.setPixel(w - 1, h - 1, qRgb(0, 0, 0)); // bottom right: black
    return picture;
}

TEST(PreviewTransformsTest, TurnsMoveEveryCornerWhereItBelongs) {
    // The source is not square, so a turn that forgets to swap width and height shows. The size
    // and two corners together tell a turn from a mirror image.
    const QImage source = corners(100, 50);
    const QImage clockwise = turnClockwise(source);
    ASSERT_EQ(clockwise.size(), QSize(50, 100));
    EXPECT_EQ(clockwise.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(clockwise.pixel(49, 0), qRgb(255, 0, 0));
    const QImage counter = turnCounterClockwise(source);
    ASSERT_EQ(counter.size(), QSize(50, 100));
    EXPECT_EQ(counter.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(counter.pixel(0, 99), qRgb(255, 0, 0));
    const QImage half = turnHalf(source);
    ASSERT_EQ(half.size(), QSize(100, 50));
    EXPECT_EQ(half.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(half.pixel(99, 49), qRgb(255, 0, 0));
    EXPECT_EQ(source.pixel(0, 0), qRgb(255, 0, 0)); // the input is untouched
    // One pixel is the smallest picture to turn, and its depth of 32 bits must survive as well.
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(turnClockwise(one).pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(turnClockwise(one).depth(), 32);
}

TEST(PreviewTransformsTest, TurnedPreviewStartsFromTheUnturnedPicture) {
    const QImage unturned = corners(100, 50);
    EXPECT_EQ(turnedPreview(unturned, rotationOf("0"), 100), unturned);
    // The code 7 leaves the picture as it is, just as 0 does.
    EXPECT_EQ(turnedPreview(unturned, rotationOf("7"), 100), unturned);
    EXPECT_EQ(turnedPreview(unturned, rotationOf("1"), 100).size(), QSize(50, 100));
    // A tall turn of a wide preview is fitted again.
    const QImage wide(200, 130, QImage::Format_RGB32);
    // The turn gives 130 by 200, which the target of 100 reduces to 130 * 100 / 200 = 65 wide.
    // Only the size is compared, since the pixels of wide are not filled.
    EXPECT_EQ(turnedPreview(wide, rotationOf("3"), 100).size(), QSize(65, 100));
    EXPECT_EQ(codeOf(Rotation::CounterClockwise), QStringLiteral("3"));
    // Unknown has no code of its own and is written as 0, the code for no turn.
    EXPECT_EQ(codeOf(Rotation::Unknown), QStringLiteral("0"));
}

TEST(PreviewTransformsTest, EnlargementFitsThreeQuartersOfTheScreenWidth) {
    EXPECT_EQ(enlargementSize(750, 300, 1000), QSize(750, 300));
    // One pixel over the limit of 1000 * 3 / 4 = 750 is enough to scale: 300 * 750 / 751 = 299.6,
    // cut to 299. The height has no limit, as the 5000 below shows.
    EXPECT_EQ(enlargementSize(751, 300, 1000), QSize(750, 299));
    EXPECT_EQ(enlargementSize(200, 5000, 1000), QSize(200, 5000));
}

TEST(PreviewTransformsTest, AddProductPreviewAndSizeText) {
    EXPECT_EQ(addProductPreviewSize(400, 100), QSize(200, 50));
    EXPECT_EQ(addProductPreviewSize(1000, 650), QSize(200, 130));
    EXPECT_EQ(addProductPreviewSize(120, 90), QSize(120, 90));
    // A width over 200 does not by itself bring a reduction.
    EXPECT_EQ(addProductPreviewSize(260, 130), QSize(260, 130));
    // Sizes are counted in units of 1024 and cut down, so 1023 is still 0 k.
    EXPECT_EQ(sizeText(1536), QStringLiteral("1 k"));
    EXPECT_EQ(sizeText(1023), QStringLiteral("0 k"));
    // The fraction is dropped. Text that is no number and a height of 0 both fall back to 100.
    EXPECT_EQ(targetHeight(QStringLiteral("150.9")), 150);
    EXPECT_EQ(targetHeight(QStringLiteral("abc")), 100);
    EXPECT_EQ(targetHeight(QStringLiteral("0")), 100);
}

} // namespace
} // namespace merxly
