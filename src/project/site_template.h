#pragma once

#include "settings/settings.h"
#include "site/pages/page_template.h"

#include <QString>

namespace merxly::project {

// The site's template read and cut into its pieces: the built-in one
// (prefs.BasicBox on) or the file at prefs.CustomPathField.
struct SiteTemplate {
    site::pages::TemplatePieces pieces;
    QString problem; // nothing when the template was cut
    // Neither the first nor the third piece got any text (no such file, an
    // empty file, no markers): the next load is to take the built-in
    // template, which the project keeps (keepBuiltInTemplate).
    bool builtInNext = false;
};

// Reads and cuts the template; changes no setting. When builtInNext is set
// the problem is the message naming the markers. A file that cannot be read,
// or is no regular file of sensible size (a pipe, a device), gives no pieces
// and is not given up; the problem is "An Error occured in Load Custom" with
// the reason.
SiteTemplate cutSiteTemplate(const settings::Settings& settings);

// Makes the next load take the built-in template (prefs.CustomPathField
// emptied, prefs.BasicBox on).
void keepBuiltInTemplate(settings::Settings& settings);

// cutSiteTemplate, then keepBuiltInTemplate when the template had no
// markers: for the commands that cut the template once and are done.
SiteTemplate loadCustom(settings::Settings& settings);

} // namespace merxly::project
