/*
 * Paints a themed button into an ARGB image without a painter or system fonts. drawButton takes
 * sizes and colours from lookOf, fits the image to the label and colours it pixel by pixel: inside
 * decides what belongs to the shape and its outline, and mix gives the vertical gradient. The
 * label goes on last through drawText, which looks each character up in the glyph table. That
 * constant table is all that lasts between calls.
 */
#include "button_art.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <map>

namespace merxly::tools {
namespace {

// A 5 x 7 bitmap font, one string of seven rows per character; unknown
// characters are blank.
const std::map<char16_t, const char*>& glyphs() {
    // Built on the first call and shared afterwards. drawText indexes the strings without checking
    // their length, so each must hold exactly 5 * 7 = 35 characters.
    static const std::map<char16_t, const char*> font = {
        {u'A', ".###.#...##...#######...##...##...#"},
        {u'B', "####.#...##...#####.#...##...#####."},
        {u'C', ".###.#...##....#....#....#...#.###."},
        {u'D', "####.#...##...##...##...##...#####."},
        {u'E', "######....#....####.#....#....#####"},
        {u'F', "######....#....####.#....#....#...."},
        {u'G', ".###.#...##....#.####...##...#.####"},
        {u'H', "#...##...##...#######...##...##...#"},
        {u'I', ".###...#....#....#....#....#...###."},
        {u'J', "..###...#....#....#....#.#..#..##.."},
        {u'K', "#...##..#.#.#..##...#.#..#..#.#...#"},
        {u'L', "#....#....#....#....#....#....#####"},
        {u'M', "#...###.###.#.##.#.##...##...##...#"},
        {u'N', "#...##...###..##.#.##..###...##...#"},
        {u'O', ".###.#...##...##...##...##...#.###."},
        {u'P', "####.#...##...#####.#....#....#...."},
        {u'Q', ".###.#...##...##...##.#.##..#..##.#"},
        {u'R', "####.#...##...#####.#.#..#..#.#...#"},
        {u'S', ".#####....#.....###.....#....#####."},
        {u'T', "#####..#....#....#....#....#....#.."},
        {u'U', "#...##...##...##...##...##...#.###."},
        {u'V', "#...##...##...##...##...#.#.#...#.."},
        {u'W', "#...##...##...##.#.##.#.##.#.#.#.#."},
        {u'X', "#...##...#.#.#...#...#.#.#...##...#"},
        {u'Y', "#...##...#.#.#...#....#....#....#.."},
        {u'Z', "#####....#...#...#...#...#....#####"},
        {u'<', "...#...#...#...#.....#.....#.....#."},
        {u'>', ".#.....#.....#.....#...#...#...#..."},
    };
    return font;
}

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kScale = 2;
// Five dots and one blank column, doubled: 12 pixels from one character to the next.
constexpr int kAdvance = (kGlyphWidth + 1) * kScale;

int textWidth(const QString& text) {
    // The gap after the last character is dropped: four characters take 4 * 12 - 2 = 46 pixels.
    // Without the special case an empty text would measure -2.
    return text.isEmpty() ? 0 : text.size() * kAdvance - kScale;
}

// Nothing is clipped here, so the caller must leave room for the whole text, 14 pixels high.
void drawText(QImage& image, const QString& text, int left, int top, QRgb colour) {
    int x = left;
    for (const QChar c : text) {
        // A space or any other character without a glyph draws nothing but still moves x on.
        const auto found = glyphs().find(c.unicode());
        if (found != glyphs().end()) {
            const char* rows = found->second;
            for (int gy = 0; gy < kGlyphHeight; ++gy) {
                for (int gx = 0; gx < kGlyphWidth; ++gx) {
                    if (rows[gy * kGlyphWidth + gx] != '#')
                        continue;
                    // One font dot becomes a block of 2 x 2 pixels.
                    for (int dy = 0; dy < kScale; ++dy)
                        for (int dx = 0; dx < kScale; ++dx)
                            image.setPixel(x + gx * kScale + dx, top + gy * kScale + dy, colour);
                }
            }
        }
        x += kAdvance;
    }
}

// Whether the pixel's centre lies inside the rectangle inset by inset on
// every side, with corners rounded to radius - inset.
bool inside(int x, int y, int width, int height, int radius, int inset) {
    // Centres keep opposite sides alike: in a width of 30, pixel 0 lies at 0.5 and pixel 29 at
    // 29.5, each half a pixel from its edge.
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double left = inset;
    const double top = inset;
    const double right = width - inset;
    const double bottom = height - inset;
    if (px < left || px > right || py < top || py > bottom)
        return false;
    // The radius shrinks with the inset so that the outline keeps its width round the corners:
    // radius 6 and inset 1 leave 5.
    const double r = std::max(0, radius - inset);
    if (r <= 0)
        return true;
    // The nearest point of the rectangle spanned by the corner centres. For a 32 pixel high pill,
    // pixel (0, 0) is measured from (16, 16): 2 * 15.5 * 15.5 = 480.5 exceeds 256, so it is
    // outside. std::clamp needs its low bound not above the high one, so the radius may be at most
    // half the shorter side.
    const double cx = std::clamp(px, left + r, right - r);
    const double cy = std::clamp(py, top + r, bottom - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

QRgb mix(QRgb from, QRgb to, double t) {
    // With t from 0 to 1 both end colours come out exactly; values between are rounded to the
    // nearest step.
    auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                channel(qBlue(from), qBlue(to)));
}

// How one theme looks.
struct Look {
    int padding; // between the label and the left and right edges
    int height;
    int radius;  // of the corners; height / 2 makes a pill
    int border;  // width of the outline
    QRgb top;    // face colour at the top ...
    QRgb bottom; // ... and at the bottom
    QRgb borderColour;
    QRgb text;
    // 0 can stand for none because qRgb sets full alpha, so even black is not 0.
    QRgb textShadow; // drawn one pixel down and right; 0 for none
    bool bevel;      // light upper-left and dark lower-right edges
};

Look lookOf(int theme) {
    // The values are positional and must follow the field order of Look. A theme number without a
    // case of its own, 5 included, gets the default.
    switch (theme) {
    case 1: // a raised grey bevel
        return {12,
                30,
                0,
                0,
                qRgb(0xD8, 0xD4, 0xCC),
                qRgb(0xD8, 0xD4, 0xCC),
                0,
                qRgb(0x10, 0x10, 0x10),
                0,
                true};
    case 2: // a blue gradient with rounded corners
        return {12,
                30,
                6,
                1,
                qRgb(0x7A, 0xAE, 0xF2),
                qRgb(0x1C, 0x4F, 0x9C),
                qRgb(0x14, 0x3B, 0x78),
                qRgb(0xFF, 0xFF, 0xFF),
                qRgb(0x0E, 0x2A, 0x55),
                false};
    case 3: // a green pill
        // The wider padding makes this the widest theme: eleven characters take 11 * 12 - 2 + 28 =
        // 158 pixels.
        return {14,
                32,
                16,
                0,
                qRgb(0x52, 0xC4, 0x74),
                qRgb(0x2A, 0x86, 0x46),
                0,
                qRgb(0xFF, 0xFF, 0xFF),
                qRgb(0x1D, 0x5E, 0x31),
                false};
    case 4: // dark, with a light border
        return {12,
                30,
                3,
                2,
                qRgb(0x2A, 0x2A, 0x2A),
                qRgb(0x1A, 0x1A, 0x1A),
                qRgb(0xE4, 0xE4, 0xE4),
                qRgb(0xF2, 0xF2, 0xF2),
                0,
                false};
    default: // a flat outline
        return {12,
                30,
                0,
                2,
                qRgb(0xFF, 0xFF, 0xFF),
                qRgb(0xFF, 0xFF, 0xFF),
                qRgb(0xC8, 0x5A, 0x14),
                qRgb(0xC8, 0x5A, 0x14),
                0,
                false};
    }
}

} // namespace

QImage drawButton(int theme, const QString& label) {
    const Look look = lookOf(theme);
    // The font has capitals only; small letters would come out blank.
    const QString text = label.toUpper();
    // A button is at least twice as wide as it is high: one character with padding 12 needs 34
    // pixels but gets 60.
    const int width = std::max(textWidth(text) + 2 * look.padding, look.height * 2);
    const int height = look.height;
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loop skips those outside the shape.
    image.fill(Qt::transparent);

    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach the bottom colour exactly.
        const QRgb face = mix(look.top, look.bottom, height > 1 ? double(y) / (height - 1) : 0.0);
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y, width, height, look.radius, 0))
                continue;
            QRgb colour = face;
            // Inside the whole shape but outside the inset one means on the outline.
            if (look.border > 0 && !inside(x, y, width, height, look.radius, look.border))
                colour = look.borderColour;
            if (look.bevel) {
                // The order of the tests settles the corners. Dark comes before light, so the top
                // right and bottom left pixels turn dark; the outer ring comes before the inner,
                // so (0, 28) on a 30 pixel high button is white although it is also one pixel from
                // the bottom edge.
                const int fromLeftTop = std::min(x, y);
                const int fromRightBottom = std::min(width - 1 - x, height - 1 - y);
                if (fromRightBottom == 0)
                    colour = qRgb(0x40, 0x40, 0x40);
                else if (fromLeftTop == 0)
                    colour = qRgb(0xFF, 0xFF, 0xFF);
                else if (fromRightBottom == 1)
                    colour = qRgb(0x88, 0x86, 0x80);
                else if (fromLeftTop == 1)
                    colour = qRgb(0xF0, 0xEE, 0xE8);
            }
            image.setPixel(x, y, colour);
        }
    }

    const int left = (width - textWidth(text)) / 2;
    const int top = (height - kGlyphHeight * kScale) / 2;
    // The shadow goes first so that the label covers it where they overlap.
    if (look.textShadow != 0)
        drawText(image, text, left + 1, top + 1, look.textShadow);
    drawText(image, text, left, top, look.text);
    return image;
}

} // namespace merxly::tools
