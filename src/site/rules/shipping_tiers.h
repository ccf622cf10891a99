#pragma once

#include <QString>

// The shipping tier table: each tier's bound is the last value of the tier,
// and the next tier starts one above it.
namespace merxly::site::rules {

// The label of the tier after a bound: the bound's leading number (0 when it
// has none) plus one, followed by " to"; "7" gives "8 to", "2.5" gives
// "3.5 to". Whole numbers are written without a decimal point, and no
// number is written with an exponent.
QString nextTierLabel(const QString& bound);

// The text a cost or bound field keeps: an empty text or a lone "." is "0",
// anything else stays as typed.
QString moneyFieldText(const QString& typed);

} // namespace merxly::site::rules
