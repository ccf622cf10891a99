#pragma once

#include "settings/settings.h"

#include <QString>
#include <array>

// The merchant's shipping rules on the cart pages: the table and select the
// shopper chooses a method from, and the script that keeps the cart's
// shipping cost in line with the rules as the cart changes.
namespace merxly::site::cartpages {

// The four methods in their fixed order: the order of the table, of the
// select's entries and of the method index.
enum Method { Ground = 0, SecondDay = 1, Overnight = 2, ZeroShip = 3 };
inline constexpr int kMethodCount = 4;
inline constexpr int kTierCount = 4;

// How the cost of an order's shipping is found; the first mode that is on
// wins, flat before the tiers, item count before subtotal.
enum class ShippingMode { None, Flat, ByCount, BySubtotal };

struct ShippingSettings {
    bool flat = false;       // prefs.oneship
    bool byCount = false;    // prefs.SomeShip
    bool bySubtotal = false; // shoppingcart.SomeShip2
    bool perItem = false;    // prefs.indship
    std::array<bool, kMethodCount> offered{};
    std::array<QString, kMethodCount> labels;
    std::array<QString, 3> flatCosts;       // S1Text .. S3Text
    std::array<QString, kTierCount> bounds; // M1Text .. M4Text
    // tierCosts[tier][method]: M11Text .. M43Text
    std::array<std::array<QString, 3>, kTierCount> tierCosts;
    QString captionType, captionCost, captionQuantity, captionSelect;
    QString dollars;
    QString salesExempt;       // the tax-region select, empty without regions
    QString salesExemptOnLoad; // the lines that reselect the stored region

    ShippingMode mode() const;
};
ShippingSettings readShippingSettings(const settings::Settings& settings);

// The select's option value of each method: what the shipping choice stores.
QString methodValue(int method);

// The number a text begins with, 0 when none: decides which tiers exist.
double leadingValue(const QString& text);

// How many tiers the shipping script knows: tier 1 always, each further
// tier while the bounds rise strictly.
int scriptTiers(const ShippingSettings& s);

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
