/*
 * Checks the shipping tiers in the settings and says which row first breaks their order.
 * shippingTierProblem reads the money rules afresh from the settings and walks the tiers from the
 * top, stopping at the first fault. shippingTierWarning turns that answer into the text of a
 * publish run. Tiers are counted from 0 in the code and from 1 in the messages.
 */
#include "project/shipping_tier_check.h"

#include "site/rules/money_rules.h"

namespace merxly::project {

TierProblem shippingTierProblem(const settings::Settings& settings) {
    const site::rules::ShippingRules shipping = site::rules::readMoneyRules(settings).shipping;
    const site::rules::ShippingMode mode = shipping.mode();
    if (mode != site::rules::ShippingMode::ByCount && mode != site::rules::ShippingMode::BySubtotal)
        return {};
    using site::rules::leadingValue;
    // The first tier counts as used whatever it holds. A later one is used when its end or one of
    // its costs is not zero.
    const auto inUse = [&](int tier) {
        if (tier == 0 || leadingValue(shipping.bounds[std::size_t(tier)]) != 0)
            return true;
        for (const QString& cost : shipping.tierCosts[std::size_t(tier)])
            if (leadingValue(cost) != 0)
                return true;
        return false;
    };
    const QString row = QStringLiteral("The shipping tier in row %1 ");
    for (int tier = 1; tier < site::rules::kShippingTiers; ++tier) {
        // Empty tiers are allowed at the end alone. With rows 1 and 3 filled and row 2 empty, row
        // 2 is reported and row 3 named; with rows 2 and up empty, the tiers are in order.
        if (!inUse(tier)) {
            for (int later = tier + 1; later < site::rules::kShippingTiers; ++later)
                if (inUse(later))
                    return {tier + 1,
                            row.arg(tier + 1) +
                                QStringLiteral("is empty, but the one in row %1 is not. Fill "
                                               "the tiers from the top, with no empty row "
                                               "between them.")
                                    .arg(later + 1)};
            return {};
        }
        // With row 1 ending at 10 and row 2 at 5, row 2 starts at 11 and is reported, as 5 is
        // below 11. An end of 11 passes: a tier may cover a single number.
        const double start = leadingValue(shipping.bounds[std::size_t(tier - 1)]) + 1;
        const QString& end = shipping.bounds[std::size_t(tier)];
        if (leadingValue(end) < start)
            return {tier + 1, row.arg(tier + 1) +
                                  QStringLiteral("ends at %1, below its start (%2). Each tier "
                                                 "ends at or above the number it starts at, "
                                                 "one above the end of the tier before it.")
                                      .arg(end.trimmed(), QString::number(start))};
    }
    return {};
}

QString shippingTierWarning(const settings::Settings& settings) {
    const TierProblem problem = shippingTierProblem(settings);
    if (problem.row == 0)
        return {};
    return problem.message +
           QStringLiteral("\n\nUntil the tiers are mended in the shipping window, the shop "
                          "charges only the tiers above that row.");
}

} // namespace merxly::project
