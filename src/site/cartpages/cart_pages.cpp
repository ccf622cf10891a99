#include "site/cartpages/cart_pages.h"

#include "site/escape/escape.h"
#include "site/pages/page_head.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/card_numbers.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>

using merxly::settings::Settings;

namespace merxly::site::cartpages {
namespace {

const QString kCr = QStringLiteral("\r");

using Texts = QMap<QString, QString>;
using Fragments = QMap<QString, Fragment>;
using Flags = QMap<QString, bool>;

// A template of the cart pages; its slots may name the page's settings.
Fragment cartFill(const CartPageSettings& s, const QString& name, const Texts& texts = {},
                  const Fragments& fragments = {}, const Flags& flags = {}) {
    return fill(name,
                {.texts = texts, .flags = flags, .fragments = fragments, .settings = &s.named});
}

// A template the browser alone reads, kept with the LF line ends it has
// always been written with.
Fragment cartFillLf(const CartPageSettings& s, const QString& name, const Texts& texts = {}) {
    return Fragment::generated(fragmentWithLf(name, texts, &s.named));
}

bool isScriptIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral(R"(^[A-Za-z_$][A-Za-z0-9_$]*$)"));
    return identifier.match(name).hasMatch();
}

// The lowest order total that shows the checkout buttons (not included), as
// the merchant typed it.
QString minimumTyped(const CartPageSettings& s) {
    return s.minOrder ? s.minOrderLimit : QStringLiteral("0");
}

bool shippingMode(const CartPageSettings& s) {
    return s.shipping.mode() != ShippingMode::None;
}

// Collects what the buttons need while their texts are pasted.
struct ButtonSink {
    CartPage& page;
    Fragment take(const buttons::Button& button) {
        if (button.image)
            page.images.append(*button.image);
        page.messages.append(button.messages);
        return Fragment::generated(button.text);
    }
};

// A cart line's item number reaches the buttons' script arguments only
// through the helper that keeps it from ending them.
Fragment guardItem(const Fragment& button) {
    return Fragment::generated(
        QString(button.text())
            .replace(QStringLiteral("Xname[i]"), QStringLiteral("cartArg(Xname[i])")));
}

// The page's own functions in the head script: the cart's line changes,
// the shipping rules and the tax region's choice.
Fragments pageFunctions(const CartPageSettings& s, bool shippingStep) {
    const QString pickUp =
        s.shipping.offered[ZeroShip] ? QStringLiteral("999") : QStringLiteral("0");
    // After a quantity change the choice starts again from the default paid
    // method of the new tier; pick-up only when no paid method applies.
    const Fragment reprice = shippingMode(s)
                                 ? cartFill(s, QStringLiteral("cartpages/reprice-by-rules.js"),
                                            {{QStringLiteral("pickUp"), pickUp}})
                                 : cartFill(s, QStringLiteral("cartpages/reprice-fixed.js"),
                                            {{QStringLiteral("pickUp"), pickUp}});
    // The forms that post call VerifySubmit(). The cart view page leads on
    // through its checkout button only; the shipping-options page lets a
    // submit through where its checkout buttons show.
    const Fragment verify = shippingStep
                                ? cartFill(s, QStringLiteral("cartpages/verify-minimum.js"),
                                           {{QStringLiteral("minimum"), minimumTyped(s)}})
                                : cartFill(s, QStringLiteral("cartpages/verify-submit.js"));
    return {{QStringLiteral("reprice"), reprice},
            {QStringLiteral("shipping"),
             shippingMode(s) ? generated(JSShipping(s.shipping) + kCr + kCr) : Fragment()},
            {QStringLiteral("stateCookie"),
             s.shipping.salesExempt.isEmpty()
                 ? Fragment()
                 : cartFill(s, QStringLiteral("cartpages/state-cookie.js"))},
            {QStringLiteral("verifySubmit"), verify}};
}

Fragment taxCondition(const CartPageSettings& s) {
    if (s.shipping.salesExempt.trimmed().isEmpty())
        return cartFill(s, QStringLiteral("cartpages/tax-anywhere.js"));
    const QStringList regions = taxedRegions(s.salesExemptList);
    // Regions set up but none taxed: no tax row, and no tax.
    if (regions.isEmpty())
        return cartFill(s, QStringLiteral("cartpages/tax-nowhere.js"));
    Fragment tests;
    for (const QString& region : regions) {
        if (!tests.isEmpty())
            tests += generated(QStringLiteral(" ||"));
        tests += cartFill(s, QStringLiteral("cartpages/tax-region-test.js"),
                          {{QStringLiteral("region"), region}});
    }
    return cartFill(s, QStringLiteral("cartpages/tax-regions.js"), {},
                    {{QStringLiteral("tests"), tests}});
}

// The texts of a summary row: the columns before it, its caption and the
// currency sign beside the amount.
Texts summaryTexts(const CartPageSettings& s, const QString& caption) {
    return {{QStringLiteral("span"), QString::number(columnCount(s))},
            {QStringLiteral("caption"), escape::markup(caption)},
            {QStringLiteral("dollars"), escape::html(s.cart.dollars)}};
}

// What GetFromCart() writes for each line of the cart.
Fragments lineParts(const CartPageSettings& s, const buttons::ButtonSettings& b, ButtonSink& sink) {
    const bool perItem = s.shipping.perItem;
    const Texts sign{{QStringLiteral("sign"), escape::markup(s.cart.dollars)}};
    Fragment posted;
    if (s.finalCheckoutPost) {
        posted = cartFill(s, QStringLiteral("cartpages/line-posted-fields.js"));
        if (s.comments)
            posted += cartFill(s, QStringLiteral("cartpages/line-posted-comment.js"));
    }
    return {
        // Written without Google Checkout too: the form's text is only
        // written out with it.
        {QStringLiteral("googleForm"),
         cartFillLf(s, QStringLiteral("cartpages/google-form-action.js"),
                    {{QStringLiteral("googleId"), escape::attribute(s.googleId)}})},
        {QStringLiteral("description"),
         s.productId ? cartFill(s, QStringLiteral("cartpages/line-with-id.js"))
                     : cartFill(s, QStringLiteral("cartpages/line-without-id.js"))},
        {QStringLiteral("postedFields"), posted},
        {QStringLiteral("shipCell"),
         perItem ? cartFill(s, QStringLiteral("cartpages/line-ship-cost.js"), sign) : Fragment()},
        {QStringLiteral("change"), guardItem(sink.take(buttons::ButtonChangeCreate(b)))},
        {QStringLiteral("googleItems"),
         s.google ? cartFillLf(s, QStringLiteral("cartpages/line-google-items.js")) : Fragment()},
        {QStringLiteral("comment"),
         s.comments ? cartFill(s, QStringLiteral("cartpages/line-comment.js")) : Fragment()},
        {QStringLiteral("delete"), guardItem(sink.take(buttons::ButtonDeleteCreate(b)))},
    };
}

// What GetFromCart() writes under the lines: discounts, tax, fee, shipping
// and the total.
Fragments summaryParts(const CartPageSettings& s, const buttons::ButtonSettings& b,
                       const QString& discounts, ButtonSink& sink) {
    Fragment tax;
    if (s.salesTax) {
        Texts texts = summaryTexts(s, s.salesTitle);
        texts.insert(QStringLiteral("rate"), s.salesRate);
        tax = cartFill(s, QStringLiteral("cartpages/sales-tax.js"), texts,
                       {{QStringLiteral("condition"), taxCondition(s)}});
    }
    return {
        {QStringLiteral("discounts"),
         s.discount || s.couponsEnabled ? generated(discounts) : Fragment()},
        {QStringLiteral("tax"), tax},
        {QStringLiteral("fee"),
         s.cart.processFee
             ? cartFill(s, QStringLiteral("cartpages/fee-row.js"), summaryTexts(s, s.feeText))
             : Fragment()},
        {QStringLiteral("setShip"),
         shippingMode(s) ? cartFill(s, QStringLiteral("cartpages/set-ship2.js")) : Fragment()},
        // Nothing to pay for shipping is pick-up only when no paid method
        // was chosen: a paid method may cost 0 in a tier.
        {QStringLiteral("pickUp"), s.shipping.offered[ZeroShip]
                                       ? cartFill(s, QStringLiteral("cartpages/pick-up-total.js"))
                                       : Fragment()},
        {QStringLiteral("emptyCart"), sink.take(buttons::ButtonEmptyCartCreate(b, 0))},
        {QStringLiteral("postedTotals"),
         s.finalCheckoutPost ? cartFill(s, QStringLiteral("cartpages/posted-totals.js"))
                             : Fragment()},
        {QStringLiteral("googleButton"),
         s.google ? cartFillLf(s, QStringLiteral("cartpages/google-form-button.js"),
                               {{QStringLiteral("googleId"), escape::attribute(s.googleId)}})
                  : Fragment()},
    };
}

// GetFromCart(): the script that writes the cart's lines and summary rows
// into the page (and, with Google Checkout, the form of its items).
Fragment getFromCart(const CartPageSettings& s, const buttons::ButtonSettings& b,
                     const QString& discounts, ButtonSink& sink) {
    const int n = columnCount(s);
    Fragments parts = lineParts(s, b, sink);
    parts.insert(summaryParts(s, b, discounts, sink));
    return cartFill(s, QStringLiteral("cartpages/get-from-cart.js"),
                    {{QStringLiteral("sign"), escape::markup(s.cart.dollars)},
                     {QStringLiteral("width"), QString::number(n + 2)},
                     {QStringLiteral("span"), QString::number(n)},
                     {QStringLiteral("shipCaption"), escape::markup(s.shipTotalText)},
                     {QStringLiteral("totalSpan"), QString::number(n - 1)},
                     {QStringLiteral("totalCaption"), escape::markup(s.totalText)},
                     {QStringLiteral("dollars"), escape::html(s.cart.dollars)},
                     {QStringLiteral("colour"), escape::attribute(s.totalColour)}},
                    parts,
                    {{QStringLiteral("perItem"), s.shipping.perItem},
                     // An expired coupon the discounts left out leaves the
                     // stored cart too.
                     {QStringLiteral("couponDropped"), s.couponsEnabled && !discounts.isEmpty()},
                     {QStringLiteral("noSalesTax"), !s.salesTax},
                     {QStringLiteral("totalColour"), s.totalBackground}});
}

// The head script of a cart page: the cart's shared functions, the page's
// own and GetFromCart().
Fragment headScript(bool shippingStep, const CartPageSettings& s, const buttons::ButtonSettings& b,
                    const QString& discounts, ButtonSink& sink) {
    Fragments parts = pageFunctions(s, shippingStep);
    parts.insert(
        {{QStringLiteral("variables"), generated(cart::JSInitVariables(s.cart))},
         {QStringLiteral("coupon"),
          s.couponsEnabled ? generated(cart::JSCouponExpired() +
                                       JS_coupon(s.cart.dollars, s.couponScript, s.cart.cookieName))
                           : Fragment()},
         {QStringLiteral("getAllCookie"), generated(cart::JSGetAllCookie(s.cart))},
         {QStringLiteral("writeCookie"), generated(cart::JSWriteCookie(s.cart))},
         {QStringLiteral("expireCart"), generated(cart::JSExpireCart(s.cart))},
         {QStringLiteral("openIn"), generated(cart::JSOpenIn())},
         {QStringLiteral("round"), generated(cart::JSRound())},
         {QStringLiteral("shopperText"), generated(pages::shopperTextScript(s.thumbnailBase))},
         {QStringLiteral("readCart"), generated(JSReadCart(s.cart))},
         {QStringLiteral("getFromCart"), getFromCart(s, b, discounts, sink)}});
    // Emptying expires the cart cookie and every chunk under the cart's one
    // path; a cookie name the script can name is read again.
    return cartFill(s, QStringLiteral("cartpages/cart-page-script.html"),
                    {{QStringLiteral("cookieName"), s.cart.cookieName}}, parts,
                    {{QStringLiteral("refreshCookie"), isScriptIdentifier(s.cart.cookieName)}});
}

Fragment checkoutScript(const CartPageSettings& s, const buttons::ButtonSettings& b,
                        const QString& suffix, ButtonSink& sink) {
    const Fragment button =
        s.finalCheckoutPost
            ? sink.take(buttons::ButtonCheckout1CreatePOST(
                  b, s.finalCheckout ? s.finalUrl : QStringLiteral("checkout1.php")))
            : sink.take(buttons::ButtonCheckout1Create(
                  b, s.finalCheckout ? s.finalUrl : QStringLiteral("checkout1") + suffix));
    return cartFill(
        s, QStringLiteral("cartpages/checkout-script.html"),
        {{QStringLiteral("minimum"), minimumTyped(s)}},
        {{QStringLiteral("payPal"),
          s.payPalPro ? cartFillLf(s, QStringLiteral("cartpages/paypal-pro-checkout.js"))
                      : Fragment()},
         {QStringLiteral("button"), button}});
}

// The shipping-options page's rows: the shipping table and select, the
// tax region's select and the script that selects the stored method.
Fragment shippingRows(const CartPageSettings& s, const QString& width) {
    const auto wideCell = [&s, &width](const Fragment& content) {
        return cartFill(s, QStringLiteral("cartpages/wide-cell.html"),
                        {{QStringLiteral("width"), width}}, {{QStringLiteral("content"), content}});
    };
    Fragment rows = wideCell(generated(CreateShipOptions(s.shipping)));
    // The merchant's own markup, as the shipping window takes it.
    if (!s.shipping.salesExempt.trimmed().isEmpty())
        rows += wideCell(generated(s.shipping.salesExempt));
    if (shippingMode(s))
        rows += cartFill(s, QStringLiteral("cartpages/set-ship.html"));
    return rows;
}

// The cart's buttons under the table: home, the album and the index, and
// the count of items in the cart.
Fragment pageButtons(const CartPageSettings& s, const buttons::ButtonSettings& b,
                     ButtonSink& sink) {
    Fragment text = sink.take(buttons::ButtonEventHomeCreate(b, 0));
    if (s.pageTypes == 0 || s.pageTypes == 2)
        text += sink.take(buttons::ButtonViewAlbumCreate(b, 0, true));
    if (s.pageTypes == 0 || s.pageTypes == 1)
        text += sink.take(buttons::ButtonViewIndexCreate(b, 0, true, QString()));
    return text;
}

// Where the form that holds the cart's table posts or sends the shopper.
QString formAction(const CartPageSettings& s, const QString& suffix) {
    if (s.finalCheckoutPost)
        return s.finalCheckout ? s.finalUrl : QStringLiteral("checkout1.php");
    return s.searchBox ? QStringLiteral("search") + suffix : QString();
}

// The page's body: the form the page posts or sends on around the cart's
// lines, the shipping choice on the shipping-options page, the coupon field
// and the buttons (and, with Google Checkout, the form of its items).
Fragment pageBody(bool shippingStep, const CartPageSettings& s, const pages::PageFrame& frame,
                  const buttons::ButtonSettings& b, const CartPageInputs& inputs,
                  ButtonSink& sink) {
    const int n = columnCount(s);
    const QString width = QString::number(n + 2);
    const Fragment colour = s.tableBackground && !s.tableColour.trimmed().isEmpty()
                                ? cartFill(s, QStringLiteral("category/table-colour.html"),
                                           {{QStringLiteral("colour"), s.tableColour}})
                                : Fragment();
    // The coupon field in a row of its own, above the buttons' row.
    const Fragment coupon =
        s.couponsEnabled
            ? cartFill(s, QStringLiteral("cartpages/coupon-row.html"),
                       {{QStringLiteral("width"), width}},
                       {{QStringLiteral("field"),
                         cartFillLf(s, QStringLiteral("cartpages/coupon-field.html"))}})
            : Fragment();
    const Fragment itemCount =
        s.showItemCount ? cartFillLf(s, QStringLiteral("cartpages/item-count.html"),
                                     {{QStringLiteral("count"), escape::markup(s.itemCountText)}})
                        : Fragment();
    const Fragment links = pageButtons(s, b, sink);
    const Fragment checkout = shippingStep
                                  ? checkoutScript(s, b, frame.suffix, sink)
                                  : sink.take(buttons::ButtonCheckoutCreate(b, 0, QString()));
    const bool payPalPro = !s.finalCheckoutPost && s.payPalPro;
    return cartFill(
        s, QStringLiteral("cartpages/cart-page.html"),
        {{QStringLiteral("action"), formAction(s, frame.suffix)},
         {QStringLiteral("width"), width},
         {QStringLiteral("buttonsWidth"), QString::number(n - 1)}},
        {{QStringLiteral("payment"),
          payPalPro ? cartFillLf(s, QStringLiteral("cartpages/paypal-pro-payment.html"))
                    : Fragment()},
         {QStringLiteral("colour"), colour},
         {QStringLiteral("topics"), generated(inputs.topicsLine)},
         {QStringLiteral("noScript"), generated(pages::noScriptNotice())},
         {QStringLiteral("shipping"), shippingStep ? shippingRows(s, width) : Fragment()},
         {QStringLiteral("coupon"), coupon},
         {QStringLiteral("buttons"), links},
         {QStringLiteral("itemCount"), itemCount},
         {QStringLiteral("checkout"), checkout},
         {QStringLiteral("googleWrite"),
          s.google ? cartFillLf(s, QStringLiteral("cartpages/google-write.html")) : Fragment()}},
        {{QStringLiteral("posted"), s.finalCheckoutPost},
         {QStringLiteral("payPalPro"), payPalPro},
         {QStringLiteral("get"), !s.finalCheckoutPost && !s.payPalPro}});
}

} // namespace

int columnCount(const CartPageSettings& s) {
    return (s.shipping.perItem ? 5 : 4) + (s.comments ? 1 : 0);
}

QStringList taxedRegions(const QString& salesExemptList) {
    static const QRegularExpression test(QStringLiteral(R"re(X1\s*==\s*"((?:[^"\\]|\\.)*)")re"));
    QStringList regions;
    for (auto it = test.globalMatch(salesExemptList); it.hasNext();)
        regions.append(it.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
    return regions;
}

QString JS_coupon(const QString& dollars, const QString& couponScript, const QString& cookieName) {
    // The box sends nothing that reads as a card number.
    return fragment(QStringLiteral("cartpages/card-number.js"),
                    {{QStringLiteral("issuers"), scripts::cardIssuerTable()}}) +
           fragment(QStringLiteral("cartpages/coupon.js"),
                    {{QStringLiteral("dollars"), dollars},
                     {QStringLiteral("couponScript"), couponScript},
                     {QStringLiteral("cookieName"), cookieName}});
}

QString JSReadCart(const cart::CartScriptSettings& s) {
    const Fragment fee = s.processFee
                             ? fill(QStringLiteral("cartpages/read-fee-fixed.js"),
                                    {.texts = {{QStringLiteral("fee"), s.processFeeAmount}}})
                             : fill(QStringLiteral("cartpages/read-fee-stored.js"));
    return fill(QStringLiteral("cartpages/read-cart.js"),
                {.texts = {{QStringLiteral("shipping"), s.defaultShippingCost},
                           {QStringLiteral("region"), s.taxRegion},
                           {QStringLiteral("fields"),
                            s.comments ? QStringLiteral("6") : QStringLiteral("5")}},
                 .flags = {{QStringLiteral("comment"), s.comments}},
                 .fragments = {{QStringLiteral("fee"), fee}}})
        .text();
}

QString JSSetCookieandRedirect(const cart::CartScriptSettings& s, bool pulldown,
                               const QString& fileSuffix) {
    Fragment lineTotal;
    if (pulldown && s.singleOptionPulldown)
        lineTotal = s.dollars == u"$" ? fill(QStringLiteral("cartpages/pulldown-total-dollar.js"))
                                      : fill(QStringLiteral("cartpages/pulldown-total.js"));
    // The cart as the cookie holds it, so the new line is added to it and
    // the whole cart written back in the cart's own chunks. The browser
    // alone reads the line that leads on to the cart view page.
    const Fragment goToCart = Fragment::generated(fragmentWithLf(
        QStringLiteral("cartpages/go-to-cart.js"), {{QStringLiteral("suffix"), fileSuffix}}));
    return fill(QStringLiteral("cartpages/redirect-script.html"),
                {.fragments =
                     {
                         {QStringLiteral("variables"), generated(cart::JSInitVariables(s))},
                         {QStringLiteral("getAllCookie"), generated(cart::JSGetAllCookie(s))},
                         {QStringLiteral("writeCookie"), generated(cart::JSWriteCookie(s))},
                         {QStringLiteral("round"), generated(cart::JSRound())},
                         {QStringLiteral("readCart"), generated(JSReadCart(s))},
                         {QStringLiteral("commentParameter"),
                          s.comments ? fill(QStringLiteral("cart/comments-parameter.js"))
                                     : Fragment()},
                         {QStringLiteral("lineTotal"), lineTotal},
                         {QStringLiteral("comment"),
                          s.comments ? fill(QStringLiteral("cartpages/add-comment.js"))
                                     : Fragment()},
                         {QStringLiteral("goToCart"), goToCart},
                     }})
        .text();
}

CartPage CreateShoppingCartPage(bool shippingStep, const CartPageSettings& s,
                                const pages::PageFrame& frame,
                                const buttons::ButtonSettings& buttonSettings,
                                const CartPageInputs& inputs) {
    CartPage page;
    ButtonSink sink{page};
    page.fileName =
        (shippingStep ? QStringLiteral("checkout") : QStringLiteral("viewcart")) + frame.suffix;
    const Fragment script = headScript(shippingStep, s, buttonSettings, inputs.discounts, sink);
    const Fragment body = pageBody(shippingStep, s, frame, buttonSettings, inputs, sink);

    pages::PageFrame own = frame;
    if (s.preprocessingNotCart)
        own.preprocessing.clear();
    pages::PageParts parts;
    parts.depth = 0;
    parts.title =
        shippingStep ? QStringLiteral("Configure Shipping Options") : QStringLiteral("View Cart");
    parts.ownHead = script.text();
    parts.bodyTag = frame.noJsBodyTag(0);
    parts.content = body.text();
    page.text = pages::joinPage(own, parts);
    return page;
}

} // namespace merxly::site::cartpages
