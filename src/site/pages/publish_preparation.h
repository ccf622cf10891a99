#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// The cart's starting shipping total as a script number text: "999" (the
// zero-shipping marker) when that choice is offered, then "0" for no
// shipping, or the first offered method's one-cost (or first-tier) amount;
// else `current`, the value an earlier run left. Below 0 gives "0".
QString SetDefaultShipping(const settings::Settings& settings, const QString& current);

// The currency sign as the cart scripts write it: without any euro sign.
QString CheckDollar(const QString& dollars);

// The page suffix (File_Suffix) as pages, links and redirects use it:
// without the line breaks and other control characters a project file may
// hold, which no file name, link or Location header may carry.
QString pageSuffix(const QString& suffix);

} // namespace merxly::site::pages
