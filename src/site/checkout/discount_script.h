#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::checkout {

// The script that works out the order's discount from the site's discount
// rule and a redeemed coupon, writes the discount rows into the cart table
// being built and lowers the order total by it. It is pasted, without
// script tags, into the function that builds a cart table, where the order
// total has been summed; that function provides Total, TotalQuant, X3 (the
// coupon answer, text), whattowrite, DiscountAmt and round().
//
// spacerSpan is the number of columns the blank first cell of the summary
// rows spans (the table is spacerSpan + 2 columns wide): the order form
// passes 3, the cart pages 4, each plus 1 for per-item shipping and plus 1
// for comments.
//
// A discount never raises the total: whatever the rule or the coupon gives
// is kept between 0 and the total. Coupon type 1 is an amount off, type 2 a
// percentage, as the coupon window writes them.
//
// Empty when neither the discount rule nor coupons are on, and when the
// rule is on with none of its three modes chosen.
QString CreateDiscounts(const settings::Settings& settings, int spacerSpan);

} // namespace merxly::site::checkout
