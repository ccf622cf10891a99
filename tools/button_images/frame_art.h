#pragma once

#include <QImage>
#include <QString>

namespace merxly::tools {

// One of the eight pieces ("tl", "t", "tr", "l", "r", "bl", "b", "br") of
// frame set `set` (1 to 5): corners are square, edges one pixel long along
// the picture (the pages stretch them), all `frameThickness(set)` thick.
QImage drawFramePiece(int set, const QString& piece);
int frameThickness(int set);

} // namespace merxly::tools
