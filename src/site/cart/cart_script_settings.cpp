// The cart scripts' reader stands apart from the scripts it feeds, so that a
// setting it reads rebuilds this file, not the scripts.
#include "site/cart/cart_script.h"

#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/page_kind.h"
#include "site/pages/cart_table.h"
#include "site/rules/money_rules.h"

using merxly::settings::Settings;

namespace merxly::site::cart {

// Cart table and money values come through the shared readers, the rest straight from the
// settings; readCartPageSettings nests the result as its cart member.
CartScriptSettings readCartScriptSettings(const Settings& settings) {
    const pages::CartTable table = pages::readCartTable(settings);
    const rules::MoneyRules money = rules::readMoneyRules(settings);
    CartScriptSettings read;
    read.cookieName = table.cookieName;
    read.cookiePath = table.cookiePath;
    read.defaultShippingCost = money.shipping.defaultCost;
    read.taxRegion = money.tax.defaultRegion;
    read.processFee = money.fee.on;
    read.processFeeAmount = money.fee.amount;
    read.comments = table.comments;
    read.singleOptionPulldown = settings.get(keys::shoppingcart::SingleOptionPulldown);
    read.dollars = settings.get(keys::prefs::dollars);
    read.shippingPerItem = money.shipping.perItem;
    read.showItemCount = table.showItemCount;
    read.quantityControl = settings.get(keys::prefs::PopupMenu1);
    // Either setting alone is enough: with BevelPayPal off and bevelGoogle on, the flag is true.
    read.payServiceCart =
        settings.get(keys::prefs::BevelPayPal) || settings.get(keys::shoppingcart::bevelGoogle);
    // Appending in index order puts the cost of common option k at list position k, matching
    // option numbers 0 to 29 in OptionRow. An empty cost is appended too, because leaving one out
    // would shift those after it: without entry 4, the cost of option 5 would sit at position 4.
    for (int k = 0; k < 30; ++k)
        read.commonOptionCosts.append(settings.get(keys::shoppingcart::fCostField[k]));
    return read;
}

} // namespace merxly::site::cart
