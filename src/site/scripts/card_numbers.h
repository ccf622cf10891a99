#pragma once

#include <QString>

// What reads as a card number, for the order scripts (PHP and ASP), which
// mask one typed outside the card field, and for the page scripts, which
// send none from a box that is not the card field.
namespace merxly::site::scripts {

// The card issuers' number prefixes and the lengths each issues, one text
// the scripts read the same way: entries parted by a space, each
// "PREFIXES:LENGTHS", prefixes as "51-55" or "34,37" (at most four digits
// each), lengths as "16,19" or "16-19". A number of no issuer's prefix at
// that length is no card's, which keeps device numbers (IMEIs: fifteen
// digits, no issuer's prefix at that length but American Express's, which
// no IMEI begins with), SIM numbers (89…) and the shop's own product
// codes (EAN-13, ISBN-13: thirteen digits, a length no issuer uses today)
// whole.
QString cardIssuerTable();

} // namespace merxly::site::scripts
