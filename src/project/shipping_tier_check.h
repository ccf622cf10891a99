#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::project {

// Which shipping tier is not in order, and why.
struct TierProblem {
    // The tier's row, from 1; 0 when the tiers are in order.
    int row = 0;
    QString message;
};

// The tiers of the shipping modes that charge by number of items or by the
// order's cost, as the settings hold them: each tier starts one above the
// end of the tier before, so a tier that ends below its start, or an empty
// tier with one in use after it, leaves the later tiers out of the shop's
// charges. Empty when shipping is not charged by tiers.
TierProblem shippingTierProblem(const settings::Settings& settings);

// The same for a publish run: the warning it shows, empty when the tiers are
// in order.
QString shippingTierWarning(const settings::Settings& settings);

} // namespace merxly::project
