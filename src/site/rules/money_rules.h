#pragma once

#include "settings/settings.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What an order costs, as the merchant set it up: shipping, the processing
// fee, sales tax, the discount rule and coupons. Read once from the settings
// into one value; the cart script, the cart pages' shipping and coupon
// scripts, the checkout's discount script and the server's price book are
// all written from it, so the browser and the server count alike.
namespace merxly::site::rules {

// The shipping methods in their fixed order: the order of the shipping
// table, of the select's entries and of the method index.
enum ShippingMethod { Ground = 0, SecondDay = 1, Overnight = 2, ZeroShip = 3 };
inline constexpr int kShippingMethods = 4;
inline constexpr int kShippingTiers = 4;

// How the cost of an order's shipping is found; the first mode that is on
// wins, flat before the tiers, item count before subtotal.
enum class ShippingMode { None, Flat, ByCount, BySubtotal };

struct ShippingRules {
    bool flat = false;       // prefs.oneship
    bool byCount = false;    // prefs.SomeShip
    bool bySubtotal = false; // shoppingcart.SomeShip2
    bool perItem = false;    // prefs.indship
    std::array<bool, kShippingMethods> offered{};
    std::array<QString, kShippingMethods> labels;
    std::array<QString, 3> flatCosts;           // S1Text .. S3Text
    std::array<QString, kShippingTiers> bounds; // M1Text .. M4Text
    // tierCosts[tier][method]: M11Text .. M43Text
    std::array<std::array<QString, 3>, kShippingTiers> tierCosts;
    // prefs.DefaultShippingCost as the run's preparation left it; "999"
    // marks shipping that costs nothing.
    QString defaultCost;

    ShippingMode mode() const;
    // The first offered method that costs money, -1 when none is offered.
    int defaultMethod() const;
    // How many tiers the scripts know: tier 1 always, each further tier
    // while the bounds rise strictly.
    int tiers() const;
};

struct FeeRules {
    bool on = false; // shoppingcart.ProcessFee
    QString amount;  // shoppingcart.ProcessFeeAmt
};

struct TaxRules {
    bool on = false;           // prefs.SalesBox
    QString rate;              // prefs.SalesValue, in percent
    QString defaultRegion;     // shoppingcart.SalesExemptDefaultValue
    QString salesExempt;       // the region picker, empty without regions
    QString salesExemptOnLoad; // the lines that reselect the stored region
    QString salesExemptList;   // the stored tax condition
    // The abbreviations of the regions that pay tax, read from the stored
    // condition. Without a picker every order pays tax.
    QStringList taxedRegions() const;
};

// The discount rule; one mode applies, the first that is chosen.
enum class DiscountMode { None, OverTotal, OverQuantity, Tiers };

struct DiscountStep {
    QString start;   // the amount (or count) above which it applies
    qint32 unit = 0; // 0 a percentage of the total, else an amount off
    QString level;

    // A percentage step's share of the total as the scripts multiply by it
    // (15 digits), "0" when the level is no number.
    QString share() const;
};

// What an applied discount's steps are measured against.
enum class DiscountMeasure { None, Total, Quantity };

struct DiscountRules {
    bool on = false; // shoppingcart.Discount
    DiscountMode mode = DiscountMode::None;
    DiscountStep single;                // OverTotal and OverQuantity
    std::array<DiscountStep, 3> tiered; // Tiers; a step with no start is left out

    // What the steps that apply count over: None when the discount is off.
    DiscountMeasure measure() const;
    // The steps that apply, in order: the single step, or the tiers that
    // have a start.
    QList<DiscountStep> steps() const;
};

struct CouponRules {
    bool on = false; // shoppingcart.CouponsEnabled
    QString path;    // shoppingcart.couponsPath as the coupon window keeps it
};

struct MoneyRules {
    ShippingRules shipping;
    FeeRules fee;
    TaxRules tax;
    DiscountRules discount;
    CouponRules coupons;
};

MoneyRules readMoneyRules(const settings::Settings& settings);

// The rules as the record a category keeps beside its pages, and back:
// nothing when the record is not one. A publish that leaves the category's
// pages counts their orders by the rules they were made with.
QJsonArray moneyRulesRecord(const MoneyRules& rules);
std::optional<MoneyRules> moneyRulesFromRecord(const QJsonValue& record);
// A short name the same rules always get and other rules never do: the
// order form posts it, and the server counts the order by those rules.
QString moneyRulesIdentity(const MoneyRules& rules);

// One line a shopper can put into the cart, as the pages offer it: the item
// number the cart keeps, the description, the unit cost and the per-item
// shipping as the page hands them to the cart, and the category folder
// whose page offers it.
struct PricedItem {
    QString item;
    QString description;
    QString cost;
    QString ship;
    QString category;

    bool operator==(const PricedItem&) const = default;
};

// The item numbers two categories give different lines, each once, in the
// order they were first offered: the cart could not tell those lines apart.
QStringList collidingItems(const QList<PricedItem>& items);

// The line of each item number the price books hold: the first offered,
// as the cart prices an item it cannot tell apart from another.
QList<PricedItem> firstOfEachItem(const QList<PricedItem>& items);

// The abbreviations a stored tax condition ("X1==\"OH\" || …") names.
QStringList taxedRegionsOf(const QString& salesExemptList);

// The names the server's price books give a shipping mode and a discount
// measure.
QString shippingModeName(ShippingMode mode);
QString discountMeasureName(DiscountMeasure measure);

// The select's option value of each method: what the shipping choice stores.
QString shippingMethodValue(int method);

// The number a text begins with, 0 when none.
double leadingValue(const QString& text);

} // namespace merxly::site::rules
