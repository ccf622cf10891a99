#pragma once

#include <QIcon>
#include <QString>

namespace merxly::app {

// The project window toolbar's pictures, drawn here at run time: "Barpage",
// "Barsave", "Barfolder1", "Baradvanced", "BARjs", "MISCmail" and
// "Barhelp". An unknown name gives a null icon.
QIcon toolbarIcon(const QString& picture);

} // namespace merxly::app
