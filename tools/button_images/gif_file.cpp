/*
 * Turns a picture into a GIF with a single image, or refuses it. writeGif gives see-through pixels
 * a key colour, lets Qt reduce the picture to palette indices and compares each pixel with its
 * palette entry, so a picture that would change is turned down before a file is created. giflib
 * then writes the header, the transparency block, the image descriptor and the rows, in the order
 * the format requires.
 */
#include "gif_file.h"

#include <QFile>

#include <gif_lib.h>

#include <vector>

namespace merxly::tools {
namespace {

// Stands in for the transparent pixels while Qt picks the palette; no
// button uses it.
constexpr QRgb kTransparentKey = 0xFFFF00FF;

} // namespace

bool writeGif(const QImage& picture, const QString& path, QString& error) {
    QImage opaque = picture.convertToFormat(QImage::Format_ARGB32);
    bool anyTransparent = false;
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            // GIF pixels are either transparent or not: alpha 127 becomes transparent, 128 fully
            // opaque.
            if (qAlpha(line[x]) < 128) {
                line[x] = kTransparentKey;
                anyTransparent = true;
            } else {
                line[x] |= 0xFF000000;
            }
        }
    }
    const QImage indexed =
        opaque.convertToFormat(QImage::Format_RGB32)
            .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> palette = indexed.colorTable();
    if (palette.isEmpty() || palette.size() > 256) {
        error = QStringLiteral("the picture has no palette of at most 256 colours");
        return false;
    }
    // Only an exact palette keeps the drawing as drawn.
    for (int y = 0; y < opaque.height(); ++y) {
        // Compares with the pixels before the reduction, which shows up a palette that only
        // approximates them. The key colour, when used, takes one of the 256 places.
        const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        const uchar* indices = indexed.constScanLine(y);
        for (int x = 0; x < opaque.width(); ++x) {
            if ((palette[indices[x]] | 0xFF000000) != line[x]) {
                error = QStringLiteral("the picture holds more than 256 colours");
                return false;
            }
        }
    }
    int transparentIndex = NO_TRANSPARENT_COLOR;
    if (anyTransparent)
        transparentIndex = int(palette.indexOf(kTransparentKey | 0xFF000000));

    ColorMapObject* colours = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        // The map has 256 entries to match the 8 bits per pixel; those past the palette are black.
        const QRgb c = i < palette.size() ? palette[i] : 0;
        colours->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }

    int code = 0;
    const QByteArray fileName = QFile::encodeName(path);
    // false lets an existing file be overwritten.
    GifFileType* gif = EGifOpenFileName(fileName.constData(), false, &code);
    if (gif == nullptr) {
        GifFreeMapObject(colours);
        error = QStringLiteral("cannot create the file: ") + QLatin1String(GifErrorString(code));
        return false;
    }
    // Has to come before the screen descriptor, whose call writes the version into the header.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, colours) == GIF_OK;
    if (ok) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const size_t size = EGifGCBToExtension(&control, extension);
        // The block applies to the image that follows, so it precedes the descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(size), extension) == GIF_OK;
    }
    ok = ok &&
         EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar* indices = indexed.constScanLine(y);
        std::copy(indices, indices + indexed.width(), line.begin());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // Read before closing, which frees gif.
    if (!ok)
        error = QStringLiteral("writing failed: ") + QLatin1String(GifErrorString(gif->Error));
    // The close stands first in the condition so that it runs after a failure too; testing ok
    // keeps the earlier message.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        ok = false;
        error = QStringLiteral("closing failed: ") + QLatin1String(GifErrorString(code));
    }
    // giflib works on its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(colours);
    return ok;
}

} // namespace merxly::tools
