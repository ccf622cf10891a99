#include "site/cart/cart_script.h"

#include "base/text_helpers.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money.h"
#include "settings/keys/page.h"
#include "site/escape/escape.h"
#include "site/rules/money_rules.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>
#include <QtGlobal>

using merxly::settings::Settings;

namespace merxly::site::cart {
namespace {

const QString kCr = QStringLiteral("\r");

QString fill(const QString& name, const QMap<QString, QString>& values = {}) {
    return fragment(QStringLiteral("cart/") + name, values);
}

bool dollarShown(const CartScriptSettings& settings) {
    return settings.dollars == u"$";
}

// The number a text begins with, 0 when none: how an option's cost is
// read for the price test.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Script statements read the page's fields either through the local handle
// "f" or through "document.form"; the product page uses the latter only.
enum class FormHandle { Local, Document };

QString quantityStatement(const QString& id, int control, FormHandle handle) {
    const QString prefix = handle == FormHandle::Local ? QStringLiteral("f.Option")
                                                       : QStringLiteral("document.form.Option");
    const QString document = QStringLiteral("document.form.Option");
    if (control < 2)
        return prefix + id + QStringLiteral(".options.selectedIndex = quant[i];continue;}");
    if (control == 2)
        return prefix + id + QStringLiteral(".options.selectedIndex= quant[i]/2;continue;}");
    if (control == 3)
        return prefix + id + QStringLiteral(".options.selectedIndex = quant[i]/5;continue;}");
    if (control == 4)
        return document + id + QStringLiteral(".value  = quant[i];continue;}");
    if (control == 6)
        return document + id + QStringLiteral(".options.selectedIndex = quant[i]-1;continue;}");
    return document + id + QStringLiteral(".options.selectedIndex = quant[i];continue;}");
}

QString restoreLine(const CartScriptSettings& settings, qint32 item, const QString& id,
                    FormHandle handle) {
    QString line =
        QStringLiteral("if (Xname[i] == '") + QString::number(item) + QStringLiteral("')  {");
    if (settings.comments) {
        line += (handle == FormHandle::Local ? QStringLiteral("f.tComments")
                                             : QStringLiteral("document.form.tComments")) +
                id + QStringLiteral(".value = comments[i];");
    }
    return line + quantityStatement(id, settings.quantityControl, handle) + kCr;
}

QString lineTotalLine(const CartScriptSettings& settings, qint32 item, const QString& id,
                      const QString& cost) {
    return QStringLiteral("if (Xname[i] == '") + QString::number(item) +
           QStringLiteral("')  {f.tOption") + id +
           (dollarShown(settings) ? QStringLiteral(".value = \"$\" + round(")
                                  : QStringLiteral(".value = round(")) +
           SetSCQuantity(id, settings.quantityControl) + QStringLiteral("  * ") +
           escape::jsNumber(cost) + QStringLiteral(");continue;}") + kCr;
}

QString updateClause(const CartScriptSettings& settings, qint32 item, const QString& id,
                     FormHandle handle) {
    QString clause =
        QStringLiteral("        if (PageName==") + QString::number(item) + QStringLiteral("){");
    if (settings.singleOptionPulldown) {
        clause += QStringLiteral(" quant[i]=PageQuant ;");
    } else {
        clause += QStringLiteral(" quant[i] = cartQuantity(") +
                  SetSCQuantity(id, settings.quantityControl) + QStringLiteral(");");
        if (settings.comments) {
            clause += handle == FormHandle::Local
                          ? QStringLiteral(" comments[i] = PageComments;")
                          : QStringLiteral(" comments[i] = document.form.tComments") + id +
                                QStringLiteral(".value;");
        }
        clause += QStringLiteral(" f.Option") + id + QStringLiteral(".focus();") +
                  QStringLiteral(" f.tOption") + id + QStringLiteral(".focus();");
    }
    return clause + QStringLiteral(" found=1;break;}") + kCr + QStringLiteral("else ");
}

// The texts a page's option rows give its script.
struct RowTexts {
    QString restore;    // inside initValues()
    QString lineTotals; // the insert of Calculate()
    QString updates;    // the insert of setCookie
};

QString initValues(const CartScriptSettings& settings, const QString& restoreLines) {
    QString text = fill(QStringLiteral("init-values-head.js"),
                        {{QStringLiteral("defaultShipping"), settings.defaultShippingCost},
                         {QStringLiteral("taxRegion"), settings.taxRegion},
                         {QStringLiteral("fieldsPerLine"),
                          settings.comments ? QStringLiteral("6") : QStringLiteral("5")}});
    if (settings.comments)
        text += QStringLiteral("comments[j] = EachCookie[i+5] || 0;") + kCr;
    text += fill(QStringLiteral("init-values-clear.js"),
                 {{QStringLiteral("zeroAmount"),
                   dollarShown(settings) ? QStringLiteral("$0.00") : QStringLiteral("0.00")}});
    return text + restoreLines + u'}' + kCr + QStringLiteral("Calculate();") + kCr + u'}';
}

// The cart's value and its chunked write, the same in setCookie and
// WriteCookie but for how the processing fee is stored.
enum class FeeWrite { Number, Escaped };

QString serialiseAndWrite(const CartScriptSettings& settings, FeeWrite fee) {
    QString text = fill(QStringLiteral("write-header.js"),
                        {{QStringLiteral("defaultShipping"), settings.defaultShippingCost},
                         {QStringLiteral("taxRegion"), settings.taxRegion}});
    if (!settings.processFee) {
        text += QStringLiteral(
                    "    if (escape(X2) == \"\") value += \"0\"; else value += escape(X2);") +
                kCr;
    } else if (fee == FeeWrite::Number) {
        text += QStringLiteral("    value += ") + escape::jsNumber(settings.processFeeAmount) +
                QStringLiteral(";  ") + kCr;
    } else {
        text += QStringLiteral("    value += escape(") +
                escape::jsNumber(settings.processFeeAmount) + QStringLiteral(");  ") + kCr;
    }
    text += fill(QStringLiteral("write-lines.js"));
    if (settings.comments)
        text += QStringLiteral("      lines[k] += escape(comments[k]) + \"^~^\";") + kCr;
    text += fill(QStringLiteral("write-chunks.js"),
                 {{QStringLiteral("cookieName"), settings.cookieName},
                  {QStringLiteral("cookiePath"), settings.cookiePath},
                  {QStringLiteral("chunkLimit"), QString::number(kChunkLimit)},
                  {QStringLiteral("chunkCount"), QString::number(kMaxChunks)}});
    text += fill(QStringLiteral("expire-chunks.js"),
                 {{QStringLiteral("cookieName"), settings.cookieName},
                  {QStringLiteral("cookiePath"), settings.cookiePath}});
    return text + QStringLiteral("    }") + kCr;
}

bool isScriptIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral(R"(^[A-Za-z_$][A-Za-z0-9_$]*$)"));
    return identifier.match(name).hasMatch();
}

} // namespace

CartScriptSettings readCartScriptSettings(const Settings& settings) {
    const rules::MoneyRules money = rules::readMoneyRules(settings);
    CartScriptSettings read;
    read.cookieName = settings.get(keys::shoppingcart::CookieName);
    read.cookiePath = settings.get(keys::shoppingcart::CookiePath);
    read.defaultShippingCost = money.shipping.defaultCost;
    read.taxRegion = money.tax.defaultRegion;
    read.processFee = money.fee.on;
    read.processFeeAmount = money.fee.amount;
    read.comments = settings.get(keys::prefs::Comments);
    read.singleOptionPulldown = settings.get(keys::shoppingcart::SingleOptionPulldown);
    read.dollars = settings.get(keys::prefs::dollars);
    read.shippingPerItem = money.shipping.perItem;
    read.showItemCount = settings.get(keys::ShoppingcartBackend::ShowNumberOfItemsInCart);
    read.quantityControl = settings.get(keys::prefs::PopupMenu1);
    read.payServiceCart =
        settings.get(keys::prefs::BevelPayPal) || settings.get(keys::shoppingcart::bevelGoogle);
    for (int k = 0; k < 30; ++k)
        read.commonOptionCosts.append(settings.get(keys::shoppingcart::fCostField[k]));
    return read;
}

QString SetSCQuantity(const QString& optionId, int quantityControl) {
    const QString field = QStringLiteral("document.form.Option") + optionId;
    if (quantityControl == 4)
        return field + QStringLiteral(".value");
    return field + u'[' + field + QStringLiteral(".selectedIndex].value");
}

QString pulldownCost(const QString& pulldownField, const CartScriptSettings& settings) {
    const QString value = pulldownField + QStringLiteral(".value");
    // The entry's value holds the sign as the browser decoded it from the
    // page, so its length in the script is the sign's own.
    return value + QStringLiteral(".substring(") + value +
           QStringLiteral(".lastIndexOf(' @ ')+3+") + QString::number(settings.dollars.size()) +
           u')';
}

QString JSInitVariables(const CartScriptSettings& settings) {
    QString text;
    // The page variable named like the cookie; a name that is no script
    // identifier would stop the whole script, and no cart function reads it.
    if (isScriptIdentifier(settings.cookieName))
        text += QStringLiteral("var ") + settings.cookieName +
                QStringLiteral(" = document.cookie; ") + kCr;
    text += fill(QStringLiteral("variables-totals.js"),
                 {{QStringLiteral("defaultShipping"), settings.defaultShippingCost},
                  {QStringLiteral("taxRegion"), settings.taxRegion}});
    text += settings.processFee
                ? QStringLiteral("var X2 = ") + escape::jsNumber(settings.processFeeAmount) +
                      QStringLiteral(";  ")
                : QStringLiteral("var X2 =0;");
    return text + kCr + fill(QStringLiteral("variables-lists.js"));
}

QString JSGetAllCookie(const CartScriptSettings& settings) {
    const QMap<QString, QString> cookie{{QStringLiteral("cookieName"), settings.cookieName},
                                        {QStringLiteral("cookiePath"), settings.cookiePath}};
    // Every page that reads the cart can write it, and every write keeps
    // the cart's order key.
    return fill(QStringLiteral("get-all-cookie.js"),
                {{QStringLiteral("cookieName"), settings.cookieName}}) +
           kCr + fill(QStringLiteral("cart-key.js"), cookie);
}

QString JSSetCookie(const CartScriptSettings& settings, const QString& insert, bool singleOK) {
    QString text =
        settings.comments
            ? QStringLiteral(
                  "function setCookie(PageName,PageDesc,PageQuant,PageCost,PageShip,PageComments) "
                  "{  ")
            : QStringLiteral(
                  "function setCookie(PageName,PageDesc,PageQuant,PageCost,PageShip) {  ");
    text += kCr + QStringLiteral("var f = document.form;") + kCr;
    if (settings.singleOptionPulldown && singleOK) {
        text += (dollarShown(settings)
                     ? QStringLiteral("f.tOption00.value = \"$\" + round(PageQuant * PageCost);")
                     : QStringLiteral("f.tOption00.value = round(PageQuant * PageCost);")) +
                kCr;
    }
    text += fill(QStringLiteral("set-cookie-search.js"));
    text += insert + QStringLiteral("{ found=1;break;}}}") + kCr;
    text +=
        QStringLiteral("  if (found == 0){ var n = Xname.length; Xname[n] = PageName; sdesc[n] = "
                       "PageDesc; quant[n] = PageQuant; cost[n] = PageCost; ship[n] = PageShip;");
    if (settings.comments)
        text += QStringLiteral(" comments[n] = PageComments;");
    text += QStringLiteral("}") + kCr + QStringLiteral("  Calculate();") + kCr;
    text +=
        QStringLiteral("var value = \"\";") + kCr + serialiseAndWrite(settings, FeeWrite::Number);
    // A line that made the cart too large is not kept: the page then shows
    // what the cookies hold.
    text +=
        QStringLiteral("  if (!written && found == 0) { Xname.length = n; sdesc.length = n; "
                       "quant.length = n; cost.length = n; ship.length = n; if (comments.length "
                       "> n) comments.length = n; Calculate(); }") +
        kCr;
    return text + u'}' + kCr;
}

QString JSWriteCookie(const CartScriptSettings& settings) {
    return QStringLiteral("   function WriteCookie(){ ") + kCr +
           QStringLiteral("var value = \"\";") + kCr +
           serialiseAndWrite(settings, FeeWrite::Escaped) + QStringLiteral("   }") + kCr;
}

QString JSExpireCart(const CartScriptSettings& settings) {
    return QStringLiteral("function ExpireCart() {") + kCr +
           QStringLiteral("      var expireFrom = 0;") + kCr +
           fill(QStringLiteral("expire-chunks.js"),
                {{QStringLiteral("cookieName"), settings.cookieName},
                 {QStringLiteral("cookiePath"), settings.cookiePath}}) +
           QStringLiteral("      document.cookie = \"") + escape::jsString(settings.cookieName) +
           QStringLiteral("Key=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=") +
           escape::jsString(settings.cookiePath) + QStringLiteral(";\";") + kCr + u'}' + kCr;
}

QString JSCalculate(const CartScriptSettings& settings, const QString& insert, bool countItems) {
    const bool count = settings.showItemCount && countItems;
    QString text = fill(QStringLiteral("calculate-head.js"),
                        {{QStringLiteral("defaultShipping"), settings.defaultShippingCost}});
    if (count)
        text += QStringLiteral("  j += quant[i]*1;") + kCr;
    text += insert + fill(QStringLiteral("calculate-sum.js"));
    if (settings.shippingPerItem)
        text += QStringLiteral("if(ship[i] > 0) {ShipTotal +=  quant[i] * ship[i];}") + kCr;
    text += u'}' + kCr;
    // A page without an order total (a product without cost options) has
    // no such field.
    text += (dollarShown(settings)
                 ? QStringLiteral("if (f && f.total) f.total.value = \"$\" + round(Total);")
                 : QStringLiteral("if (f && f.total) f.total.value =  round(Total);")) +
            kCr;
    if (count)
        text += QStringLiteral("if (f && f.totalincart) f.totalincart.value = j;") + kCr;
    return text + QStringLiteral("return false; ") + kCr + u'}' + kCr;
}

QString JSRound() {
    return fill(QStringLiteral("round.js"));
}

QString JSCouponExpired() {
    return fill(QStringLiteral("coupon-expired.js"));
}

QString JSOpenIn() {
    return QStringLiteral(
               "function OpenIn(NewLocation) {document.location = NewLocation;return false;} ") +
           kCr;
}

QString JSsameasbill(const std::array<bool, 8>& both) {
    static const char* const fields[] = {"Name", "Street",  "City",  "State",
                                         "Zip",  "Country", "Phone", "Fax"};
    QString text = QStringLiteral("function SAB() { f = document.form77;") + kCr;
    for (int k = 0; k < 8; ++k) {
        if (both[k])
            text +=
                QStringLiteral(" f.%1.value = f.B%1.value;").arg(QLatin1String(fields[k])) + kCr;
    }
    return text + QStringLiteral("return true;}") + kCr;
}

QString JSsameasbill(const Settings& settings) {
    std::array<bool, 8> both{};
    for (int k = 1; k <= 8; ++k)
        both[k - 1] = settings.get(keys::prefs::BI[k]) && settings.get(keys::prefs::SI[k]);
    return JSsameasbill(both);
}

QString JScreateRequestObject(bool search) {
    return fill(QStringLiteral("request-object.js")) +
           (search ? QStringLiteral("search(keyValue);") + kCr : QString()) + u'}' + kCr + u'}' +
           kCr;
}

PageCartScript CreateJSCookieMain(const CartScriptSettings& settings,
                                  const QList<CartProduct>& products, OptionNumbering numbering) {
    RowTexts rows;
    qint32 item = numbering.TempStartNumber;
    qint32 product = numbering.CurrentOptionNum;
    if (settings.singleOptionPulldown)
        ++item;
    for (const CartProduct& entry : products) {
        for (qsizetype j = 0; j < entry.rows.size(); ++j) {
            const QString id = QString::number(product) +
                               base::NumToABC(settings.singleOptionPulldown ? 0 : int(j));
            if (!settings.singleOptionPulldown)
                rows.restore += restoreLine(settings, item, id, FormHandle::Local);
            rows.lineTotals += lineTotalLine(settings, item, id, entry.rows.at(j).cost);
            rows.updates += updateClause(settings, item, id, FormHandle::Local);
            ++item;
        }
        ++product;
    }
    const QString twoEnds = kCr + kCr;
    QString text = JSInitVariables(settings) + twoEnds + JSGetAllCookie(settings) + twoEnds;
    text += initValues(settings, rows.restore) + kCr + kCr + kCr;
    text += JSCalculate(settings, rows.lineTotals, false) + twoEnds;
    text += JSSetCookie(settings, rows.updates, false) + twoEnds;
    text += JSRound() + twoEnds + JSOpenIn() + twoEnds;
    return {text, {item, product}};
}

QString CreateJSCookieInd(const CartScriptSettings& settings, const QList<CartProduct>& products,
                          int index, OptionNumbering numbering) {
    if (products.isEmpty() || index < 0 || index >= products.size())
        return {};
    const QString twoEnds = kCr + kCr;
    QString text = QStringLiteral("<script language=\"JavaScript\"  type=\"text/javascript\">") +
                   kCr + QStringLiteral("<!-- ") + kCr;
    if (settings.payServiceCart)
        return text + JSOpenIn() + twoEnds + JSRound() + QStringLiteral("//-->") + kCr +
               QStringLiteral("</script>") + kCr;

    RowTexts rows;
    const QList<OptionRow>& options = products.at(index).rows;
    // The price test looks at the first row alone.
    const bool priced =
        !options.isEmpty() &&
        (options.first().optionNumber > 29 ||
         leadingNumber(settings.commonOptionCosts.value(options.first().optionNumber)) > 0);
    if (priced) {
        // A pull-down's add call numbers its entries from one above the
        // product's first item number, as the order page does; the clauses
        // follow it, so a re-added entry takes its new quantity.
        qint32 item = numbering.TempStartNumber + (settings.singleOptionPulldown ? 1 : 0);
        for (qsizetype j = 0; j < options.size(); ++j) {
            const QString id = QString::number(numbering.CurrentOptionNum) + base::NumToABC(int(j));
            if (!settings.singleOptionPulldown) {
                rows.restore += restoreLine(settings, item, id, FormHandle::Document);
                rows.lineTotals += lineTotalLine(settings, item, id, options.at(j).cost);
            }
            rows.updates += updateClause(settings, item, id, FormHandle::Document);
            ++item;
        }
    }
    text += JSInitVariables(settings) + twoEnds + JSGetAllCookie(settings) + twoEnds;
    text += initValues(settings, rows.restore) + kCr + kCr + kCr;
    text +=
        JSCalculate(settings, rows.lineTotals, true) + JSSetCookie(settings, rows.updates, true);
    text += JSOpenIn() + twoEnds + JSRound();
    return text + QStringLiteral("//-->") + kCr + QStringLiteral("</script>") + kCr;
}

} // namespace merxly::site::cart
