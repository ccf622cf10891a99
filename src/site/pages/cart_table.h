#pragma once

#include "settings/settings.h"

#include <QString>

// The cart as every page that carries it draws it: the cart table's column
// titles, captions and colours, its pictures and item count, the cart cookie
// and the final checkout step. Read once from the settings into one value;
// the order pages, the product pages, the cart pages, the order form, the
// cart script, the buttons and the order scripts all draw from it, so that a
// setting added to the cart table rebuilds this reader and not every
// generator that shows the cart.
namespace merxly::site::pages {

struct CartTable {
    // The column titles, the columns they head and the caption of the total.
    QString productTitle;     // prefs.title1field
    QString descriptionTitle; // prefs.title2field
    QString costTitle;        // prefs.title3field
    QString quantityTitle;    // prefs.title4field
    QString totalTitle;       // prefs.title5field
    QString shippingTitle;    // prefs.title6field
    QString deleteTitle;      // ShoppingcartBackend.DeleteTitle
    bool comments = false;    // prefs.Comments
    QString commentsTitle;    // shoppingcart.CommentsText
    bool productId = false;   // shoppingcart.CartProductID

    // The totals under the lines.
    QString totalText;     // prefs.TextTotal
    QString shipTotalText; // prefs.TextShipTotal
    QString feeText;       // shoppingcart.ProcessFeeText

    // The buttons' captions.
    QString checkoutText;  // prefs.TextCheckout
    QString addToCartText; // prefs.textcartAddtocart
    QString changeText;    // prefs.textcartChange
    QString deleteText;    // prefs.textcartdelete
    QString emptyCartText; // prefs.textcartemptycart
    QString submitText;    // prefs.textcartsubmit
    bool print = false;    // shoppingcart.clientPrint
    QString printText;     // shoppingcart.ClientPrintText

    // Colours and alignment.
    bool tableBackground = false; // prefs.TBBGBox
    bool stripes = false;         // shoppingcart.ThemeStripe
    QString stripeColour1;        // shoppingcart.ThemeStripeColor1
    QString stripeColour2;        // shoppingcart.ThemeStripeColor2
    bool blankBackground = false; // shoppingcart.ThemeBlankBG
    QString blankColour;          // shoppingcart.ThemeBlankBGColor
    bool totalBackground = false; // shoppingcart.ThemeTotalBG
    QString totalColour;          // shoppingcart.ThemeTotalBGColor
    bool alignLeft = false;       // shoppingcart.FinalAlignleft

    // The thumbnails in the cart's lines.
    bool pictures = false;      // shoppingcart.ShowImageinCart
    bool picturesAtUrl = false; // shoppingcart.ShowImageinCartAdvanced
    QString picturesUrl;        // shoppingcart.ShowImageinCartURL

    // The number of items in the cart.
    bool showItemCount = false; // ShoppingcartBackend.ShowNumberOfItemsInCart
    QString itemCountText;      // ShoppingcartBackend.ShowNumberOfItemsInCarttext

    // The cart cookie.
    QString cookieName; // shoppingcart.CookieName
    QString cookiePath; // shoppingcart.CookiePath

    // The final checkout step and what empties the cart after it.
    bool finalCheckout = false;        // shoppingcart.finalCheckout
    bool finalCheckoutPost = false;    // shoppingcart.FinalCheckoutPost
    bool preprocessingNotCart = false; // shoppingcart.PreprocessingNotCart
    bool finalClearCart = false;       // shoppingcart.FinalClearCart
    QString finalClearCartUrl;         // shoppingcart.FinalClearCartURL
};

CartTable readCartTable(const settings::Settings& settings);

} // namespace merxly::site::pages
