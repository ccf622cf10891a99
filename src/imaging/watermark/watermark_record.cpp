/*
 * Copies the stored watermark and frame settings into one plain WatermarkSettings value, so that
 * the renderer can work from it without the settings store. Both text lines go through the same
 * reader, each with its own table of keys, and the four borders through another. Colours are
 * stored as hex text and become QColor on the way, while pictures are fetched as images. Each
 * field is assigned, so the defaults in the structs do not survive a read.
 */
#include "imaging/watermark/watermark_record.h"

#include "base/hex_colour.h"
#include "settings/keys/watermark.h"
#include "settings/watermark_settings.h"

using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::imaging {
namespace {

using base::colour::fromHexText;
namespace wk = keys::WaterVars;
namespace fk = keys::FrameVars;

// The keys of one text line, grouped by value type. Callers fill it by position, so the order here
// is a contract: two keys of one type swapped, such as picX and picY, still compile and read the
// wrong setting.
struct LineKeys {
    Key<QString> text, fontName, color, picX, picY, bevelColor;
    Key<qint32> size, sizeList, font, transparency, rotation, position, scalePop;
    Key<bool> bold, italic, underline, custom, scale, shadow, bevel, emboss, tile;
};

TextLineSettings line(const Settings& s, const LineKeys& k) {
    TextLineSettings line;
    line.text = s.get(k.text);
    line.fontName = s.get(k.fontName);
    line.size = s.get(k.size);
    line.sizeList = s.get(k.sizeList);
    line.font = s.get(k.font);
    line.bold = s.get(k.bold);
    line.italic = s.get(k.italic);
    line.underline = s.get(k.underline);
    line.color = fromHexText(s.get(k.color));
    line.transparency = s.get(k.transparency);
    line.rotation = s.get(k.rotation);
    line.position = s.get(k.position);
    line.custom = s.get(k.custom);
    line.picX = s.get(k.picX);
    line.picY = s.get(k.picY);
    line.scalePop = s.get(k.scalePop);
    line.scale = s.get(k.scale);
    line.shadow = s.get(k.shadow);
    line.bevel = s.get(k.bevel);
    line.emboss = s.get(k.emboss);
    line.bevelColor = fromHexText(s.get(k.bevelColor));
    line.tile = s.get(k.tile);
    return line;
}

// The braces fill BorderSettings in its declared order: on, color, thickness.
BorderSettings border(const Settings& s, Key<bool> on, Key<QString> colour, Key<qint32> thickness) {
    return {s.get(on), fromHexText(s.get(colour)), s.get(thickness)};
}

} // namespace

WatermarkSettings watermarkSettings(const Settings& s) {
    WatermarkSettings w;
    w.line1 =
        line(s, {wk::W1Text,       wk::W1FontName, wk::W1Color,    wk::W1PicX,   wk::W1PicY,
                 wk::w1BevelColor, wk::W1Size,     wk::W1SizeList, wk::W1Font,   wk::W1Transparency,
                 wk::W1Rotation,   wk::W1Position, wk::W1ScalePop, wk::W1Bold,   wk::W1Italic,
                 wk::W1Underline,  wk::W1Custom,   wk::W1Scale,    wk::w1Shadow, wk::W1Bevel,
                 wk::W1Emboss,     wk::w1tile});
    w.line2 =
        line(s, {wk::W2Text,       wk::W2FontName, wk::W2Color,    wk::W2PicX,   wk::W2PicY,
                 wk::w2bevelcolor, wk::W2Size,     wk::W2SizeList, wk::W2Font,   wk::W2Transparency,
                 wk::W2Rotation,   wk::W2Position, wk::W2ScalePop, wk::W2Bold,   wk::W2Italic,
                 wk::W2Underline,  wk::W2Custom,   wk::W2Scale,    wk::w2Shadow, wk::w2bevel,
                 wk::w2emboss,     wk::w2tile});
    w.transparencyMode = s.get(wk::W1Type);
    w.overlayPath = s.get(wk::WiPath);
    // The picture itself is what the renderer draws; it tests this image for null and does not
    // open the path above.
    w.overlay = s.picture(wk::WIpicture);
    w.overlayPosition = s.get(wk::WIposition);
    w.overlayCustom = s.get(wk::WICustom);
    w.overlayX = s.get(wk::WIPicX);
    w.overlayY = s.get(wk::WIPicY);
    w.overlayScale = s.get(wk::WiScale);
    w.overlayScalePop = s.get(wk::WiScalePop);
    w.overlayTile = s.get(wk::witile);
    w.top = border(s, wk::BorderTop, wk::BorderTopColor, wk::BorderTopHeight);
    w.right = border(s, wk::BorderRight, wk::BorderRightColor, wk::BorderRightHeight);
    w.left = border(s, wk::BorderLeft, wk::BorderLeftColor, wk::BorderLeftHeight);
    w.bottom = border(s, wk::BorderBottom, wk::BorderBottomColor, wk::BorderBottomHeight);
    w.showFrame = s.get(wk::ShowFrame);
    w.frame.type = s.get(fk::Frame_Type);
    w.frame.borderWidth = s.get(fk::Frame_border_width);
    w.frame.borderColor = fromHexText(s.get(fk::Frame_border_color));
    w.frame.opacity = s.get(fk::Frame_transparency);
    w.frame.matteWidth = s.get(fk::Matte_width);
    w.frame.matteColor = fromHexText(s.get(fk::Matte_color));
    w.frame.image = s.picture(fk::Single_image_frame);
    w.frame.scaleUp = s.get(fk::single_image_scaleup);
    // WaterMarkImg draws nothing from the values from here down; they travel along for whoever
    // writes the file.
    w.setCreated = s.get(wk::nonvisual_createdbox);
    w.created = s.get(wk::nonvisual_created);
    w.setModified = s.get(wk::nonvisual_modifiedbox);
    w.modified = s.get(wk::nonvisual_modified);
    w.setComment = s.get(wk::nonvisual_commentbox);
    w.comment = s.get(wk::nonvisual_comment);
    w.nonvisualOnly = s.get(wk::nonvisual_only);
    return w;
}

} // namespace merxly::imaging
