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
};

// When neither the first nor the third piece gets any text (no such file,
// an empty file, no markers) the next load is made to take the built-in
// template (prefs.CustomPathField emptied, prefs.BasicBox on), which the
// project keeps, and the problem is the message naming the markers. A file
// that cannot be read, or is no regular file of sensible size (a pipe, a
// device), changes no setting and gives no pieces; the problem is "An Error
// occured in Load Custom" with the reason.
SiteTemplate loadCustom(settings::Settings& settings);

} // namespace merxly::project
