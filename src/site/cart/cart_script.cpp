#include "site/cart/cart_script.h"

#include "base/text_helpers.h"
#include "settings/keys/checkout/address_blocks.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>
#include <QtGlobal>

using merxly::settings::Settings;

namespace merxly::site::cart {
namespace {

bool dollarShown(const CartScriptSettings& settings) {
    return settings.dollars == u"$";
}

// A template of the cart scripts whose every line ends with the script's
// CR.
QString script(const QString& name, const Fill& values = {}) {
    return site::fill(name, values).text();
}

Fragment piece(bool shown, const QString& name, const Fill& values = {}) {
    return shown ? site::fill(name, values) : Fragment();
}

// What goes before an amount the cart shows: the sign, when it is "$".
Fragment dollarSign(const CartScriptSettings& settings) {
    return piece(dollarShown(settings), QStringLiteral("cart/dollar-sign.js"));
}

// The number a text begins with, 0 when none: how an option's cost is
// read for the price test.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// How many fields a line of the cart cookie holds.
QString fieldsPerLine(const CartScriptSettings& settings) {
    return settings.comments ? QStringLiteral("6") : QStringLiteral("5");
}

// Script statements read the page's fields either through the local handle
// "f" or through "document.form"; the product page uses the latter only.
enum class FormHandle { Local, Document };

Fragment formHandle(FormHandle handle) {
    return site::fill(handle == FormHandle::Local ? QStringLiteral("cart/form-local.js")
                                                  : QStringLiteral("cart/form-document.js"));
}

// The statement that sets the row's quantity control from the cart: a
// typed quantity as it stands, a list's entry by its value (every list
// counts its entries its own way); only the first four are read through
// the page's handle.
Fragment quantityStatement(const QString& id, int control, FormHandle handle) {
    Fill values{.texts = {{QStringLiteral("id"), id}}};
    if (control == 4)
        return site::fill(QStringLiteral("cart/restore-quantity-typed.js"), values);
    values.fragments.insert(QStringLiteral("form"),
                            formHandle(control < 4 ? handle : FormHandle::Document));
    return site::fill(QStringLiteral("cart/restore-quantity.js"), values);
}

Fragment quantityRead(const QString& id, int control) {
    // The field's name is made by the caller, never typed.
    return site::fill(control == 4 ? QStringLiteral("cart/quantity-typed.js")
                                   : QStringLiteral("cart/quantity-chosen.js"),
                      {.fragments = {{QStringLiteral("id"), Fragment::generated(id)}}});
}

QString restoreLine(const CartScriptSettings& settings, qint32 item, const QString& id,
                    FormHandle handle) {
    return script(
        QStringLiteral("cart/restore-line.js"),
        {.texts = {{QStringLiteral("item"), QString::number(item)}},
         .fragments = {{QStringLiteral("comments"),
                        piece(settings.comments, QStringLiteral("cart/restore-comments.js"),
                              {.texts = {{QStringLiteral("id"), id}},
                               .fragments = {{QStringLiteral("form"), formHandle(handle)}}})},
                       {QStringLiteral("quantity"),
                        quantityStatement(id, settings.quantityControl, handle)}}});
}

QString lineTotalLine(const CartScriptSettings& settings, qint32 item, const QString& id,
                      const QString& cost) {
    return script(
        QStringLiteral("cart/line-total.js"),
        {.texts = {{QStringLiteral("item"), QString::number(item)},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("cost"), cost}},
         .fragments = {{QStringLiteral("sign"), dollarSign(settings)},
                       {QStringLiteral("quantity"), quantityRead(id, settings.quantityControl)}}});
}

QString updateClause(const CartScriptSettings& settings, qint32 item, const QString& id,
                     FormHandle handle) {
    const Fragment comments = !settings.comments ? Fragment()
                              : handle == FormHandle::Local
                                  ? site::fill(QStringLiteral("cart/update-comments-posted.js"))
                                  : site::fill(QStringLiteral("cart/update-comments-field.js"),
                                               {.texts = {{QStringLiteral("id"), id}}});
    const Fragment update =
        settings.singleOptionPulldown
            ? site::fill(QStringLiteral("cart/update-pulldown.js"))
            : site::fill(QStringLiteral("cart/update-row.js"),
                         {.texts = {{QStringLiteral("id"), id}},
                          .fragments = {{QStringLiteral("quantity"),
                                         quantityRead(id, settings.quantityControl)},
                                        {QStringLiteral("comments"), comments}}});
    return script(QStringLiteral("cart/update-clause.js"),
                  {.texts = {{QStringLiteral("item"), QString::number(item)}},
                   .fragments = {{QStringLiteral("update"), update}}});
}

// The texts a page's option rows give its script.
struct RowTexts {
    QString restore;    // inside initValues()
    QString lineTotals; // the insert of Calculate()
    QString updates;    // the insert of setCookie
};

QString initValues(const CartScriptSettings& settings, const QString& restoreLines) {
    return script(
        QStringLiteral("cart/init-values.js"),
        {.texts = {{QStringLiteral("defaultShipping"), settings.defaultShippingCost},
                   {QStringLiteral("taxRegion"), settings.taxRegion},
                   {QStringLiteral("fieldsPerLine"), fieldsPerLine(settings)},
                   {QStringLiteral("zeroAmount"),
                    dollarShown(settings) ? QStringLiteral("$0.00") : QStringLiteral("0.00")}},
         .fragments = {{QStringLiteral("comments"),
                        piece(settings.comments, QStringLiteral("cart/init-comments.js"))},
                       {QStringLiteral("restore"), Fragment::generated(restoreLines)}}});
}

// The cart's value and its chunked write, the same in setCookie and
// WriteCookie but for how the processing fee is stored.
enum class FeeWrite { Number, Escaped };

Fragment serialiseAndWrite(const CartScriptSettings& settings, FeeWrite fee) {
    const QMap<QString, QString> cookie{{QStringLiteral("cookieName"), settings.cookieName},
                                        {QStringLiteral("cookiePath"), settings.cookiePath}};
    const Fill amount{.texts = {{QStringLiteral("fee"), settings.processFeeAmount}}};
    const Fragment feeWrite =
        !settings.processFee      ? site::fill(QStringLiteral("cart/write-fee-kept.js"))
        : fee == FeeWrite::Number ? site::fill(QStringLiteral("cart/write-fee.js"), amount)
                                  : site::fill(QStringLiteral("cart/write-fee-escaped.js"), amount);
    return site::fill(
        QStringLiteral("cart/cart-write.js"),
        {.texts = {{QStringLiteral("defaultShipping"), settings.defaultShippingCost},
                   {QStringLiteral("taxRegion"), settings.taxRegion},
                   {QStringLiteral("cookieName"), settings.cookieName},
                   {QStringLiteral("cookiePath"), settings.cookiePath},
                   {QStringLiteral("chunkLimit"), QString::number(kChunkLimit)},
                   {QStringLiteral("chunkCount"), QString::number(kMaxChunks)}},
         .flags = {{QStringLiteral("comments"), settings.comments}},
         .fragments = {{QStringLiteral("fee"), feeWrite},
                       {QStringLiteral("comments"),
                        piece(settings.comments, QStringLiteral("cart/write-comments.js"))},
                       {QStringLiteral("expire"),
                        site::fill(QStringLiteral("cart/expire-chunks.js"), {.texts = cookie})}}});
}

bool isScriptIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral(R"(^[A-Za-z_$][A-Za-z0-9_$]*$)"));
    return identifier.match(name).hasMatch();
}

} // namespace

QString SetSCQuantity(const QString& optionId, int quantityControl) {
    return quantityRead(optionId, quantityControl).text();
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
    // The page variable named like the cookie; a name that is no script
    // identifier would stop the whole script, and no cart function reads it.
    const Fragment fee =
        settings.processFee
            ? site::fill(QStringLiteral("cart/fee-variable.js"),
                         {.texts = {{QStringLiteral("fee"), settings.processFeeAmount}}})
            : site::fill(QStringLiteral("cart/fee-none.js"));
    return script(
        QStringLiteral("cart/variables.js"),
        {.texts = {{QStringLiteral("defaultShipping"), settings.defaultShippingCost},
                   {QStringLiteral("taxRegion"), settings.taxRegion}},
         .fragments = {{QStringLiteral("cookieVariable"),
                        piece(isScriptIdentifier(settings.cookieName),
                              QStringLiteral("cart/cookie-variable.js"),
                              {.texts = {{QStringLiteral("name"), settings.cookieName}}})},
                       {QStringLiteral("fee"), fee}}});
}

QString JSGetAllCookie(const CartScriptSettings& settings) {
    // Every page that reads the cart can write it, and every write keeps
    // the cart's order key.
    return script(QStringLiteral("cart/cart-cookie.js"),
                  {.texts = {{QStringLiteral("cookieName"), settings.cookieName},
                             {QStringLiteral("cookiePath"), settings.cookiePath},
                             {QStringLiteral("fieldsPerLine"), fieldsPerLine(settings)}}});
}

QString JSSetCookie(const CartScriptSettings& settings, const QString& insert, bool singleOK) {
    // A line that made the cart too large is not kept: the page then shows
    // what the cookies hold.
    return script(
        QStringLiteral("cart/set-cookie.js"),
        {.fragments = {{QStringLiteral("commentsParameter"),
                        piece(settings.comments, QStringLiteral("cart/comments-parameter.js"))},
                       {QStringLiteral("pulldownTotal"),
                        piece(settings.singleOptionPulldown && singleOK,
                              QStringLiteral("cart/pulldown-total.js"),
                              {.fragments = {{QStringLiteral("sign"), dollarSign(settings)}}})},
                       {QStringLiteral("updates"), Fragment::generated(insert)},
                       {QStringLiteral("commentsLine"),
                        piece(settings.comments, QStringLiteral("cart/comments-line.js"))},
                       {QStringLiteral("write"), serialiseAndWrite(settings, FeeWrite::Number)}}});
}

QString JSWriteCookie(const CartScriptSettings& settings) {
    return script(
        QStringLiteral("cart/write-cookie.js"),
        {.fragments = {{QStringLiteral("write"), serialiseAndWrite(settings, FeeWrite::Escaped)}}});
}

QString JSExpireCart(const CartScriptSettings& settings) {
    const QMap<QString, QString> cookie{{QStringLiteral("cookieName"), settings.cookieName},
                                        {QStringLiteral("cookiePath"), settings.cookiePath}};
    return script(
        QStringLiteral("cart/expire-cart.js"),
        {.texts = cookie,
         .fragments = {{QStringLiteral("expire"),
                        site::fill(QStringLiteral("cart/expire-chunks.js"), {.texts = cookie})}}});
}

QString JSCalculate(const CartScriptSettings& settings, const QString& insert, bool countItems) {
    const bool count = settings.showItemCount && countItems;
    // A page without an order total (a product without cost options) has
    // no such field.
    return script(
        QStringLiteral("cart/calculate.js"),
        {.texts = {{QStringLiteral("defaultShipping"), settings.defaultShippingCost}},
         .fragments = {
             {QStringLiteral("count"), piece(count, QStringLiteral("cart/count-items.js"))},
             {QStringLiteral("lineTotals"), Fragment::generated(insert)},
             {QStringLiteral("perItem"),
              piece(settings.shippingPerItem, QStringLiteral("cart/ship-per-item.js"))},
             {QStringLiteral("total"),
              site::fill(dollarShown(settings) ? QStringLiteral("cart/total-dollar.js")
                                               : QStringLiteral("cart/total.js"))},
             {QStringLiteral("countShown"), piece(count, QStringLiteral("cart/count-shown.js"))}}});
}

QString JSRound() {
    return script(QStringLiteral("cart/round.js"));
}

QString JSCouponExpired() {
    return script(QStringLiteral("cart/coupon-expired.js"));
}

QString JSOpenIn() {
    return script(QStringLiteral("cart/open-in.js"));
}

QString JSsameasbill(const std::array<bool, 8>& both) {
    static const char* const fields[] = {"Name", "Street",  "City",  "State",
                                         "Zip",  "Country", "Phone", "Fax"};
    Fragment copies;
    for (int k = 0; k < 8; ++k) {
        if (both[k])
            copies +=
                site::fill(QStringLiteral("cart/same-as-bill-field.js"),
                           {.texts = {{QStringLiteral("field"), QString::fromLatin1(fields[k])}}});
    }
    return script(QStringLiteral("cart/same-as-bill.js"),
                  {.fragments = {{QStringLiteral("fields"), copies}}});
}

QString JSsameasbill(const Settings& settings) {
    std::array<bool, 8> both{};
    for (int k = 1; k <= 8; ++k)
        both[k - 1] = settings.get(keys::prefs::BI[k]) && settings.get(keys::prefs::SI[k]);
    return JSsameasbill(both);
}

QString JScreateRequestObject(bool search) {
    return script(QStringLiteral("cart/request-object.js"),
                  {.fragments = {{QStringLiteral("search"),
                                  piece(search, QStringLiteral("cart/search-keywords.js"))}}});
}

namespace {

// The cart's functions over the rows of a page, as the order page's and the
// product page's scripts both hold them.
QMap<QString, Fragment> cartFunctions(const CartScriptSettings& settings, const RowTexts& rows,
                                      bool productPage) {
    return {{QStringLiteral("variables"), Fragment::generated(JSInitVariables(settings))},
            {QStringLiteral("reader"), Fragment::generated(JSGetAllCookie(settings))},
            {QStringLiteral("initValues"), Fragment::generated(initValues(settings, rows.restore))},
            {QStringLiteral("calculate"),
             Fragment::generated(JSCalculate(settings, rows.lineTotals, productPage))},
            {QStringLiteral("setCookie"),
             Fragment::generated(JSSetCookie(settings, rows.updates, productPage))}};
}

} // namespace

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
    QMap<QString, Fragment> functions = cartFunctions(settings, rows, false);
    functions.insert(QStringLiteral("round"), Fragment::generated(JSRound()));
    functions.insert(QStringLiteral("openIn"), Fragment::generated(JSOpenIn()));
    const QString text =
        script(QStringLiteral("cart/order-page-cart.js"), {.fragments = functions});
    return {text, {item, product}};
}

QString CreateJSCookieInd(const CartScriptSettings& settings, const QList<CartProduct>& products,
                          int index, OptionNumbering numbering) {
    if (products.isEmpty() || index < 0 || index >= products.size())
        return {};
    const auto page = [](const Fragment& cart) {
        return script(QStringLiteral("cart/product-script.html"),
                      {.fragments = {{QStringLiteral("cart"), cart},
                                     {QStringLiteral("openIn"), Fragment::generated(JSOpenIn())},
                                     {QStringLiteral("round"), Fragment::generated(JSRound())}}});
    };
    if (settings.payServiceCart)
        return page({});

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
    return page(site::fill(QStringLiteral("cart/product-cart.js"),
                           {.fragments = cartFunctions(settings, rows, true)}));
}

} // namespace merxly::site::cart
