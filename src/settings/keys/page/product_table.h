// The product table: background, border, the texts above and below: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_PRODUCT_TABLE_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_PRODUCT_TABLE_H
#include "settings/keys/rows.h"

// Declares the keys of the product table and the texts around it, mixing the prefs and
// shoppingcart namespaces, which works because each row opens and closes its own. The steps differ
// from row to row: TableBG is assigned FFFFFF by both Page and Cart, NumberAlbumImg gets 32 from
// Page alone, and the box switches get true from Cart alone. The above and below texts name no
// step, so they start empty while their boxes start true.
MERXLY_SETTING(prefs, TableBG, QString, "prefs.TableBG", Saved, (Page | Cart, "FFFFFF"))
MERXLY_SETTING(shoppingcart, EventAboveText, QString, "shoppingcart.EventAboveText", Saved, ())
MERXLY_SETTING(shoppingcart, EventBelowText, QString, "shoppingcart.EventBelowText", Saved, ())
MERXLY_SETTING(shoppingcart, EventAboveHTMLBox, bool, "shoppingcart.EventAboveHTMLBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, EventBelowHTMLBox, bool, "shoppingcart.EventBelowHTMLBox", Saved,
               (Cart, true))
MERXLY_SETTING(prefs, NumberAlbumImg, qint32, "prefs.NumberAlbumImg", Saved, (Page, 32))
MERXLY_SETTING(prefs, ProductSpanningText, QString, "prefs.ProductSpanningText", Saved,
               (Page, "Products"))
MERXLY_SETTING(shoppingcart, EventAboveAlsoBox, bool, "shoppingcart.EventAboveAlsoBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, EventBelowAlsoBox, bool, "shoppingcart.EventBelowAlsoBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, ProductTableBorder, bool, "shoppingcart.ProductTableBorder", Saved,
               (Cart, true))

#include "settings/keys/rows_end.h"
#endif
