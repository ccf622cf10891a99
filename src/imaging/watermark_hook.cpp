#include "imaging/watermark_hook.h"

#include "imaging/frame/picture_frame.h"
#include "imaging/watermark/watermark_renderer.h"
#include "platform/file_items.h"
#include "settings/keys/watermark.h"

#include <memory>

namespace merxly::imaging {

Watermark watermarkHook(const settings::Settings& settings) {
    if (!settings.get(keys::shoppingcart::WATERMARKBox))
        return noWatermark();
    const auto record = std::make_shared<const WatermarkSettings>(watermarkSettings(settings));
    return [record](QImage picture, const QString& sourceFile) {
        WatermarkResult marked = WaterMarkImg(std::move(picture), *record, {},
                                              platform::fileItemFromAbsolutePath(sourceFile));
        // A JPEG keeps no mask: where line 1's emboss went into one, the
        // picture is laid through it as the renderer lays a masked picture.
        QImage result = marked.mask.isNull() || marked.picture.isNull()
                            ? std::move(marked.picture)
                            : throughMask(marked.picture, marked.mask);
        return MarkedPicture(std::move(result), marked.messages);
    };
}

} // namespace merxly::imaging
