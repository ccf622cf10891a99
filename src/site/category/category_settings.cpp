#include "site/category/category_settings.h"

#include "settings/keys/application/category.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/thumbnails.h"
#include "site/pages/publish_preparation.h"

using merxly::settings::Settings;

namespace merxly::site::category {

Settings preparedSettings(const Settings& user) {
    Settings s = user;
    s.set(keys::prefs::DefaultShippingCost,
          pages::SetDefaultShipping(user, user.get(keys::prefs::DefaultShippingCost)));
    s.set(keys::prefs::dollars, pages::CheckDollar(user.get(keys::prefs::dollars)));
    s.set(keys::prefs::filesuffix, pages::pageSuffix(user.get(keys::prefs::filesuffix)));
    return s;
}

Settings runSettings(const Settings& user, const SiteFacts& facts) {
    Settings s = preparedSettings(user);
    s.set(keys::shoppingcart::CreateHTMLOnly, user.get(keys::Main2::htmlBox));
    if (facts.builtInTemplate) {
        s.set(keys::prefs::CustomPathField, QString());
        s.set(keys::prefs::BasicBox, true);
    }
    if (facts.anyPassword)
        s.set(keys::prefs::filesuffix, QStringLiteral(".php"));
    // The album pages' factory name, where the links to them and the pages
    // themselves would otherwise be named by the suffix alone.
    if (user.get(keys::prefs::AfileIndexName).isEmpty())
        s.set(keys::prefs::AfileIndexName, QStringLiteral("albums"));
    return s;
}

CategoryCurrency categoryCurrency(const Settings& run, const QString& carried, bool hasProducts) {
    // The rows show the currency text of the options whatever its switch
    // says; the switch only decides what the first cart script starts from.
    const QString text = run.get(keys::prefs::dollarfieldText);
    const QString start = run.get(keys::prefs::dollarfieldenabled) ? text : carried;
    return {pages::CheckDollar(start), pages::CheckDollar(text), hasProducts ? text : start};
}

bool payPalThroughCart(const Settings& s) {
    return s.get(keys::prefs::BevelPayPal) && s.get(keys::shoppingcart::PayPalAlt2);
}

QString tableBorder(const Settings& s) {
    const QString border = s.get(keys::prefs::TbBdrPop);
    if (!s.get(keys::shoppingcart::ProductTableBorder) || border.toDouble() < 1)
        return QStringLiteral("0");
    return border;
}

// Each category starts again from the run's settings, so none inherits
// PayPal's own mode from the one written before it: with PayPal offered
// beside another order method, the first category and the others alike keep
// the site's own cart.
Settings categorySettings(const Settings& run, const QString& dollars) {
    Settings s = run;
    if (payPalThroughCart(run)) {
        s.set(keys::prefs::BevelPayPal, false);
        s.set(keys::shoppingcart::PayPal2, true);
    }
    if (run.get(keys::prefs::DefaultShippingCost).toDouble() < 0)
        s.set(keys::prefs::DefaultShippingCost, QStringLiteral("0"));
    s.set(keys::prefs::TbBdrPop, tableBorder(run));
    for (int k = 0; k < keys::shoppingcart::fCostField.count(); ++k)
        if (run.get(keys::shoppingcart::fCostField[k]).trimmed().isEmpty())
            s.set(keys::shoppingcart::fCostField[k], QStringLiteral("0"));
    s.set(keys::prefs::TypePop, run.get(keys::Main2::fTypePopListIndex));
    s.set(keys::prefs::dollars, dollars);
    return s;
}

Settings withCurrencySign(const Settings& settings, const QString& dollars) {
    Settings s = settings;
    s.set(keys::prefs::dollars, dollars);
    return s;
}

} // namespace merxly::site::category
