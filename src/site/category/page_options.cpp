/*
 * Decodes the option flags of an order page's products into flat lists of costs, shipping texts
 * and option numbers, and builds the script block that goes with them. The lists run in step,
 * product after product, and tempcount says how many entries belong to each product, so a position
 * is found by adding up the counts before it. CreateJavaScript decodes first, then hands the lists
 * through cartProducts to the cart script, or writes a shorter block when a pay service keeps the
 * cart.
 */
#include "site/category/page_options.h"

#include "settings/keys/application/category.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/product_shipping.h"
#include "site/pages/page_head.h"

#include <algorithm>
#include <optional>

namespace merxly::site::category {
namespace {

constexpr int kCommonOptions = 30;
// The options flags can turn on: the shop's common ones and the product's
// own six. Flags past them name nothing (a damaged project can hold
// thousands); the project keeps them, but they take no row.
constexpr int kDefinedOptions = kCommonOptions + 6;

bool payServiceCart(const settings::Settings& s) {
    return s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle);
}

// Some character of the flags is a digit 1 to 9; flags that sort before
// thirty "0" characters count as none.
bool anyOptionOn(const QString& flags) {
    static const QString zeros(kCommonOptions, u'0');
    // The comparison runs character by character, so an empty text or a shorter run of zeros sorts
    // before the thirty and is turned away here, while "01" sorts after it and goes on to the
    // digit test.
    if (flags < zeros)
        return false;
    // The cut at 36 characters matches the limit in decodeOptions, so a digit further on can't
    // open a page whose lists would then stay empty.
    for (const QChar c : QStringView(flags).left(kDefinedOptions)) {
        if (c >= u'1' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

int productsPerPage(const settings::Settings& s) {
    // toInt gives 0 for an empty or non-numeric text, so those fall back to 30 just as zero and
    // negative numbers do.
    const int chosen = s.get(keys::prefs::spanpop).trimmed().toInt();
    return chosen > 0 ? chosen : 30;
}

int PageOptions::firstPosition(int i) const {
    int position = 0;
    // With counts 2, 0, 3 the products start at 0, 2 and 2. An index past the end gives the total
    // of the counts, a negative one gives 0.
    for (int k = 0; k < i && k < tempcount.size(); ++k)
        position += tempcount.at(k);
    return position;
}

QString individualField(const QString& text, int field) {
    if (field < 1)
        return {};
    const QStringList fields = text.split(QStringLiteral("``"));
    return field <= fields.size() ? fields.at(field - 1) : QString();
}

PageOptions decodeOptions(const settings::Settings& s, const QList<model::Product>& slice) {
    PageOptions options;
    bool any = false;
    for (const model::Product& product : slice)
        any = any || anyOptionOn(product.options);
    // The test covers the whole page: one product with a digit 1 to 9 is enough to have the flags
    // of its neighbours decoded too. The zero counts keep tempcount as long as the slice.
    if (!any) {
        options.tempcount.fill(0, slice.size());
        return options;
    }
    QStringList costs, ships;
    for (int k = 0; k < kCommonOptions; ++k) {
        costs.append(s.get(keys::shoppingcart::fCostField[k]));
        ships.append(s.get(keys::shoppingcart::fshipField[k]));
    }
    for (const model::Product& product : slice) {
        int count = 0;
        // The product's own texts are split once, when one of its own
        // options is on.
        std::optional<QStringList> ownCosts, ownShips;
        // Flags shorter than 36 characters leave the remaining options off.
        const int defined = int(std::min<qsizetype>(product.options.size(), kDefinedOptions));
        for (int k = 0; k < defined; ++k) {
            if (product.options.at(k) == u'0')
                continue;
            if (k < kCommonOptions) {
                options.optionCosts.append(costs.at(k));
                options.tempShip.append(ships.at(k));
            } else {
                if (!ownCosts) {
                    ownCosts = product.individualCostText.split(QStringLiteral("``"));
                    ownShips = product.individualShipText.split(QStringLiteral("``"));
                }
                // value() gives an empty text when the product has fewer fields than flags, so the
                // three lists keep the same length. Option 30 reads field 0 here, which
                // individualField counts as field 1.
                options.optionCosts.append(ownCosts->value(k - kCommonOptions));
                options.tempShip.append(ownShips->value(k - kCommonOptions));
            }
            options.optionNumbers.append(k);
            ++count;
        }
        // A product without options adds its 0 as well, since tempcount is read by the product's
        // index on the page.
        options.tempcount.append(count);
    }
    return options;
}

QList<cart::CartProduct> cartProducts(const PageOptions& options) {
    QList<cart::CartProduct> products;
    // The position runs on across products, and a product with count 0 still gets an empty entry
    // so that indexes match the page.
    int position = 0;
    for (const int count : options.tempcount) {
        cart::CartProduct product;
        for (int j = 0; j < count; ++j, ++position)
            product.rows.append(
                {options.optionCosts.value(position), options.optionNumbers.value(position)});
        products.append(product);
    }
    return products;
}

PageScript CreateJavaScript(const settings::Settings& s, const QList<model::Product>& slice,
                            cart::OptionNumbering numbering) {
    PageScript script;
    script.options = decodeOptions(s, slice);
    const bool anyOn = !script.options.optionNumbers.isEmpty();
    // Without an option on the page the full cart script is written even when a pay service is
    // set.
    if (anyOn && payServiceCart(s)) {
        // The pay service keeps the cart, but the page's own buttons (Home)
        // still go where they lead through OpenIn.
        script.JStext =
            QStringLiteral("<script language=\"JavaScript\" type=\"text/javascript\">") + kCr +
            QStringLiteral("<!-- ") + kCr + cart::JSOpenIn() + QStringLiteral("//-->") + kCr +
            QStringLiteral("</script>") + kCr;
        return script;
    }
    const cart::PageCartScript main = cart::CreateJSCookieMain(
        cart::readCartScriptSettings(s), cartProducts(script.options), numbering);
    script.JStext = QStringLiteral("<script language=\"JavaScript\" type=\"text/javascript\">") +
                    kCr + QStringLiteral("<!-- ") + kCr + main.text + kCr + kCr + kCr + kCr +
                    QStringLiteral("//-->") + kCr + QStringLiteral("</script>") + kCr +
                    pages::noScriptNotice();
    return script;
}

} // namespace merxly::site::category
