#include "imaging/frame/picture_frame.h"

#include <QPainter>

namespace merxly::imaging {
namespace {

// Frame and matte widths beyond this would only make pictures nobody can
// hold in memory.
constexpr int kWidthLimit = 5000;

int width(qint32 value) {
    return qBound(0, value, kWidthLimit);
}

QImage newPicture(int w, int h) {
    QImage picture(qMax(w, 0), qMax(h, 0), QImage::Format_RGB32);
    picture.fill(kGround);
    return picture;
}

// Draws the picture with what its mask hides left to the ground beneath.
QImage withMaskAsAlpha(const QImage& picture, const QImage& mask) {
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull() || mask.size() != picture.size())
        return shown;
    // Grey by the framework's one rule; black must become opaque.
    QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8);
    alpha.invertPixels();
    shown.setAlphaChannel(alpha);
    return shown;
}

} // namespace

QImage throughMask(const QImage& picture, const QImage& mask) {
    QImage result = newPicture(picture.width(), picture.height());
    QPainter painter(&result);
    painter.drawImage(0, 0, withMaskAsAlpha(picture, mask));
    return result;
}

QImage tileSingleImage(const QImage& frameImage, int h, int w, int frameWidth) {
    QImage tiled = newPicture(w, h);
    const int fw = frameImage.width();
    const int fh = frameImage.height();
    int c = width(frameWidth);
    if (fw < 2 * c)
        c = fw / 3;
    if (fh < 2 * c)
        c = fh / 3;
    if (c <= 0)
        return tiled;
    const int edge = qMax(h - 2 * c, w - 2 * c);
    const struct Piece {
        QPoint source;
        QRect target;
    } pieces[] = {
        {{0, 0}, {0, 0, c, c}},
        {{c + 2, 0}, {c, 0, edge, c}},
        {{fw - c, 0}, {w - c, 0, c, c}},
        {{0, c + 2}, {0, c, c, edge}},
        {{fw - c, c + 2}, {w - c, c, c, edge}},
        {{0, fh - c}, {0, h - c, c, c}},
        {{c + 2, fh - c}, {c, h - c, edge, c}},
        {{fw - c, fh - c}, {w - c, h - c, c, c}},
    };
    QPainter painter(&tiled);
    for (const Piece& piece : pieces) {
        // A square that would reach past the frame image is cut to it, and
        // its part is stretched over the part of the target it stands for.
        const QRect square(piece.source, QSize(c, c));
        const QRect inside = square & frameImage.rect();
        if (inside.isEmpty() || piece.target.isEmpty())
            continue;
        const double sx = double(piece.target.width()) / c;
        const double sy = double(piece.target.height()) / c;
        const QRectF target(piece.target.x() + (inside.x() - square.x()) * sx,
                            piece.target.y() + (inside.y() - square.y()) * sy, inside.width() * sx,
                            inside.height() * sy);
        painter.drawImage(target, frameImage, inside);
    }
    return tiled;
}

QImage DrawFrame(const QImage& picture, const QImage& mask, const FrameSettings& frame) {
    const int bw = width(frame.borderWidth);
    const int mw = width(frame.matteWidth);
    const int nw = picture.width() + 2 * mw + 2 * bw;
    const int nh = picture.height() + 2 * mw + 2 * bw;
    QImage framed = newPicture(nw, nh);
    if (framed.isNull())
        return {};
    QPainter painter(&framed);
    if (frame.type == 0) {
        // The matte fills the rectangle whose outline runs through the middle
        // of the frame band; the outline covers the outer band.
        painter.fillRect(QRect(bw / 2, bw / 2, nw - bw, nh - bw), frame.matteColor);
        painter.setOpacity(qBound(0, frame.opacity, 100) / 100.0);
        const QColor colour = frame.borderColor;
        painter.fillRect(QRect(0, 0, nw, bw), colour);
        painter.fillRect(QRect(0, nh - bw, nw, bw), colour);
        painter.fillRect(QRect(0, bw, bw, nh - 2 * bw), colour);
        painter.fillRect(QRect(nw - bw, bw, bw, nh - 2 * bw), colour);
        painter.setOpacity(1.0);
    } else if (frame.type == 1 && !frame.image.isNull()) {
        if (frame.scaleUp)
            painter.drawImage(QRect(0, 0, nw, nh), frame.image);
        else
            painter.drawImage(0, 0, tileSingleImage(frame.image, nh, nw, bw));
    }
    painter.drawImage(mw + bw, mw + bw, withMaskAsAlpha(picture, mask));
    return framed;
}

} // namespace merxly::imaging
