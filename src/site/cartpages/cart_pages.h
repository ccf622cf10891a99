#pragma once

#include "settings/settings.h"
#include "site/buttons/cart_buttons.h"
#include "site/cart/cart_script.h"
#include "site/cartpages/shipping.h"
#include "site/pages/page_frame.h"

#include <QList>
#include <QString>
#include <QStringList>

// The two cart pages of a category: the cart view ("viewcart") and the
// shipping-options step ("checkout"), with the scripts that read the cart
// cookie into the cart table and change it.
namespace merxly::site::cartpages {

// What the cart pages read of the settings, taken once.
struct CartPageSettings {
    cart::CartScriptSettings cart;
    ShippingSettings shipping;

    bool comments = false;  // prefs.Comments
    bool productId = false; // shoppingcart.CartProductID
    bool preprocessingNotCart = false;
    bool couponsEnabled = false; // shoppingcart.CouponsEnabled
    QString couponScript;        // the coupon check the coupon box asks
    bool discount = false;       // shoppingcart.Discount
    bool finalCheckoutPost = false, finalCheckout = false;
    QString finalUrl;
    bool payPalPro = false; // shoppingcart.bevelPaypalPro
    bool google = false;    // shoppingcart.BevelGoogle2
    QString googleId;
    bool searchBox = false;
    bool tableBackground = false; // prefs.TBBGBox
    QString tableColour;
    qint32 pageTypes = 0; // prefs.TypePop
    bool showItemCount = false;
    QString itemCountText;
    bool minOrder = false;
    QString minOrderLimit;
    bool salesTax = false; // prefs.SalesBox
    QString salesRate, salesTitle;
    QString salesExemptList; // the taxed regions' condition
    QString feeText, shipTotalText, totalText;
    bool totalBackground = false; // shoppingcart.ThemeTotalBG
    QString totalColour;
    QString thumbnailBase; // the thumbnail prefix the order pages write

    // The settings themselves, for the page's templates that name one in a
    // slot: a setting the page shows as it stands is read there, not here.
    settings::Settings named;
};
CartPageSettings readCartPageSettings(const settings::Settings& settings);

// The column count: 4, 5 with shipping per item, one more with comments.
int columnCount(const CartPageSettings& s);

// The tax regions the region list taxes, as their codes.
QStringList taxedRegions(const QString& salesExemptList);

// A cart page, the images its buttons need in its folder, and what the
// merchant is told about buttons that could not be made.
struct CartPage {
    QString fileName;
    QString text;
    QList<buttons::ImageCopy> images;
    QStringList messages;
};

// What the cart page takes from the category writer and the order form
// page: the heading rows of the cart table (cartTableHeads with
// CheckoutTable::Checkout on the shipping-options page, ViewCart on the cart
// view page) and the discount
// and coupon statements for this column count ("" without discounts).
struct CartPageInputs {
    QString topicsLine;
    QString discounts;
};

// The cart view page (shippingStep false) or the shipping-options page.
CartPage CreateShoppingCartPage(bool shippingStep, const CartPageSettings& s,
                                const pages::PageFrame& frame,
                                const buttons::ButtonSettings& buttonSettings,
                                const CartPageInputs& inputs);

// The coupon check: checkIt(v) asks the category's coupon check
// (`couponScript`, "coupon.php" or "coupon.asp") and showIt(s) shows the
// answer, with the site's currency sign, and keeps an accepted coupon in
// the cart. The request names the cart by its order key (the cookie
// `cookieName` + "Key"), by which the check limits guesses.
QString JS_coupon(const QString& dollars, const QString& couponScript, const QString& cookieName);

// The script that fills the cart variables from the cart cookie, for pages
// that add to or show the cart.
QString JSReadCart(const cart::CartScriptSettings& s);

// The script block for the merchant's own pages: setCookie(...) adds one
// line to the cart as it stands in the cookie and opens the cart view page
// of the page's folder. pulldown: the page has the one cost pull-down's
// line total "tOption00".
QString JSSetCookieandRedirect(const cart::CartScriptSettings& s, bool pulldown,
                               const QString& fileSuffix);

} // namespace merxly::site::cartpages
