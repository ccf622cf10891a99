#pragma once

#include "model/project.h"
#include "platform/progress.h"
#include "site/pages/page_frame.h"

#include <QString>

namespace merxly {

// The site's entry page at the root of the output folder: every category of
// the list as a cell of a table with five cells to a row, inside the page
// skeleton.
namespace site::pages {

// The page's file name: prefs.FileIndexName + prefs.filesuffix.
QString fileName(const settings::Settings& settings);

// The body tag of the page: colours, links and the background image, named
// by its bare file name (the run copies it beside the page).
QString CreateBodyNoJS(const settings::Settings& settings);

// The page text on the frame, lines ended by a carriage return. Reads the
// settings and the categories only; a category without products is shown
// by its name alone, without a picture or links.
QString CreateMainIndexPage(const model::Project& project, const PageFrame& frame,
                            const QString& bodyTag, platform::Progress& progress);

} // namespace site::pages
} // namespace merxly
