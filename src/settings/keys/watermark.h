// Pictures: the watermark, the picture frame and the image writer's
// switches.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_WATERMARK_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_WATERMARK_H
#include "settings/keys/rows.h"

// Declares the keys for two text watermarks, a picture watermark, four borders, the nonvisual
// texts and the frame. The W1 and W2 rows run nearly parallel, but W1Type has no W2 twin and the
// case differs (W1Bevel, w2bevel), so one name cannot be derived from the other by swapping the
// digit. Cart sets both transparencies to 255, both size lists to 6 and each border to CCCCCC and
// 5, while the border switches start false. The WaterVars settings are Saved, whereas those of
// FrameVars are RunState, with widths 2 and 5 coming from OpenEvent. The two picture rows become
// QImage keys.
MERXLY_SETTING(shoppingcart, WATERMARKBox, bool, "shoppingcart.WATERMARKBox", Saved, ())
MERXLY_SETTING(shoppingcart, WatermarkFullsize, bool, "shoppingcart.WatermarkFullsize", Saved, ())
MERXLY_SETTING(shoppingcart, FrameImage, bool, "shoppingcart.FrameImage", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, FrameImageType, qint32, "shoppingcart.FrameImageType", Saved,
               (Cart, 1))
// The watermark settings, in the order of their elements (colours as RRGGBB).
MERXLY_SETTING(WaterVars, W1Text, QString, "WaterVars.W1Text", Saved, ())
MERXLY_SETTING(WaterVars, W1Size, qint32, "WaterVars.W1Size", Saved, ())
MERXLY_SETTING(WaterVars, W1SizeList, qint32, "WaterVars.W1SizeList", Saved, (Cart, 6))
MERXLY_SETTING(WaterVars, W1Font, qint32, "WaterVars.W1Font", Saved, ())
MERXLY_SETTING(WaterVars, W1FontName, QString, "WaterVars.W1FontName", Saved, ())
MERXLY_SETTING(WaterVars, W1Bold, bool, "WaterVars.W1Bold", Saved, ())
MERXLY_SETTING(WaterVars, W1Underline, bool, "WaterVars.W1Underline", Saved, ())
MERXLY_SETTING(WaterVars, W1Italic, bool, "WaterVars.W1Italic", Saved, ())
MERXLY_SETTING(WaterVars, W1Color, QString, "WaterVars.W1Color", Saved, ())
MERXLY_SETTING(WaterVars, W1Position, qint32, "WaterVars.W1Position", Saved, ())
MERXLY_SETTING(WaterVars, W1Rotation, qint32, "WaterVars.W1Rotation", Saved, ())
MERXLY_SETTING(WaterVars, W1Transparency, qint32, "WaterVars.W1Transparency", Saved, (Cart, 255))
MERXLY_SETTING(WaterVars, W1PicX, QString, "WaterVars.W1PicX", Saved, ())
MERXLY_SETTING(WaterVars, W1PicY, QString, "WaterVars.W1PicY", Saved, ())
MERXLY_SETTING(WaterVars, W1Custom, bool, "WaterVars.W1Custom", Saved, ())
MERXLY_SETTING(WaterVars, W1Type, bool, "WaterVars.W1Type", Saved, ())
MERXLY_SETTING(WaterVars, W1Scale, bool, "WaterVars.W1Scale", Saved, ())
MERXLY_SETTING(WaterVars, W1ScalePop, qint32, "WaterVars.W1ScalePop", Saved, ())
MERXLY_SETTING(WaterVars, w1Shadow, bool, "WaterVars.w1Shadow", Saved, ())
MERXLY_SETTING(WaterVars, W1Bevel, bool, "WaterVars.W1Bevel", Saved, ())
MERXLY_SETTING(WaterVars, w1BevelColor, QString, "WaterVars.w1BevelColor", Saved, ())
MERXLY_SETTING(WaterVars, W1Emboss, bool, "WaterVars.W1Emboss", Saved, ())
MERXLY_SETTING(WaterVars, W2Text, QString, "WaterVars.W2Text", Saved, ())
MERXLY_SETTING(WaterVars, W2Size, qint32, "WaterVars.W2Size", Saved, ())
MERXLY_SETTING(WaterVars, W2SizeList, qint32, "WaterVars.W2SizeList", Saved, (Cart, 6))
MERXLY_SETTING(WaterVars, W2Font, qint32, "WaterVars.W2Font", Saved, ())
MERXLY_SETTING(WaterVars, W2FontName, QString, "WaterVars.W2FontName", Saved, ())
MERXLY_SETTING(WaterVars, W2Bold, bool, "WaterVars.W2Bold", Saved, ())
MERXLY_SETTING(WaterVars, W2Underline, bool, "WaterVars.W2Underline", Saved, ())
MERXLY_SETTING(WaterVars, W2Italic, bool, "WaterVars.W2Italic", Saved, ())
MERXLY_SETTING(WaterVars, W2Color, QString, "WaterVars.W2Color", Saved, ())
MERXLY_SETTING(WaterVars, W2Position, qint32, "WaterVars.W2Position", Saved, ())
MERXLY_SETTING(WaterVars, W2Rotation, qint32, "WaterVars.W2Rotation", Saved, ())
MERXLY_SETTING(WaterVars, W2Transparency, qint32, "WaterVars.W2Transparency", Saved, (Cart, 255))
MERXLY_SETTING(WaterVars, W2PicX, QString, "WaterVars.W2PicX", Saved, ())
MERXLY_SETTING(WaterVars, W2PicY, QString, "WaterVars.W2PicY", Saved, ())
MERXLY_SETTING(WaterVars, W2Custom, bool, "WaterVars.W2Custom", Saved, ())
MERXLY_SETTING(WaterVars, W2Scale, bool, "WaterVars.W2Scale", Saved, ())
MERXLY_SETTING(WaterVars, W2ScalePop, qint32, "WaterVars.W2ScalePop", Saved, ())
MERXLY_SETTING(WaterVars, w2Shadow, bool, "WaterVars.w2Shadow", Saved, ())
MERXLY_SETTING(WaterVars, w2bevel, bool, "WaterVars.w2bevel", Saved, ())
MERXLY_SETTING(WaterVars, w2bevelcolor, QString, "WaterVars.w2bevelcolor", Saved, ())
MERXLY_SETTING(WaterVars, w2emboss, bool, "WaterVars.w2emboss", Saved, ())
MERXLY_SETTING(WaterVars, WICustom, bool, "WaterVars.WICustom", Saved, ())
MERXLY_SETTING(WaterVars, WIPicX, QString, "WaterVars.WIPicX", Saved, ())
MERXLY_SETTING(WaterVars, WIPicY, QString, "WaterVars.WIPicY", Saved, ())
MERXLY_SETTING(WaterVars, WiPath, QString, "WaterVars.WiPath", Saved, ())
MERXLY_SETTING(WaterVars, WIposition, qint32, "WaterVars.WIposition", Saved, ())
MERXLY_SETTING(WaterVars, WiScale, bool, "WaterVars.WiScale", Saved, ())
MERXLY_SETTING(WaterVars, WiScalePop, qint32, "WaterVars.WiScalePop", Saved, ())
MERXLY_SETTING(WaterVars, BorderTop, bool, "WaterVars.BorderTop", Saved, ())
MERXLY_SETTING(WaterVars, BorderTopColor, QString, "WaterVars.BorderTopColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderTopHeight, qint32, "WaterVars.BorderTopHeight", Saved, (Cart, 5))
MERXLY_SETTING(WaterVars, BorderRight, bool, "WaterVars.BorderRight", Saved, ())
MERXLY_SETTING(WaterVars, BorderRightColor, QString, "WaterVars.BorderRightColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderRightHeight, qint32, "WaterVars.BorderRightHeight", Saved,
               (Cart, 5))
MERXLY_SETTING(WaterVars, BorderLeft, bool, "WaterVars.BorderLeft", Saved, ())
MERXLY_SETTING(WaterVars, BorderLeftColor, QString, "WaterVars.BorderLeftColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderLeftHeight, qint32, "WaterVars.BorderLeftHeight", Saved, (Cart, 5))
MERXLY_SETTING(WaterVars, BorderBottom, bool, "WaterVars.BorderBottom", Saved, ())
MERXLY_SETTING(WaterVars, BorderBottomColor, QString, "WaterVars.BorderBottomColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderBottomHeight, qint32, "WaterVars.BorderBottomHeight", Saved,
               (Cart, 5))
MERXLY_SETTING(WaterVars, w1tile, bool, "WaterVars.w1tile", Saved, ())
MERXLY_SETTING(WaterVars, w2tile, bool, "WaterVars.w2tile", Saved, ())
MERXLY_SETTING(WaterVars, witile, bool, "WaterVars.witile", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_only, bool, "WaterVars.nonvisual_only", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_createdbox, bool, "WaterVars.nonvisual_createdbox", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_created, QString, "WaterVars.nonvisual_created", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_modifiedbox, bool, "WaterVars.nonvisual_modifiedbox", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_modified, QString, "WaterVars.nonvisual_modified", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_commentbox, bool, "WaterVars.nonvisual_commentbox", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_comment, QString, "WaterVars.nonvisual_comment", Saved, ())
MERXLY_SETTING(WaterVars, ShowFrame, bool, "WaterVars.ShowFrame", Saved, ())
// The picture frame: kept for the run only.
MERXLY_SETTING(FrameVars, Frame_Type, qint32, "FrameVars.Frame_Type", RunState, ())
MERXLY_SETTING(FrameVars, Frame_border_width, qint32, "FrameVars.Frame_border_width", RunState,
               (OpenEvent, 2))
MERXLY_SETTING(FrameVars, Frame_border_color, QString, "FrameVars.Frame_border_color", RunState, ())
MERXLY_SETTING(FrameVars, Frame_transparency, qint32, "FrameVars.Frame_transparency", RunState, ())
MERXLY_SETTING(FrameVars, Matte_width, qint32, "FrameVars.Matte_width", RunState, (OpenEvent, 5))
MERXLY_SETTING(FrameVars, Matte_color, QString, "FrameVars.Matte_color", RunState, ())
MERXLY_SETTING(FrameVars, single_image_scaleup, bool, "FrameVars.single_image_scaleup", RunState,
               ())
MERXLY_SETTING(shoppingcart, tmpEditText, QString, "shoppingcart.tmpEditText", RunState, ())
// Pictures loaded from paths that settings name; never written.
MERXLY_PICTURE(WaterVars, WIpicture, "WaterVars.WIpicture")
MERXLY_PICTURE(FrameVars, Single_image_frame, "FrameVars.Single_image_frame")

#include "settings/keys/rows_end.h"
#endif
