#include "site/category/page_options.h"

#include "site/pages/page_head.h"

namespace merxly::site::category {
namespace {

constexpr int kCommonOptions = 30;

bool payServiceCart(const settings::Settings& s) {
    return s.get(keys::prefs::BevelPayPal) || s.get(keys::shoppingcart::bevelGoogle);
}

// Some character of the flags is a digit 1 to 9; flags that sort before
// thirty "0" characters count as none.
bool anyOptionOn(const QString& flags) {
    static const QString zeros(kCommonOptions, u'0');
    if (flags < zeros)
        return false;
    for (const QChar c : flags) {
        if (c >= u'1' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

int productsPerPage(const settings::Settings& s) {
    const int chosen = s.get(keys::prefs::spanpop).trimmed().toInt();
    return chosen > 0 ? chosen : 30;
}

int PageOptions::firstPosition(int i) const {
    int position = 0;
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
        for (int k = 0; k < product.options.size(); ++k) {
            if (product.options.at(k) == u'0')
                continue;
            if (k < kCommonOptions) {
                options.optionCosts.append(costs.at(k));
                options.tempShip.append(ships.at(k));
            } else {
                options.optionCosts.append(individualField(product.individualCostText, k - 29));
                options.tempShip.append(individualField(product.individualShipText, k - 29));
            }
            options.optionNumbers.append(k);
            ++count;
        }
        options.tempcount.append(count);
    }
    return options;
}

QList<cart::CartProduct> cartProducts(const PageOptions& options) {
    QList<cart::CartProduct> products;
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
