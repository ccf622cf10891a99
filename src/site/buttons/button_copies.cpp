/*
 * Puts button images into the site's output and hands back the button's page text. The marks in
 * copied hold a kind but no folder, so the caller must clear them when it moves to another folder.
 */
#include "site/buttons/button_copies.h"

namespace merxly::site::buttons {

void copyButtonImages(const QList<ImageCopy>& images, SiteOutput& output, const QString& folder,
                      ButtonsCopied& copied, Problems& problems) {
    for (const ImageCopy& image : images) {
        // The mark is set inside the loop, so of two images of one kind in the same list the first
        // is copied.
        if (copied[image.kind])
            continue;
        const QString target = folder.isEmpty() ? image.fileName : folder + u'/' + image.fileName;
        problems.add(output.copy(image.source, target));
        copied[image.kind] = true;
    }
}

QString placeButton(const Button& button, SiteOutput& output, const QString& folder,
                    ButtonsCopied& copied, Problems& problems) {
    for (const QString& message : button.messages)
        problems.add(message);
    if (button.image)
        copyButtonImages({*button.image}, output, folder, copied, problems);
    return button.text;
}

} // namespace merxly::site::buttons
