// The money rules: common cost options, shipping, sales tax, processing
// fee, discounts and coupons, and the currency symbol.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
//
// The rows stand in parts, each read by the files that read its keys, so
// that a row added or changed rebuilds those files only; this header takes
// every part, in the catalogue's order, for the few files that go through
// the whole module.
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
