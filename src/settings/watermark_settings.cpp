/*
 * Holds the table that ties each watermark element to a setting and an encoding, and uses that one
 * table both to write the elements and to read them back. Writing walks the rows in order; reading
 * looks a name up, stores the value and then runs the row's onRead step if it has one. Colours
 * pass through the same hex conversion in both directions, so that stored and written text agree.
 * The overlay path has a follow-up step that loads the picture it names.
 */
#include "settings/watermark_settings.h"

#include "base/hex_colour.h"
#include "base/xml_element.h"
#include "platform/file_items.h"
#include "platform/image_reading.h"
#include "settings/keys/watermark.h"

using merxly::base::kCr;
using merxly::base::XMLCreateName;

namespace merxly::settings::WaterVars {
namespace {

namespace wk = keys::WaterVars;

// Runs as the onRead step of FWM.WiPath, after the path itself has been stored, so the setting
// takes the new path even when no picture is loaded. The picture goes into WIpicture, which has no
// row in the table below and so is not written by CreateSaveSettingXML.
void loadOverlayPicture(Settings& settings, const QString& path) {
    // No item or no file keeps the overlay already loaded; a file that no
    // reader decodes leaves none.
    const std::optional<QFileInfo> item = platform::fileItemFromAbsolutePath(path);
    // There may be no item at all, so that is tested before exists() is asked.
    if (!item || !item->exists())
        return;
    settings.setPicture(wk::WIpicture, platform::readPicture(item->absoluteFilePath()));
}

std::vector<ElementSpec> buildRows() {
    // The order here is the order of the written text and of these settings in SettingsRegistry,
    // which also stops the program when a row's setting is not catalogued with the row's type.
    // Saved elements are matched by these names, so a renamed one would no longer be read from
    // files already written. Names and keys are paired one by one and can differ in letter case,
    // as FWM.w1size and W1Size do.
    std::vector<ElementSpec> rows{
        textElement("FWM.W1Text", wk::W1Text),
        integerElement("FWM.w1size", wk::W1Size),
        integerElement("FWM.w1sizelist", wk::W1SizeList),
        integerElement("FWM.W1Font", wk::W1Font),
        textElement("FWM.w1FontName", wk::W1FontName),
        booleanElement("FWM.W1Bold", wk::W1Bold),
        booleanElement("FWM.W1Underline", wk::W1Underline),
        booleanElement("FWM.W1Italic", wk::W1Italic),
        colourElement("FWM.W1Color", wk::W1Color),
        integerElement("FWM.W1Position", wk::W1Position),
        integerElement("FWM.W1Rotation", wk::W1Rotation),
        integerElement("FWM.W1Transparency", wk::W1Transparency),
        textElement("FWM.W1PicX", wk::W1PicX),
        textElement("FWM.W1PicY", wk::W1PicY),
        booleanElement("FWM.W1Custom", wk::W1Custom),
        booleanElement("FWM.W1Type", wk::W1Type),
        booleanElement("FWM.WaterVars.w1scale", wk::W1Scale),
        integerElement("FWM.WaterVars.W1ScalePop", wk::W1ScalePop),
        booleanElement("FWM.w1Shadow", wk::w1Shadow),
        booleanElement("FWM.W1Bevel", wk::W1Bevel),
        colourElement("FWM.w1BevelColor", wk::w1BevelColor),
        booleanElement("FWM.W1Emboss", wk::W1Emboss),
        textElement("FWM.W2Text", wk::W2Text),
        integerElement("FWM.w2size", wk::W2Size),
        integerElement("FWM.w2sizelist", wk::W2SizeList),
        integerElement("FWM.W2Font", wk::W2Font),
        textElement("FWM.w2FontName", wk::W2FontName),
        booleanElement("FWM.W2Bold", wk::W2Bold),
        booleanElement("FWM.W2Underline", wk::W2Underline),
        booleanElement("FWM.W2Italic", wk::W2Italic),
        colourElement("FWM.W2Color", wk::W2Color),
        integerElement("FWM.W2Position", wk::W2Position),
        integerElement("FWM.W2Rotation", wk::W2Rotation),
        integerElement("FWM.W2Transparency", wk::W2Transparency),
        textElement("FWM.W2PicX", wk::W2PicX),
        textElement("FWM.W2PicY", wk::W2PicY),
        booleanElement("FWM.W2Custom", wk::W2Custom),
        booleanElement("FWM.WaterVars.w2scale", wk::W2Scale),
        integerElement("FWM.WaterVars.W2ScalePop", wk::W2ScalePop),
        booleanElement("FWM.w2Shadow", wk::w2Shadow),
        booleanElement("FWM.W2Bevel", wk::w2bevel),
        colourElement("FWM.w2BevelColor", wk::w2bevelcolor),
        booleanElement("FWM.W2Emboss", wk::w2emboss),
        booleanElement("FWM.WiCustom", wk::WICustom),
        textElement("FWM.WiPicX", wk::WIPicX),
        textElement("FWM.WiPicY", wk::WIPicY),
        pathElement("FWM.WiPath", wk::WiPath).then(loadOverlayPicture),
        integerElement("FWM.WiPosition", wk::WIposition),
        booleanElement("FWM.WaterVars.wiscale", wk::WiScale),
        integerElement("FWM.WaterVars.WiScalePop", wk::WiScalePop),
        booleanElement("FWM.BorderTop", wk::BorderTop),
        colourElement("FWM.BorderTopColor", wk::BorderTopColor),
        integerElement("FWM.BorderTopHeight", wk::BorderTopHeight),
        booleanElement("FWM.BorderRight", wk::BorderRight),
        colourElement("FWM.BorderRightColor", wk::BorderRightColor),
        integerElement("FWM.BorderRightHeight", wk::BorderRightHeight),
        booleanElement("FWM.BorderLeft", wk::BorderLeft),
        colourElement("FWM.BorderLeftColor", wk::BorderLeftColor),
        integerElement("FWM.BorderLeftHeight", wk::BorderLeftHeight),
        booleanElement("FWM.BorderBottom", wk::BorderBottom),
        colourElement("FWM.BorderBottomColor", wk::BorderBottomColor),
        integerElement("FWM.BorderBottomHeight", wk::BorderBottomHeight),
        booleanElement("FWM.w1tile", wk::w1tile),
        booleanElement("FWM.w2tile", wk::w2tile),
        booleanElement("FWM.witile", wk::witile),
        booleanElement("FWM.nonvisual_only", wk::nonvisual_only),
        booleanElement("FWM.nonvisual_createdbox", wk::nonvisual_createdbox),
        textElement("FWM.nonvisual_created", wk::nonvisual_created),
        booleanElement("FWM.nonvisual_modifiedbox", wk::nonvisual_modifiedbox),
        textElement("FWM.nonvisual_modified", wk::nonvisual_modified),
        booleanElement("FWM.nonvisual_commentbox", wk::nonvisual_commentbox),
        textElement("FWM.nonvisual_comment", wk::nonvisual_comment),
        booleanElement("FWM.showframe", wk::ShowFrame),
    };
    return rows;
}

} // namespace

const ElementTable& watermarkElements() {
    // Built on the first call and then shared by the writer, the reader and SettingsRegistry, so
    // all three see the same rows.
    static const ElementTable table(buildRows());
    return table;
}

QString CreateSaveSettingXML(const Settings& settings) {
    QString text;
    for (const ElementSpec& row : watermarkElements().rows()) {
        // A colour is parsed and formatted again before it is written, so ff8000 comes out as
        // FF8000.
        QString value = settings.encoded(row.property);
        // Whatever a colour holds, it is written as six digits.
        if (row.encoding == Encoding::Colour)
            value = base::colour::toHexText(base::colour::fromHexText(value));
        text += XMLCreateName(row.name, value) + kCr;
    }
    return text;
}

bool CreateLoadSettingXML(Settings& settings, const QString& name, const QString& value) {
    // A null row means that the name is not in this table; nothing has been changed by then.
    const ElementSpec* row = watermarkElements().reader(name);
    if (!row)
        return false;
    // A colour is put into its six-digit form on the way in; other encodings are handed on as the
    // text they arrive in.
    settings.setEncoded(row->property,
                        row->encoding == Encoding::Colour
                            ? base::colour::toHexText(base::colour::fromHexText(value))
                            : value);
    // Runs after setEncoded and gets the value as it was read from the element.
    if (row->onRead)
        row->onRead(settings, value);
    return true;
}

} // namespace merxly::settings::WaterVars
