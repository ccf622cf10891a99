#pragma once

#include "settings/settings.h"
#include "site/rules/money_rules.h"

#include <QString>

// The merchant's shipping rules on the cart pages: the table and select the
// shopper chooses a method from, and the script that keeps the cart's
// shipping cost in line with the rules as the cart changes.
namespace merxly::site::cartpages {

using enum rules::ShippingMethod;
using rules::ShippingMode;
inline constexpr int kMethodCount = rules::kShippingMethods;
inline constexpr int kTierCount = rules::kShippingTiers;

// The shipping rules with what the cart pages show beside them.
struct ShippingSettings : rules::ShippingRules {
    QString captionType, captionCost, captionQuantity, captionSelect;
    QString dollars;
    QString salesExempt;       // the tax-region select, empty without regions
    QString salesExemptOnLoad; // the lines that reselect the stored region
};
ShippingSettings readShippingSettings(const settings::Settings& settings);

// The shipping table and the select "Ship_cost" of the shipping-options
// page, the select's caption alone for shipping per item, or nothing.
QString CreateShipOptions(const ShippingSettings& s);

// The browser functions AddShip(selected), SetShip() and SetShip2(), and
// the helper they store a corrected cost through. AddShip keeps the chosen
// method in X4, so the coupon answer in X3 stays; a correction reloads the
// page only when it changed the stored cart, so a cost no rule gives, or a
// browser that keeps no cookie, costs one load at most.
QString JSShipping(const ShippingSettings& s);

} // namespace merxly::site::cartpages
