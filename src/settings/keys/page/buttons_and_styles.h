// The button theme and addresses, and the style sheet: a part of settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_BUTTONS_AND_STYLES_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_BUTTONS_AND_STYLES_H
#include "settings/keys/rows.h"

// Declares the keys of the button theme, the button addresses and the style sheet, under the two
// namespaces ButtonsForCart and shoppingcart. Nearly all rows have an empty factory, so a new
// setup holds theme 0, empty addresses and empty style texts, and no factory step assigns them.
// UseImageasFileName is the exception: false is already the empty value of a bool, but naming Cart
// makes that step assign it. The identifier and the quoted name are separate macro arguments and
// nothing in the key macro compares them, so a renamed row needs both changed together, along with
// the module that forms the name's first part.
MERXLY_SETTING(ButtonsForCart, CurrentTheme, qint32, "ButtonsForCart.CurrentTheme", Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonViewCartURL, QString, "ButtonsForCart.ButtonViewCartURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonCheckoutURL, QString, "ButtonsForCart.ButtonCheckoutURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonSubmitURL, QString, "ButtonsForCart.ButtonSubmitURL", Saved,
               ())
MERXLY_SETTING(ButtonsForCart, ButtonDeleteURL, QString, "ButtonsForCart.ButtonDeleteURL", Saved,
               ())
MERXLY_SETTING(ButtonsForCart, ButtonEmptyCartURL, QString, "ButtonsForCart.ButtonEmptyCartURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonViewIndexURL, QString, "ButtonsForCart.ButtonViewIndexURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonViewAlbumURL, QString, "ButtonsForCart.ButtonViewAlbumURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonNextPageURL, QString, "ButtonsForCart.ButtonNextPageURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonPreviousPageURL, QString,
               "ButtonsForCart.ButtonPreviousPageURL", Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonEventHomeURL, QString, "ButtonsForCart.ButtonEventHomeURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonAddToCartURL, QString, "ButtonsForCart.ButtonAddToCartURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonChangeURL, QString, "ButtonsForCart.ButtonChangeURL", Saved,
               ())
MERXLY_SETTING(shoppingcart, CSSPath, QString, "shoppingcart.CSSPath", Saved, ())
MERXLY_SETTING(shoppingcart, CSSbox, bool, "shoppingcart.CSSbox", Saved, ())
MERXLY_SETTING(shoppingcart, CSSURL, QString, "shoppingcart.CSSURL", Saved, ())
MERXLY_SETTING(shoppingcart, CSSstyles, QString, "shoppingcart.CSSstyles", Saved, ())
MERXLY_SETTING(shoppingcart, CssA, QString, "shoppingcart.CssA", Saved, ())
MERXLY_SETTING(shoppingcart, CssB, QString, "shoppingcart.CssB", Saved, ())
MERXLY_SETTING(shoppingcart, CssD, QString, "shoppingcart.CssD", Saved, ())
MERXLY_SETTING(shoppingcart, UseImageasFileName, bool, "shoppingcart.UseImageasFileName", Saved,
               (Cart, false))

#include "settings/keys/rows_end.h"
#endif
