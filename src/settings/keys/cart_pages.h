// What the two cart pages alone show: the final checkout address, the
// minimum order and the coupon box's texts. The cart table these pages
// share with the order pages and the order form: see settings/keys/cart.h.
// A setting only the cart pages read stands here, so that a new one
// rebuilds the cart pages' reader and its window, not every page that
// shows the cart.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_CART_PAGES_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_CART_PAGES_H
#include "settings/keys/rows.h"

MERXLY_SETTING(shoppingcart, finalURL, QString, "shoppingcart.finalURL", Saved,
               (Cart, "https://secure.example.com/checkout1.html"))
MERXLY_SETTING(shoppingcart, MinOrder, bool, "shoppingcart.MinOrder", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, MinOrderLimit, QString, "shoppingcart.MinOrderLimit", Saved,
               (Cart, "0"))
MERXLY_SETTING(shoppingcart, minOrderText, QString, "shoppingcart.minOrderText", Saved,
               (Cart, "The minimum amount for each order is $X. Once that "
                      "amount is in the cart then you will be able to "
                      "checkout."))
MERXLY_SETTING(shoppingcart, CouponsButtontext, QString, "shoppingcart.CouponsButtontext", Saved,
               (Cart, "Redeem Coupon"))
MERXLY_SETTING(shoppingcart, CouponsText, QString, "shoppingcart.CouponsText", Saved,
               (Cart, "Enter any coupons below for further savings"))

#include "settings/keys/rows_end.h"
#endif
