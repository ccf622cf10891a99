#pragma once

#include "settings/settings.h"
#include "site/output/site_output.h"

#include <QString>

namespace merxly::project {

// Puts the logo file into the output: a copy of the user's logo under its
// own name when prefs.LogoPop is "2" (nothing when that file is gone, or is
// the very file in the output), else the built-in logo as a JPEG of quality
// 95. A file of the same name is replaced. Returns the problem, else nothing.
QString writeLogoFile(const settings::Settings& settings, site::FolderOutput& output);

// Copies the picture at `source` into the output under `name`, unless it is
// that very file. The project names the file, so only a picture goes onto
// the web. `what` names it in the problem.
site::MaybeProblem copyPicture(const QString& source, const QString& name, const QString& what,
                               site::FolderOutput& output);

// Builds the main index page's body tag and copies its background image
// into the output. The tag is saved with the project (prefs.bodyField);
// when the background cannot be copied the saved tag stays and the problem
// is returned ("Error on CreateBody: ..."), else nothing.
QString saveIndexBodyTag(settings::Settings& settings, site::FolderOutput& output);

} // namespace merxly::project
