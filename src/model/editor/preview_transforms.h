#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace merxly::model::editor {

// The preview of a product's picture in the product editor: how large it is
// shown, how it is turned by the product's rotation, and how the enlarged
// view fits the screen. None of these touches the picture file.
namespace PreviewTransforms {

// The preview box: a picture less high and less wide than this is shown as
// it is after a turn.
inline constexpr int kBoxHeight = 180;
inline constexpr int kBoxWidth = 215;

// The thumbnail height setting read as a whole number of pixels; the
// factory value 100 when it gives no height of at least one pixel.
int targetHeight(const QString& thumbField);

// The size a w x h picture is shown at when a product is shown, for the
// target height t: wide, low pictures 200 wide; otherwise t high, never
// enlarged and never more than 130 high. Each side is at least 1 pixel.
QSize previewSize(int width, int height, int targetHeight);

// The size a turned preview is fitted to, for the target height t; nothing
// when the picture needs no scaling (less than 180 high and 215 wide) and
// std::nullopt with ok false when a side would come out below 1 pixel.
struct FitResult {
    bool ok = true;
    std::optional<QSize> size; // empty: keep the picture as it is
};
FitResult fitOnScreenSize(int width, int height, int targetHeight);

// The picture scaled to fit the preview (or itself); a null image when the
// target size cannot be made.
QImage fitOnScreen(const QImage& picture, int targetHeight);

// The picture turned a quarter clockwise, a quarter counter-clockwise or a
// half turn, as a new 32-bit picture. The input is never changed.
QImage turnClockwise(const QImage& picture);
QImage turnCounterClockwise(const QImage& picture);
QImage turnHalf(const QImage& picture);

// A rotation code ("0" to "3") that turns a picture; anything else is none.
enum class Rotation { None, Clockwise, Half, CounterClockwise, Unknown };
Rotation rotationOf(const QString& code);
QString codeOf(Rotation rotation);

// The preview of a product: the unturned preview picture turned by the
// rotation and fitted again (RotateCW, FlipVert, rotateCCW); the picture
// itself for no rotation. A null image when fitting fails.
QImage turnedPreview(const QImage& unturned, Rotation rotation, int targetHeight);

// The size of the enlarged view: the picture's own size, or three quarters
// of the screen's width wide when the picture is wider than that.
QSize enlargementSize(int width, int height, int screenWidth);

// The size the add-product window previews a w x h picture at: wide, low
// pictures 200 wide, others at most 130 high.
QSize addProductPreviewSize(int width, int height);

// The scaled preview picture of an image for the preview size.
QImage scaledPreview(const QImage& picture, int targetHeight);

// The file size as the editor shows it: whole kilobytes and " k".
QString sizeText(qint64 bytes);

} // namespace PreviewTransforms
} // namespace merxly::model::editor
