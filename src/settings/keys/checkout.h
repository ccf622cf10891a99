// The order form: the billing and shipping fields and their captions,
// the card texts and the required-field alert.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
//
// The rows stand in parts, each read by the files that read its keys, so
// that a row added or changed rebuilds those files only; this header takes
// every part, in the catalogue's order, for the few files that go through
// the whole module.
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
