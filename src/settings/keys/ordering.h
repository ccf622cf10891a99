// What the order methods share: the method chosen, the shopper's copy of
// the order e-mail, the order script's texts, encryption, login and
// database, the currency, and the ad-hoc signing key. Each method's own
// settings and its row of the order-method table stand in its header under
// settings/keys/methods/.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
//
// The rows stand in parts, each read by the files that read its keys, so
// that a row added or changed rebuilds those files only; this header takes
// every part, in the catalogue's order, for the few files that go through
// the whole module.
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
