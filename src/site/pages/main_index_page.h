#pragma once

#include "model/project.h"
#include "platform/progress.h"

#include <QString>

namespace merxly {

// The site's entry page at the root of the output folder: every category of
// the list as a cell of a table with five cells to a row, inside the page
// skeleton (preprocessing text, template pieces, title, head, body tag,
// common header and footer texts, the page's own texts, logo bar).
namespace site::pages {

// The page's file name: prefs.FileIndexName + prefs.filesuffix.
QString fileName(const Settings& settings);

// Builds the body tag of the page into prefs.bodyField (colours, links and
// the background image, which is copied into prefs.outfield only when it is
// a regular file that decodes as a picture). Returns the problem when the
// background image was not copied; prefs.bodyField then keeps its earlier
// value.
QString CreateBodyNoJS(Settings& settings);

// The page text, lines ended by a carriage return. Reads the settings and
// the categories only; a category without products is shown without a
// picture.
QString CreateMainIndexPage(const Project& project, platform::Progress& progress);

} // namespace site::pages
} // namespace merxly
