#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>

namespace merxly::platform {

// What a picture file's own framing says of it, found by walking its
// blocks (chunks, segments, sub-blocks, directory entries) without decoding
// a pixel or allocating by a length the file declares.
struct PictureFraming {
    // A block declares more bytes than the file holds after it. A reader
    // would allocate what it declares before it found out, so such a file
    // is refused before any reader sees it.
    bool overruns = false;
    // The data the picture needs all lies in the file: the pixel array
    // reaches its end (run-length codes counted as they go), the last frame's
    // data is closed and the trailer or end marker follows it. A reader may
    // stop early without a word (Qt's BMP and XBM readers do, leaving the
    // rows it never reached as they were), so a file that fails this is not
    // a picture to publish.
    bool complete = true;
    // Why the framing alone refuses the file, in the user's words, though
    // every block lies in it: it is cut into more blocks than any writer
    // makes. The decoders take each block as it comes, some at a cost that
    // grows with the blocks before it, so such a file costs minutes; it is
    // then not complete either. Empty for a file a reader may be given.
    QString refusal{};
    // The pixels of the declared canvas the file's data paints, where a
    // format lets its data leave the canvas to the background: a GIF's
    // frames (the rectangle around them all, on the screen) and a
    // run-length BMP's codes. -1 where every declared pixel is coded.
    qint64 paintedPixels = -1;
    // The size the picture is read at, for a format whose reader tells none
    // before it decodes (an MNG's frame, an icon set's first picture):
    // invalid for any other.
    QSize canvas{};
    // The pictures inside the file, each by its own header, which its
    // decoder allocates and decodes by whatever the canvas or the directory
    // says: an MNG's every PNG and JNG (all are decoded, one after the
    // other), the largest picture of an icon, an icon set or a TIFF's pages.
    // The pixels they cost together, and the size of the largest; 0 and
    // invalid for a format that holds none.
    qint64 innerPixels = 0;
    QSize inner{};
    // Whether the inner pictures are decoded beside the canvas (an MNG's),
    // rather than one of them as the picture itself.
    bool innerBeside = false;
    // A JPEG's frame header, its marker first, wherever in the file it
    // lies (profiles and metadata before it may take megabytes); empty for
    // any other format, or when the walk met none.
    QByteArray frameHeader{};
};

// Walks the framing of `device`'s contents as `format` (a reader's format
// name: "jpeg", "png", "gif", "bmp", "tiff", "webp", "ico", "cur", "icns",
// "mng", "tga", "pbm", "pgm", "ppm", "wbmp", "xbm"). A format without a
// framing of its own, or whose framing a reader checks itself (XPM), passes.
// Reads what it walks through the device, a window at a time; the device's
// position is left at its start.
PictureFraming pictureFraming(QIODevice& device, const QByteArray& format);

} // namespace merxly::platform
