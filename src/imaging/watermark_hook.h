#pragma once

#include "imaging/product_pictures.h"
#include "settings/settings.h"

namespace merxly::imaging {

// The watermark the image writer puts on each product picture, made from
// the watermark settings as they stand now (none while watermarking is off):
// they are read once, and the workers share that copy only for reading.
//
// Every picture is marked from the positions the renderer starts a run with.
// Within one run the settings do not change, so what a picture carries over
// to the next never moves a drawing: a placed or custom line or overlay is
// placed afresh, a tiled line draws its tiles from its own start, and only a
// line or overlay off the grid draws at its kept point, which no call of the
// run changes. Every picture is therefore marked as it would be in a run one
// after the other, in whatever order the workers take them.
Watermark watermarkHook(const settings::Settings& settings);

} // namespace merxly::imaging
