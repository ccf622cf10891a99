#pragma once

#include "model/project.h"

#include <QString>

namespace merxly {

// "list.js", the product list that the search pages of the category folders
// load: title, desc, links and matched for every product of every category,
// numbered from 1 across the categories, title[0] their count.
namespace site::scripts {

// The file's name at the root of the output folder.
inline QString fileName() {
    return QStringLiteral("list.js");
}

// The title text of an entry, made from a short description, and the
// description text, made from a long description: trimmed, line ends
// dropped (from a long description only carriage returns), then
// percent-encoded with blanks kept as blanks.
QString titleText(const QString& shortDescription);
QString descriptionText(const QString& longDescription);

// The whole file, lines ended by a carriage return. Every category is
// listed, whether or not the run wrote it.
QString JSCreateSearchList(const model::Project& project);

} // namespace site::scripts
} // namespace merxly
