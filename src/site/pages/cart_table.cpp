// The one reader of the cart's settings among the generators: a setting of
// the cart table rebuilds this file and the windows that bind it.
#include "site/pages/cart_table.h"

#include "settings/keys/cart.h"

namespace merxly::site::pages {

// Copies the settings one by one into a fresh value; nothing is checked, combined or escaped here.
// A field added to CartTable needs its own line in this function, otherwise it keeps its default
// of false or empty without any compile error.
CartTable readCartTable(const settings::Settings& s) {
    namespace p = keys::prefs;
    namespace c = keys::shoppingcart;
    namespace b = keys::ShoppingcartBackend;
    CartTable t;
    // The numbered keys carry no hint of their column, and all six are strings, so two swapped
    // lines would still compile and put the wrong title over a column.
    t.productTitle = s.get(p::title1field);
    t.descriptionTitle = s.get(p::title2field);
    t.costTitle = s.get(p::title3field);
    t.quantityTitle = s.get(p::title4field);
    t.totalTitle = s.get(p::title5field);
    t.shippingTitle = s.get(p::title6field);
    t.deleteTitle = s.get(b::DeleteTitle);
    t.comments = s.get(p::Comments);
    t.commentsTitle = s.get(c::CommentsText);
    t.productId = s.get(c::CartProductID);

    t.totalText = s.get(p::TextTotal);
    t.shipTotalText = s.get(p::TextShipTotal);
    t.feeText = s.get(c::ProcessFeeText);

    t.checkoutText = s.get(p::TextCheckout);
    t.addToCartText = s.get(p::textcartAddtocart);
    t.changeText = s.get(p::textcartChange);
    t.deleteText = s.get(p::textcartdelete);
    t.emptyCartText = s.get(p::textcartemptycart);
    t.submitText = s.get(p::textcartsubmit);
    t.print = s.get(c::clientPrint);
    t.printText = s.get(c::ClientPrintText);

    // Flags and the values beside them are read independently: stripeColour1 is filled even when
    // stripes is false, so code that draws the cart has to test the flag first.
    t.tableBackground = s.get(p::TBBGBox);
    t.stripes = s.get(c::ThemeStripe);
    t.stripeColour1 = s.get(c::ThemeStripeColor1);
    t.stripeColour2 = s.get(c::ThemeStripeColor2);
    t.blankBackground = s.get(c::ThemeBlankBG);
    t.blankColour = s.get(c::ThemeBlankBGColor);
    t.totalBackground = s.get(c::ThemeTotalBG);
    t.totalColour = s.get(c::ThemeTotalBGColor);
    t.alignLeft = s.get(c::FinalAlignleft);

    // The address is likewise copied whether or not the two picture flags are on.
    t.pictures = s.get(c::ShowImageinCart);
    t.picturesAtUrl = s.get(c::ShowImageinCartAdvanced);
    t.picturesUrl = s.get(c::ShowImageinCartURL);

    t.showItemCount = s.get(b::ShowNumberOfItemsInCart);
    t.itemCountText = s.get(b::ShowNumberOfItemsInCarttext);

    t.cookieName = s.get(c::CookieName);
    t.cookiePath = s.get(c::CookiePath);

    t.finalCheckout = s.get(c::finalCheckout);
    t.finalCheckoutPost = s.get(c::FinalCheckoutPost);
    t.preprocessingNotCart = s.get(c::PreprocessingNotCart);
    t.finalClearCart = s.get(c::FinalClearCart);
    t.finalClearCartUrl = s.get(c::FinalClearCartURL);
    return t;
}

} // namespace merxly::site::pages
