#pragma once

#include "site/buttons/cart_buttons.h"
#include "site/output/site_output.h"

#include <QList>
#include <QString>

#include <array>

namespace merxly::site::buttons {

// Which kinds' images have been copied into the folder being written since
// the category writer last cleared them. It clears them when it starts a
// category and again after its order pages, so each image is copied at most
// once per stretch; the three checkout buttons share one entry.
struct ButtonsCopied {
    std::array<bool, kKindCount> made{};

    void clear() { made.fill(false); }
    bool& operator[](Kind kind) { return made[static_cast<std::size_t>(index(kind))]; }
    bool operator[](Kind kind) const { return made[static_cast<std::size_t>(index(kind))]; }
};

// Copies each image into folder (a path relative to the site's root, ""
// for the root) unless its kind is marked copied, and marks it. A copy
// replaces a file of the same name, so a site published again in another
// theme shows the new pictures. The kind is marked even when the copy fails:
// the failure goes into problems, and the pages refer to the image anyway.
void copyButtonImages(const QList<ImageCopy>& images, SiteOutput& output, const QString& folder,
                      ButtonsCopied& copied, Problems& problems);

// The button's text for the page, after its image has been copied as above
// and its messages added to problems.
QString placeButton(const Button& button, SiteOutput& output, const QString& folder,
                    ButtonsCopied& copied, Problems& problems);

} // namespace merxly::site::buttons
