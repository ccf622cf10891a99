#include "frame_art.h"

#include <QColor>

#include <algorithm>

namespace merxly::tools {
namespace {

struct Look {
    int thickness;
    QColor outer, inner;
};

// Plain wood, dark ebony, gilt, silver and a narrow black line.
const Look kLooks[] = {{12, QColor(0x8b, 0x5a, 0x2b), QColor(0xc8, 0x96, 0x5a)},
                       {16, QColor(0x20, 0x20, 0x20), QColor(0x60, 0x60, 0x60)},
                       {14, QColor(0xa0, 0x7a, 0x10), QColor(0xf0, 0xd0, 0x60)},
                       {10, QColor(0x80, 0x80, 0x88), QColor(0xe0, 0xe0, 0xe8)},
                       {6, QColor(0x00, 0x00, 0x00), QColor(0x40, 0x40, 0x40)}};

const Look& look(int set) {
    return kLooks[(set < 1 || set > 5) ? 0 : set - 1];
}

// The colour at distance d from the outer edge: a bevel from the outer
// colour to the inner one.
QColor shade(const Look& l, int d) {
    const double t = l.thickness > 1 ? double(d) / (l.thickness - 1) : 0;
    return QColor::fromRgbF(l.outer.redF() + (l.inner.redF() - l.outer.redF()) * t,
                            l.outer.greenF() + (l.inner.greenF() - l.outer.greenF()) * t,
                            l.outer.blueF() + (l.inner.blueF() - l.outer.blueF()) * t);
}

} // namespace

int frameThickness(int set) {
    return look(set).thickness;
}

QImage drawFramePiece(int set, const QString& piece) {
    const Look& l = look(set);
    const int t = l.thickness;
    const bool top = piece.startsWith(u't'), bottom = piece.startsWith(u'b');
    const bool left = piece.endsWith(u'l'), right = piece.endsWith(u'r');
    const bool corner = piece.size() == 2;
    const int w = corner || left || right ? t : 1;
    const int h = corner || top || bottom ? t : 1;
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance from the frame's outer edge along each side this piece
            // has; a corner takes the nearer edge.
            int d = t;
            if (top)
                d = std::min(d, y);
            if (bottom)
                d = std::min(d, h - 1 - y);
            if (left)
                d = std::min(d, x);
            if (right)
                d = std::min(d, w - 1 - x);
            image.setPixelColor(x, y, shade(l, std::min(d, t - 1)));
        }
    }
    return image;
}

} // namespace merxly::tools
