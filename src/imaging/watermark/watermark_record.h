#pragma once

#include "settings/settings.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace merxly::imaging {

// One text line of the watermark (line 2 is line 1's twin).
struct TextLineSettings {
    QString text; // may hold file and EXIF tags; empty: the line is not drawn
    QString fontName;
    qint32 size = 0; // pixels
    qint32 sizeList = 6;
    qint32 font = 0;
    bool bold = false, italic = false, underline = false;
    QColor color = Qt::black;
    qint32 transparency = 255; // 255 draws the colour itself
    qint32 rotation = 0;       // degrees
    qint32 position = 0;       // grid cell 0..8, down each column
    bool custom = false;
    QString picX, picY; // custom anchor, decimal text
    qint32 scalePop = 0;
    bool scale = false;
    bool shadow = false, bevel = false, emboss = false;
    QColor bevelColor = Qt::black;
    bool tile = false;
};

struct BorderSettings {
    bool on = false;
    QColor color = QColor(204, 204, 204);
    qint32 thickness = 5;
};

// The picture frame, kept for the run only.
struct FrameSettings {
    qint32 type = 0; // 0 colour frame, 1 image frame, another value none
    qint32 borderWidth = 2;
    QColor borderColor = Qt::black;
    qint32 opacity = 0; // percent, the "Frame_transparency" setting
    qint32 matteWidth = 5;
    QColor matteColor = Qt::black;
    QImage image;         // of an image frame
    bool scaleUp = false; // stretched, else sliced into corners and edges
};

// Every watermark and frame setting, as the renderer reads it.
struct WatermarkSettings {
    TextLineSettings line1, line2;
    bool transparencyMode = false; // false: brightness mode

    QString overlayPath;
    QImage overlay; // none: no overlay
    qint32 overlayPosition = 0;
    bool overlayCustom = false;
    QString overlayX, overlayY;
    bool overlayScale = false;
    qint32 overlayScalePop = 0;
    bool overlayTile = false;

    BorderSettings top, right, left, bottom;
    bool showFrame = false;
    FrameSettings frame;

    // Attributes the image writers give the files they write.
    bool setCreated = false, setModified = false, setComment = false, nonvisualOnly = false;
    QString created, modified, comment;
};

WatermarkSettings watermarkSettings(const settings::Settings& settings);

} // namespace merxly::imaging
