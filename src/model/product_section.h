#pragma once

#include "model/roll.h"
#include "settings/settings_section.h"

#include <QList>
#include <QString>
#include <memory>

namespace merxly::model {

// The product section of the project file: per category, in list order, a
// header of eight elements followed by one line of nine elements per
// product. Every element is followed by a blank, every product line by a CR;
// the header has no line end of its own, so the first product line (or the
// next category's header) continues it.
//
// The categories are read directly: the working arrays are left alone, so a
// product editor that is open during a save keeps its rows. Entries missing
// from a category's shorter lists are written empty. With Secrets::Blank the
// category passwords are left empty (the copy that goes to the web).
QString CreateSaveProductXML(const QList<std::shared_ptr<Roll>>& rolls,
                             settings::Secrets secrets = settings::Secrets::Keep);

} // namespace merxly::model
