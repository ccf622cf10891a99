#pragma once

#include "settings/settings.h"

#include <QImage>
#include <QString>

namespace merxly::site::pages {

// The file name of the built-in logo in every folder whose pages show it.
QString builtInLogoFileName();

// The built-in logo picture, 250 by 75 pixels.
QImage builtInLogo();

// The logo bars: bars[0] for pages in a category folder (and the main index
// page at the root), bars[1] for pages one folder deeper. prefs.LogoPop "0"
// shows the built-in logo, "2" the user's logo (the file at
// prefs.CustomLogoPath, sized by the picture loaded from it,
// prefs.CustomLogoCanvas), anything else no logo (both bars empty). The logo
// links to prefs.CustomLogoLink. When the user's logo picture is not loaded
// both bars are empty and the problem says why.
struct LogoBars {
    QString bars[2];
    QString problem;
};
LogoBars CreateBar(const settings::Settings& settings);

// The logo file every folder whose pages show a bar holds: a copy of the
// user's logo under its own name when prefs.LogoPop is "2" (copyFrom names
// it; the caller copies nothing when that file is gone), else the built-in
// logo as a JPEG of quality 95 (bytes).
struct LogoFile {
    QString fileName;
    QString copyFrom;
    QByteArray bytes;
    QString problem; // the built-in logo could not be made
};
LogoFile LogoCreate(const settings::Settings& settings);

} // namespace merxly::site::pages
