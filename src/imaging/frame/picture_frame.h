#pragma once

#include "imaging/watermark/watermark_record.h"

#include <QImage>

namespace merxly::imaging {

// The picture in a matte and a frame: a new picture larger by the matte and
// frame widths on every side, the frame drawn first and the picture over it
// at (matte + frame, matte + frame). A mask given with the picture (grey:
// black shows the pixel, white hides it) lets what lies beneath show through.
// Negative widths count as 0.
QImage DrawFrame(const QImage& picture, const QImage& mask, const FrameSettings& frame);

// A picture w x h with the frame image's corners (side c, from the frame
// width, or a third of the frame image's side when it is smaller than two
// corners) and its edges, each a c x c square 2 pixels past the corner
// stretched along the edge. Nothing outside the frame image is read.
QImage tileSingleImage(const QImage& frameImage, int h, int w, int frameWidth);

// The picture drawn through its mask onto the ground of a new picture.
QImage throughMask(const QImage& picture, const QImage& mask);

// The ground of every new picture the renderer makes.
inline constexpr QRgb kGround = 0xFFFFFFFF;

} // namespace merxly::imaging
