/*
 * Computes the sizes product pictures are shown at and makes the scaled or turned images. The size
 * functions work on plain numbers, and the image functions call them and then scale to exactly the
 * size returned. Turning follows a fixed path: the rotation code becomes a Rotation, the unturned
 * picture is turned, and the result is fitted to the preview box. A null image stands for failure
 * throughout, and a null input gives a null result.
 */
#include "model/editor/preview_transforms.h"

#include "model/editor/option_rows.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace merxly::model::editor::PreviewTransforms {
namespace {

// a × b ÷ c in floating point, the fraction dropped.
int scaled(qint64 a, qint64 b, qint64 c) {
    // A zero divisor gives 0, which fitOnScreenSize then reports as a size that cannot be made.
    if (c == 0)
        return 0;
    const double value = std::trunc(double(a * b) / double(c));
    // Clamped first because converting a double outside the range of int is undefined.
    return int(std::clamp(value, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

QImage as32Bit(const QImage& picture) {
    // The alpha format is used only where the picture has transparency, so that it survives the
    // turn.
    return picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                     : picture.convertToFormat(QImage::Format_RGB32);
}

QImage turned(const QImage& picture, qreal degrees) {
    if (picture.isNull())
        return {};
    // Quarter and half turns are exact pixel copies in QImage.
    return as32Bit(picture).transformed(QTransform().rotate(degrees));
}

} // namespace

int targetHeight(const QString& thumbField) {
    constexpr int kFactoryHeight = 100;
    // "150.7" gives 150, while "0.9" and "abc" both come to 0 and fall back to 100.
    const double value = std::trunc(leadingNumber(thumbField));
    if (value < 1)
        return kFactoryHeight;
    return int(std::min(value, double(std::numeric_limits<int>::max())));
}

QSize previewSize(int width, int height, int target) {
    if (width <= 0 || height <= 0)
        return {1, 1};
    int previewHeight = target;
    int previewWidth = scaled(target, width, height);
    // This case ignores the target: 400 x 100 becomes 200 x 50.
    if (width > 200 && height < 120) {
        previewWidth = 200;
        previewHeight = 200 * height / width;
    } else {
        if (height < target) {
            previewHeight = height;
            previewWidth = width;
        }
        // Checked after the step above, since a picture kept at its own size can still be too
        // high: 300 x 150 with target 200 keeps its size there and becomes 260 x 130 here.
        if (previewHeight > 130) {
            previewHeight = 130;
            previewWidth = int(qint64(130) * width / height);
        }
    }
    return {std::max(1, previewWidth), std::max(1, previewHeight)};
}

FitResult fitOnScreenSize(int width, int height, int target) {
    // Both sides must be below the box; the default result means success with no scaling.
    if (height < kBoxHeight && width < kBoxWidth)
        return {};
    int targetH = target;
    int targetW = scaled(target, width, height);
    if (target > kBoxHeight) {
        targetH = kBoxHeight;
        targetW = scaled(kBoxHeight, width, height);
    } else if (targetW > kBoxWidth) {
        // With target 100, a 600 x 200 picture would be 300 wide, so it becomes 215 x 71.
        targetW = kBoxWidth;
        targetH = scaled(kBoxWidth, height, width);
    }
    // Very flat pictures end here: 1000 x 2 with target 100 is cut to 215 wide, which leaves a
    // height of 0.
    if (targetW < 1 || targetH < 1)
        return {false, std::nullopt};
    return {true, QSize(targetW, targetH)};
}

QImage fitOnScreen(const QImage& picture, int target) {
    if (picture.isNull())
        return {};
    const FitResult fit = fitOnScreenSize(picture.width(), picture.height(), target);
    if (!fit.ok)
        return {};
    if (!fit.size)
        return picture;
    // The size already carries the proportions, so the aspect ratio is ignored to get exactly that
    // size.
    return picture.scaled(*fit.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage turnClockwise(const QImage& picture) {
    return turned(picture, 90);
}

QImage turnCounterClockwise(const QImage& picture) {
    // Positive angles turn clockwise in QImage, so 270 degrees is a quarter turn the other way.
    return turned(picture, 270);
}

QImage turnHalf(const QImage& picture) {
    return turned(picture, 180);
}

Rotation rotationOf(const QString& code) {
    if (code == QLatin1String("0"))
        return Rotation::None;
    if (code == QLatin1String("1"))
        return Rotation::Clockwise;
    if (code == QLatin1String("2"))
        return Rotation::Half;
    if (code == QLatin1String("3"))
        return Rotation::CounterClockwise;
    return Rotation::Unknown;
}

// Unknown is written as "0", so a code that rotationOf did not recognise does not come back
// unchanged.
QString codeOf(Rotation rotation) {
    switch (rotation) {
    case Rotation::Clockwise:
        return QStringLiteral("1");
    case Rotation::Half:
        return QStringLiteral("2");
    case Rotation::CounterClockwise:
        return QStringLiteral("3");
    case Rotation::None:
    case Rotation::Unknown:
        break;
    }
    return QStringLiteral("0");
}

// Turns before fitting, because a quarter turn swaps width and height and the box is wider than
// high. The caller must pass the unturned picture, as the rotation is absolute and not added to an
// earlier turn. Without a rotation no fitting is done.
QImage turnedPreview(const QImage& unturned, Rotation rotation, int target) {
    switch (rotation) {
    case Rotation::Clockwise:
        return fitOnScreen(turnClockwise(unturned), target);
    case Rotation::Half:
        return fitOnScreen(turnHalf(unturned), target);
    case Rotation::CounterClockwise:
        return fitOnScreen(turnCounterClockwise(unturned), target);
    case Rotation::None:
    case Rotation::Unknown:
        break;
    }
    return unturned;
}

QSize enlargementSize(int width, int height, int screenWidth) {
    // On a screen 1000 wide the limit is 750, so 1500 x 900 is shown at 750 x 450.
    const int limit = int(screenWidth * 0.75);
    if (limit < width && width > 0)
        return {limit, scaled(limit, height, width)};
    return {width, height};
}

QSize addProductPreviewSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return {1, 1};
    // 400 x 100 becomes 200 x 50 and 300 x 260 becomes 150 x 130; a picture in neither case keeps
    // its size.
    QSize size(width, height);
    if (width > 200 && height < 120)
        size = {200, scaled(200, height, width)};
    else if (height > 130)
        size = {scaled(130, width, height), 130};
    return {std::max(1, size.width()), std::max(1, size.height())};
}

QImage scaledPreview(const QImage& picture, int target) {
    if (picture.isNull())
        return {};
    const QSize size = previewSize(picture.width(), picture.height(), target);
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString sizeText(qint64 bytes) {
    // Division drops the remainder: 1535 bytes show as "1 k", 1023 as "0 k", and a negative size
    // counts as 0.
    return QString::number(std::max<qint64>(0, bytes) / 1024) + QStringLiteral(" k");
}

} // namespace merxly::model::editor::PreviewTransforms
