#pragma once

#include "model/product_arrays.h"
#include "platform/progress.h"

#include <QString>
#include <QStringList>

namespace merxly::model::editor {

// The platform's picture effects are always present here (App.quick is 1),
// so every listed picture type is offered, not only JPEG and GIF.
inline constexpr bool kPictureEffects = true;

// What a folder load gives every product it makes.
struct FolderLoadOptions {
    // The option flags of every new product (the common options checked in
    // the editor when the load starts).
    QString optionFlags;
    bool nameInShortDescription = false; // prefs.fileBox
    bool nameInLongDescription = false;  // prefs.filebox1
    bool quick = kPictureEffects;        // false: JPEG and GIF files only
};

struct FolderLoadResult {
    // Products added to the arrays.
    int added = 0;
    // Names of the files of an accepted type that do not read as pictures:
    // they are left out, and one message names them.
    QStringList unreadable;
    // Whether the arrays now hold products to show: false when the folder
    // does not exist, when the load was cancelled with nothing to show, or
    // when no product was found and none was there before (the user has then
    // been told).
    bool showProducts = false;
};

// The product name of an image file: its name for a JPEG file, else its
// name up to and including the first "." followed by "jpg".
QString productNameForImage(const QString& fileName, const QString& typeName);

// Appends one product per accepted picture directly inside the folder (in
// name order; hidden entries, sub-folders, other files and files that do not
// read as pictures skipped) to the arrays. A lone empty product, as the arrays hold at program
// start, is dropped first. The products are built first and appended together, so the arrays never
// hold part of a load; a cancelled load adds nothing. The picture files are only read (their
// headers), never changed.
FolderLoadResult loadFolder(const QString& folder, ProductArrays& arrays,
                            const FolderLoadOptions& options, platform::Progress& progress);

} // namespace merxly::model::editor
