#pragma once

#include <QString>

namespace merxly::base {

// The name under which a product's image is written as JPEG: unchanged when
// it already ends in a JPEG extension ("jpeg", "jpg", "jpe", any letter
// case), with ".jpg" appended when it holds no ".", otherwise with its last
// extension replaced by "jpg" ("photo.png" -> "photo.jpg"). The result has
// passed sanitiseFileName, so the image, its thumbnail and every link to them
// use the same safe name.
QString GetFileNameNoSuffix(const QString& name);

// The name without its last extension: "a.b.c" -> "a.b", "a." -> "a",
// ".hidden" -> "", and a name without "." comes back unchanged.
QString GetFileNameNoSuffixWOextension(const QString& name);

} // namespace merxly::base
