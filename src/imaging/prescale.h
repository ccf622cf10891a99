#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace merxly::imaging {

// Smaller copies of a folder of pictures, made once when a category is added
// so that the editor and every publish run work with them.

// The size a w x h picture is scaled to so that its longer side (the width
// of a square) is `longSide`; the other side keeps the proportion, its
// fraction dropped. Smaller pictures are enlarged: 500 x 500 at 800 gives
// 800 x 800. An empty size when no picture of at least one pixel results.
QSize prescaledSize(const QSize& picture, int longSide);

// Whether two paths name the same folder (links and "." resolved). The
// copies must never go into the folder they are made from, where they would
// replace the pictures of the same name.
bool sameFolder(const QString& first, const QString& second);

// What a run met, the messages in the order the merchant is to see them.
struct PrescaleResult {
    bool refused = false; // the output folder is the source folder: nothing done
    bool found = false;   // at least one entry of an accepted picture type
    int written = 0;
    QStringList messages;
};

// After each entry of the source folder: its number (from 1) and the count.
using PrescaleProgress = std::function<void(int entry, int entries)>;

// Writes every picture of `sourceFolder` (sub-folders are not entered) as a
// JPEG of quality 85 under the same name into `outputFolder`, upright and
// scaled by prescaledSize. Only JPEG and GIF files are taken unless
// `everyPictureType`. The source files are only read.
PrescaleResult prescaleFolder(const QString& sourceFolder, const QString& outputFolder,
                              int longSide, bool everyPictureType,
                              const PrescaleProgress& progress = {});

} // namespace merxly::imaging
