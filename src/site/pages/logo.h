#pragma once

#include "settings/settings.h"

#include <QImage>
#include <QString>

namespace merxly::site::pages {

// The file name of the built-in logo in every folder whose pages show it.
QString builtInLogoFileName();

// The built-in logo picture, 250 by 75 pixels.
QImage builtInLogo();

// Builds the logo bars: prefs.create for pages in a category folder (and the
// main index page at the root), prefs.Create2 for pages one folder deeper.
// prefs.LogoPop "0" shows the built-in logo, "2" the user's logo (the file at
// prefs.CustomLogoPath, sized by the picture loaded from it,
// prefs.CustomLogoCanvas), anything else no logo (both bars empty). The logo
// links to prefs.CustomLogoLink. Returns the problem when the user's logo
// picture is not loaded; both bars are then empty.
QString CreateBar(Settings& settings);

// The logo bar for a page `depth` folder levels below its category folder.
QString logoBar(const Settings& settings, int depth);

// Puts the logo file into the folder prefs.outfield names: a copy of the
// user's logo under its own name when prefs.LogoPop is "2" (nothing when that
// file is gone), else the built-in logo as a JPEG of quality 95. A file of
// the same name there is replaced. Returns the problem when the file could
// not be written, else nothing.
QString LogoCreate(const Settings& settings);

} // namespace merxly::site::pages
