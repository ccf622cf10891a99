#pragma once

#include "settings/settings.h"

namespace merxly::model {

// The key the site's order scripts check ad-hoc cart lines with. Made once,
// from the system's random source, the first time a site needs one (before
// a publish, before an ad-hoc button is made) and kept with the project:
// buttons already pasted into the merchant's pages stay good for every later
// publish as long as the project is saved. Returns the key; an existing one
// is never replaced.
QString ensureAdhocSecret(settings::Settings& settings);

} // namespace merxly::model
