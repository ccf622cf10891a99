// The cart pages' reader stands apart from the pages it feeds, so that a
// setting the cart pages alone read rebuilds this file and not the pages.
#include "site/cartpages/cart_pages.h"

#include "settings/keys/cart_pages.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "site/pages/cart_table.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/coupon_check.h"

using merxly::settings::Settings;

namespace merxly::site::cartpages {

CartPageSettings readCartPageSettings(const Settings& settings) {
    const pages::CartTable table = pages::readCartTable(settings);
    namespace p = keys::prefs;
    namespace sc = keys::shoppingcart;
    CartPageSettings s;
    s.cart = cart::readCartScriptSettings(settings);
    s.shipping = readShippingSettings(settings);
    s.comments = table.comments;
    s.productId = table.productId;
    s.preprocessingNotCart = table.preprocessingNotCart;
    s.couponsEnabled = settings.get(sc::CouponsEnabled);
    s.couponScript = QString::fromLatin1(scripts::couponCheckName(settings));
    s.discount = settings.get(sc::Discount);
    // This flag picks between the posting and the linking checkout button; finalCheckout then
    // picks the target, finalUrl when set, otherwise the checkout1 page.
    s.finalCheckoutPost = table.finalCheckoutPost;
    s.finalCheckout = table.finalCheckout;
    s.finalUrl = settings.get(sc::finalURL);
    s.payPalPro = settings.get(sc::bevelPaypalPro);
    // A separate setting from the bevelGoogle that feeds payServiceCart in the cart settings, so
    // one can be on without the other.
    s.google = settings.get(sc::BevelGoogle2);
    s.googleId = settings.get(sc::GoogleID);
    s.searchBox = settings.get(sc::searchbox);
    s.tableBackground = table.tableBackground;
    s.tableColour = settings.get(p::TableBG);
    // The values choose the link buttons in pageButtons: 0 gives album and index, 1 the index
    // only, 2 the album only, another value neither.
    s.pageTypes = settings.get(p::TypePop);
    s.showItemCount = table.showItemCount;
    s.itemCountText = table.itemCountText;
    s.minOrder = settings.get(sc::MinOrder);
    // Kept as typed and used only while minOrder is on; otherwise minimumTyped gives "0".
    s.minOrderLimit = settings.get(sc::MinOrderLimit);
    s.salesTax = settings.get(p::SalesBox);
    s.salesRate = settings.get(p::SalesValue);
    s.salesTitle = settings.get(p::SalesTitle);
    // taxedRegions picks the regions out of this text, so a test such as X1 == "NY" yields NY;
    // taxCondition looks here only when shipping.salesExempt is not blank.
    s.salesExemptList = settings.get(sc::salesExemptList);
    s.feeText = table.feeText;
    s.shipTotalText = table.shipTotalText;
    s.totalText = table.totalText;
    s.totalBackground = table.totalBackground;
    s.totalColour = table.totalColour;
    s.thumbnailBase = pages::cartThumbnailBase(settings);
    // Template slots may name settings directly, so the whole set travels along; cartFill passes
    // the address of this member to the renderer.
    s.named = settings;
    return s;
}

} // namespace merxly::site::cartpages
