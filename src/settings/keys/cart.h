// The cart as every page that carries it shows it: the cart table's column
// titles and button captions, colours, pictures, comments, item count and
// totals, the cart cookie and the final checkout step. The generators read
// these only through the cart table (site/pages/cart_table.h), so a row
// added here rebuilds its reader, the windows that bind it and the tests
// that set it. What the cart pages alone show: see
// settings/keys/cart_pages.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_CART_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_CART_H
#include "settings/keys/rows.h"

// Each row here names at most one step, so the order of the steps does not affect these values,
// but the choice of step decides what a partial reset restores. ShoppingCartSetPrefsOnLoad alone
// rewrites the Cart rows, such as TBBGBox, and leaves the Page captions, such as title1field, as
// they are. (Cart, false) also differs from (): the step sets clientPrint back to false, while
// finalCheckout keeps its current value. The colours are six hex digits without a leading "#". The
// blank at the end of "Total Items in Cart : " is part of the value.
MERXLY_SETTING(prefs, title1field, QString, "prefs.title1field", Saved, (Page, "Product"))
MERXLY_SETTING(prefs, title2field, QString, "prefs.title2field", Saved, (Page, "Description"))
MERXLY_SETTING(prefs, title3field, QString, "prefs.title3field", Saved, (Page, "Cost"))
MERXLY_SETTING(prefs, title4field, QString, "prefs.title4field", Saved, (Page, "Quantity"))
MERXLY_SETTING(prefs, title5field, QString, "prefs.title5field", Saved, (Page, "Total Cost"))
MERXLY_SETTING(prefs, title6field, QString, "prefs.title6field", Saved, (Page, "Shipping"))
MERXLY_SETTING(prefs, TBBGBox, bool, "prefs.TBBGBox", Saved, (Cart, true))
MERXLY_SETTING(prefs, TextCheckout, QString, "prefs.TextCheckout", Saved,
               (Page, "Proceed to Checkout"))
MERXLY_SETTING(prefs, TextTotal, QString, "prefs.TextTotal", Saved, (Page, "Total Cost:"))
MERXLY_SETTING(prefs, TextShipTotal, QString, "prefs.TextShipTotal", Saved,
               (Page, "Shipping Total"))
MERXLY_SETTING(prefs, textcartAddtocart, QString, "prefs.textcartAddtocart", Saved,
               (Page, "Add to cart"))
MERXLY_SETTING(prefs, textcartChange, QString, "prefs.textcartChange", Saved, (Page, "Change"))
MERXLY_SETTING(prefs, textcartdelete, QString, "prefs.textcartdelete", Saved, (Page, "delete"))
MERXLY_SETTING(prefs, textcartemptycart, QString, "prefs.textcartemptycart", Saved,
               (Page, "Empty Cart"))
MERXLY_SETTING(prefs, textcartsubmit, QString, "prefs.textcartsubmit", Saved, (Page, "Submit"))
MERXLY_SETTING(shoppingcart, ProcessFeeText, QString, "shoppingcart.ProcessFeeText", Saved,
               (Cart, "Processing Fee:"))
MERXLY_SETTING(shoppingcart, clientPrint, bool, "shoppingcart.clientPrint", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, ClientPrintText, QString, "shoppingcart.ClientPrintText", Saved,
               (Cart, "Print"))
MERXLY_SETTING(shoppingcart, CartProductID, bool, "shoppingcart.CartProductID", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, finalCheckout, bool, "shoppingcart.finalCheckout", Saved, ())
MERXLY_SETTING(shoppingcart, CookieName, QString, "shoppingcart.CookieName", Saved,
               (Cart, "NewMxc2"))
MERXLY_SETTING(shoppingcart, CookiePath, QString, "shoppingcart.CookiePath", Saved, (Cart, "/"))
MERXLY_SETTING(shoppingcart, ThemeStripe, bool, "shoppingcart.ThemeStripe", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, ThemeStripeColor1, QString, "shoppingcart.ThemeStripeColor1", Saved,
               (Cart, "BFBFBF"))
MERXLY_SETTING(shoppingcart, ThemeStripeColor2, QString, "shoppingcart.ThemeStripeColor2", Saved,
               (Cart, "FFFFFF"))
MERXLY_SETTING(shoppingcart, FinalCheckoutPost, bool, "shoppingcart.FinalCheckoutPost", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeBlankBG, bool, "shoppingcart.ThemeBlankBG", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeBlankBGColor, QString, "shoppingcart.ThemeBlankBGColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(shoppingcart, ThemeTotalBG, bool, "shoppingcart.ThemeTotalBG", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeTotalBGColor, QString, "shoppingcart.ThemeTotalBGColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(shoppingcart, FinalAlignleft, bool, "shoppingcart.FinalAlignleft", Saved, ())
MERXLY_SETTING(shoppingcart, FinalClearCart, bool, "shoppingcart.FinalClearCart", Saved, ())
MERXLY_SETTING(shoppingcart, FinalClearCartURL, QString, "shoppingcart.FinalClearCartURL", Saved,
               (Cart, "http://www.example.com/clearcart.php"))
MERXLY_SETTING(shoppingcart, ShowImageinCart, bool, "shoppingcart.ShowImageinCart", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, ShowImageinCartURL, QString, "shoppingcart.ShowImageinCartURL", Saved,
               (Cart, "http://www.example.com/cart"))
MERXLY_SETTING(shoppingcart, ShowImageinCartAdvanced, bool, "shoppingcart.ShowImageinCartAdvanced",
               Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, ShowImageinCartBasic, bool, "shoppingcart.ShowImageinCartBasic", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, PreprocessingNotCart, bool, "shoppingcart.PreprocessingNotCart", Saved,
               ())
MERXLY_SETTING(ShoppingcartBackend, DeleteTitle, QString, "ShoppingcartBackend.DeleteTitle", Saved,
               (Cart, "Delete"))
MERXLY_SETTING(prefs, Comments, bool, "prefs.Comments", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, CommentsText, QString, "shoppingcart.CommentsText", Saved,
               (Cart, "Comments"))
MERXLY_SETTING(ShoppingcartBackend, ShowNumberOfItemsInCart, bool,
               "ShoppingcartBackend.ShowNumberOfItemsInCart", NeverSaved, (Cart, true))
MERXLY_SETTING(ShoppingcartBackend, ShowNumberOfItemsInCarttext, QString,
               "ShoppingcartBackend.ShowNumberOfItemsInCarttext", NeverSaved,
               (Cart, "Total Items in Cart : "))

#include "settings/keys/rows_end.h"
#endif
