#include "site/cartpages/cart_pages.h"

#include "settings/keys/cart.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/money.h"
#include "settings/keys/page.h"
#include "site/escape/escape.h"
#include "site/pages/page_head.h"
#include "site/pages/shopper_text.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>

using merxly::settings::Settings;

namespace merxly::site::cartpages {
namespace {

const QString kCr = QStringLiteral("\r");
// The lines the browser reads only; any line end serves there.
const QString kLe = QStringLiteral("\n");

// A fragment of the cart pages; its slots may name the page's settings.
QString fill(const CartPageSettings& s, const QString& name,
             const QMap<QString, QString>& values = {}) {
    return fragment(QStringLiteral("cartpages/") + name, values, &s.named);
}

// A fragment the browser alone reads, kept with the LF line ends it has
// always been written with.
QString fillLf(const CartPageSettings& s, const QString& name,
               const QMap<QString, QString>& values = {}) {
    return fragmentWithLf(QStringLiteral("cartpages/") + name, values, &s.named);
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
    QString take(const buttons::Button& button) {
        if (button.image)
            page.images.append(*button.image);
        page.messages.append(button.messages);
        return button.text;
    }
};

// A cart line's item number reaches the buttons' script arguments only
// through the helper that keeps it from ending them.
QString guardItem(QString buttonText) {
    return buttonText.replace(QStringLiteral("Xname[i]"), QStringLiteral("cartArg(Xname[i])"));
}

QString pageFunctions(const CartPageSettings& s) {
    const QString four = kCr + kCr + kCr + kCr;
    QString text = QStringLiteral("function deleteItem(item) { ") + kCr +
                   QStringLiteral("for (var i = 0; i < Xname.length; i++){") + kCr +
                   QStringLiteral(" if (item == Xname[i]) {    quant[i] = 0;   WriteCookie();   "
                                  "break;}}") +
                   kCr + QStringLiteral("window.location.reload();}") + four;
    // Emptying expires the cart cookie and every chunk under the cart's one
    // path.
    text +=
        QStringLiteral("function EmptyCart() { ") + kCr + QStringLiteral(" ExpireCart();") + kCr;
    if (isScriptIdentifier(s.cart.cookieName))
        text +=
            QStringLiteral("  ") + s.cart.cookieName + QStringLiteral(" = document.cookie;") + kCr;
    text += QStringLiteral(" window.location.reload();}") + four;

    const QString pickUp =
        s.shipping.offered[ZeroShip] ? QStringLiteral("999") : QStringLiteral("0");
    text += QStringLiteral("function setCookie2(item,NewValue) { ") + kCr +
            QStringLiteral("for (var i = 0; i < Xname.length; i++){") + kCr +
            QStringLiteral(" if (item == Xname[i]) { ") + kCr +
            QStringLiteral("   quant[i] = cartQuantity(NewValue);") + kCr +
            QStringLiteral("TotalQuant = 0; SubTotals = 0;") + kCr +
            QStringLiteral("  for (var k = 0; k < Xname.length; k++) { ") + kCr +
            QStringLiteral("   if (quant[k] >0){ ") + kCr +
            QStringLiteral("   TotalQuant = TotalQuant+quant[k]*1;") + kCr +
            QStringLiteral("   indTotal = cost[k]*quant[k]; ") + kCr +
            QStringLiteral("   SubTotals += indTotal;") + kCr + QStringLiteral("}}") + kCr +
            QStringLiteral("  if (SubTotals > 0 && X2 > 0) { SubTotals += X2; }") + kCr +
            QStringLiteral("  TotalProducts = TotalQuant ;") + kCr;
    if (shippingMode(s)) {
        // The choice starts again from the default paid method of the new
        // tier; pick-up only when no paid method applies.
        text += QStringLiteral("  ShipTotal = -1; X4 = \"0\"; ShipStoreHeld = true;") + kCr +
                QStringLiteral("SetShip2();") + kCr +
                QStringLiteral("  if (ShipTotal == -1) { ShipTotal = ") + pickUp +
                QStringLiteral("; }") + kCr;
    } else {
        text += QStringLiteral("  ShipTotal = ") + pickUp + QStringLiteral("; ") + kCr;
    }
    text += QStringLiteral("   WriteCookie();") + kCr + QStringLiteral("   break;}}") + kCr +
            QStringLiteral("   window.location.reload();}") + four;
    if (shippingMode(s))
        text += JSShipping(s.shipping) + kCr + kCr;
    if (!s.shipping.salesExempt.isEmpty()) {
        text += QStringLiteral(" function setStateCookie(selected){") + kCr +
                QStringLiteral(" X1 = selected;") + kCr + QStringLiteral(" WriteCookie();") + kCr +
                QStringLiteral(" window.location.reload();") + kCr + QStringLiteral(" }") + kCr +
                kCr + kCr;
    }
    return text;
}

// VerifySubmit(): the forms that post call it. The cart view page leads on
// through its checkout button only; the shipping-options page lets a
// submit through where its checkout buttons show.
QString verifySubmit(const CartPageSettings& s, bool shippingStep) {
    if (!shippingStep)
        return QStringLiteral("function VerifySubmit() { return false; }") + kCr + kCr;
    return QStringLiteral("function VerifySubmit() { return Total > ") +
           escape::jsNumber(minimumTyped(s)) + QStringLiteral("; }") + kCr + kCr;
}

QString taxCondition(const CartPageSettings& s) {
    if (s.shipping.salesExempt.trimmed().isEmpty())
        return QStringLiteral("if (SaleTotal > 0) {");
    const QStringList regions = taxedRegions(s.salesExemptList);
    // Regions set up but none taxed: no tax row, and no tax.
    if (regions.isEmpty())
        return QStringLiteral("if (false) {") + kCr;
    QStringList tests;
    for (const QString& region : regions)
        tests.append(QStringLiteral("(SaleTotal > 0 && X1==\"") + escape::jsString(region) +
                     QStringLiteral("\")"));
    return QStringLiteral("if (") + tests.join(QStringLiteral(" ||")) + QStringLiteral(") {") + kCr;
}

// The tax, fee or shipping row of the cart's summary: its caption with the
// hidden field of the amount, and the amount.
QString summaryRow(const CartPageSettings& s, const QString& fragment, const QString& caption) {
    return fill(s, fragment,
                {{QStringLiteral("span"), QString::number(columnCount(s))},
                 {QStringLiteral("caption"), escape::markup(caption)},
                 {QStringLiteral("dollars"), escape::html(s.cart.dollars)}});
}

// GetFromCart(): the script that writes the cart's lines and summary rows
// into the page (and, with Google Checkout, the form of its items).
QString getFromCart(const CartPageSettings& s, const buttons::ButtonSettings& b,
                    const QString& discounts, ButtonSink& sink) {
    const int n = columnCount(s);
    const QMap<QString, QString> sign{{QStringLiteral("sign"), escape::markup(s.cart.dollars)}};
    const QMap<QString, QString> googleId{
        {QStringLiteral("googleId"), escape::attribute(s.googleId)}};
    QString t =
        QStringLiteral("function GetFromCart() { ") + kCr + QStringLiteral(" readCart();") + kCr;
    if (s.shipping.perItem)
        t += QStringLiteral("   ShipTotal =0; ") + kCr;
    t += QStringLiteral(" var  whattowrite = \"\"; ") + kCr;
    t += fillLf(s, QStringLiteral("google-form-open.js"), googleId);
    t += fill(s, QStringLiteral("lines-loop-head.js"));
    if (s.shipping.perItem)
        t += QStringLiteral("   ShipTotal += ship[i]*quant[i]; ") + kCr;
    t += QStringLiteral("   Total += indTotal; ") + kCr;
    t += fill(s, s.productId ? QStringLiteral("line-with-id.js")
                             : QStringLiteral("line-without-id.js"));
    if (s.finalCheckoutPost) {
        t += fill(s, QStringLiteral("line-posted-fields.js"));
        if (s.comments)
            t += fill(s, QStringLiteral("line-posted-comment.js"));
    }
    t += fill(s, QStringLiteral("line-cost.js"), sign);
    if (s.shipping.perItem)
        t += fill(s, QStringLiteral("line-shipping.js"), sign);
    t += fill(s, QStringLiteral("line-quantity.js"));
    t += guardItem(sink.take(buttons::ButtonChangeCreate(b)));
    if (s.google)
        t += fillLf(s, QStringLiteral("line-google-items.js"));
    t += fill(s, QStringLiteral("line-cell-close.js"));
    if (s.comments)
        t += fill(s, QStringLiteral("line-comment.js"));
    t += fill(s, QStringLiteral("line-total.js"), sign);
    t += guardItem(sink.take(buttons::ButtonDeleteCreate(b)));
    // A cart whose lines all have no quantity says so above its total.
    t += fill(s, QStringLiteral("lines-loop-end.js"),
              {{QStringLiteral("width"), QString::number(n + 2)}});
    if (s.discount || s.couponsEnabled)
        t += discounts;
    // An expired coupon the discounts left out leaves the stored cart too.
    if (s.couponsEnabled && !discounts.isEmpty())
        t += QStringLiteral("if (couponDropped) WriteCookie();") + kCr;
    t += QStringLiteral("  TotalProducts = TotalQuant ;") + kCr +
         QStringLiteral("SubTotals = Total;") + kCr;
    if (s.salesTax) {
        t += fill(s, QStringLiteral("sales-tax.js"), {{QStringLiteral("rate"), s.salesRate}});
        t += taxCondition(s);
        t += summaryRow(s, QStringLiteral("tax-row.js"), s.salesTitle);
        t += QStringLiteral(" else {SaleTotal = 0;}") + kCr;
    } else {
        t += QStringLiteral("         var SaleTotal = 0;") + kCr;
    }
    if (s.cart.processFee)
        t += QStringLiteral("if (X2 > 0) {") +
             summaryRow(s, QStringLiteral("fee-row.js"), s.feeText);
    if (shippingMode(s))
        t += QStringLiteral("SetShip2();") + kCr;
    t += QStringLiteral("var xShipTotal=0;xShipTotal=ShipTotal;");
    if (s.shipping.offered[ZeroShip])
        // Nothing to pay for shipping is pick-up only when no paid method
        // was chosen: a paid method may cost 0 in a tier.
        t += QStringLiteral("if (ShipTotal ==0 && X4 != \"ground\" && X4 != \"twoday\" && X4 != "
                            "\"overnight\")  {ShipTotal=999;}if (ShipTotal ==999)  "
                            "{xShipTotal=0;}");
    t += QStringLiteral("if (ShipTotal > 0 && Total > 0 ) {") +
         summaryRow(s, QStringLiteral("shipping-row.js"), s.shipTotalText);
    t += QStringLiteral("if (Total > 0) {Total += xShipTotal + SaleTotal ;}") + kCr;

    t += s.totalBackground ? fill(s, QStringLiteral("total-row-open-coloured.js"),
                                  {{QStringLiteral("colour"), escape::attribute(s.totalColour)}})
                           : fill(s, QStringLiteral("total-row-open.js"));
    t += sink.take(buttons::ButtonEmptyCartCreate(b, 0));
    t += fill(s, QStringLiteral("total-row.js"),
              {{QStringLiteral("span"), QString::number(n - 1)},
               {QStringLiteral("caption"), escape::markup(s.totalText)},
               {QStringLiteral("dollars"), escape::html(s.cart.dollars)}});
    if (s.finalCheckoutPost)
        t += fill(s, QStringLiteral("posted-totals.js"));
    t += QStringLiteral("  document.write(whattowrite); ") + kCr;
    if (s.google)
        t += fillLf(s, QStringLiteral("google-form-close.js"), googleId);
    return t + QStringLiteral("   }") + kCr + kCr + kCr;
}

QString formTag(const CartPageSettings& s, const QString& suffix) {
    if (s.finalCheckoutPost)
        return fill(s, QStringLiteral("form-posted.html"),
                    {{QStringLiteral("action"),
                      s.finalCheckout ? s.finalUrl : QStringLiteral("checkout1.php")}});
    if (s.payPalPro)
        return fillLf(s, QStringLiteral("form-paypal-pro.html"));
    return fill(
        s, QStringLiteral("form-get.html"),
        {{QStringLiteral("action"), s.searchBox ? QStringLiteral("search") + suffix : QString()}});
}

// The coupon field in a row of its own, above the buttons' row it opens as
// that row does.
QString couponRow(const CartPageSettings& s, const QString& width) {
    return fill(s, QStringLiteral("bottom-row-open.html"), {{QStringLiteral("width"), width}}) +
           fillLf(s, QStringLiteral("coupon-field.html")) +
           fill(s, QStringLiteral("wide-cell-close.html"));
}

QString checkoutScript(const CartPageSettings& s, const buttons::ButtonSettings& b,
                       const QString& suffix, ButtonSink& sink) {
    QString text = fill(s, QStringLiteral("checkout-script-open.html"),
                        {{QStringLiteral("minimum"), minimumTyped(s)}});
    if (s.payPalPro)
        text += fillLf(s, QStringLiteral("paypal-pro-checkout.js"));
    if (s.finalCheckoutPost)
        text += sink.take(buttons::ButtonCheckout1CreatePOST(
            b, s.finalCheckout ? s.finalUrl : QStringLiteral("checkout1.php")));
    else
        text += sink.take(buttons::ButtonCheckout1Create(
            b, s.finalCheckout ? s.finalUrl : QStringLiteral("checkout1") + suffix));
    return text + fill(s, QStringLiteral("checkout-script-close.html"));
}

} // namespace

CartPageSettings readCartPageSettings(const Settings& settings) {
    namespace p = keys::prefs;
    namespace sc = keys::shoppingcart;
    CartPageSettings s;
    s.cart = cart::readCartScriptSettings(settings);
    s.shipping = readShippingSettings(settings);
    s.comments = settings.get(p::Comments);
    s.productId = settings.get(sc::CartProductID);
    s.preprocessingNotCart = settings.get(sc::PreprocessingNotCart);
    s.couponsEnabled = settings.get(sc::CouponsEnabled);
    s.discount = settings.get(sc::Discount);
    s.finalCheckoutPost = settings.get(sc::FinalCheckoutPost);
    s.finalCheckout = settings.get(sc::finalCheckout);
    s.finalUrl = settings.get(sc::finalURL);
    s.payPalPro = settings.get(sc::bevelPaypalPro);
    s.google = settings.get(sc::BevelGoogle2);
    s.googleId = settings.get(sc::GoogleID);
    s.searchBox = settings.get(sc::searchbox);
    s.tableBackground = settings.get(p::TBBGBox);
    s.tableColour = settings.get(p::TableBG);
    s.pageTypes = settings.get(p::TypePop);
    s.showItemCount = settings.get(keys::ShoppingcartBackend::ShowNumberOfItemsInCart);
    s.itemCountText = settings.get(keys::ShoppingcartBackend::ShowNumberOfItemsInCarttext);
    s.minOrder = settings.get(sc::MinOrder);
    s.minOrderLimit = settings.get(sc::MinOrderLimit);
    s.salesTax = settings.get(p::SalesBox);
    s.salesRate = settings.get(p::SalesValue);
    s.salesTitle = settings.get(p::SalesTitle);
    s.salesExemptList = settings.get(sc::salesExemptList);
    s.feeText = settings.get(sc::ProcessFeeText);
    s.shipTotalText = settings.get(p::TextShipTotal);
    s.totalText = settings.get(p::TextTotal);
    s.totalBackground = settings.get(sc::ThemeTotalBG);
    s.totalColour = settings.get(sc::ThemeTotalBGColor);
    s.thumbnailBase = pages::cartThumbnailBase(settings);
    s.named = settings;
    return s;
}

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

QString JS_coupon(const QString& dollars) {
    return fragment(QStringLiteral("cartpages/coupon.js"), {{QStringLiteral("dollars"), dollars}});
}

QString JSReadCart(const cart::CartScriptSettings& s) {
    QString t = QStringLiteral("function readCart() { ") + kCr +
                QStringLiteral("  var EachCookie = getallCookie().split(\"^~^\"); ") + kCr +
                QStringLiteral("  ShipTotal = EachCookie[0] || ") +
                escape::jsNumber(s.defaultShippingCost) + QStringLiteral(";") + kCr +
                QStringLiteral("  ShipTotal = ShipTotal * 1;") + kCr +
                QStringLiteral("  X1 = EachCookie[1] || \"") + escape::jsString(s.taxRegion) +
                QStringLiteral("\";") + kCr;
    t += s.processFee ? QStringLiteral("  X2 = ") + escape::jsNumber(s.processFeeAmount) +
                            QStringLiteral(";")
                      : QStringLiteral("  X2 = EachCookie[2] || 0;");
    t += kCr + QStringLiteral("  X2 = X2 * 1;") + kCr +
         QStringLiteral("  X3 = EachCookie[3] || \"0\";") + kCr +
         QStringLiteral("  X4 = EachCookie[4] || \"0\";") + kCr +
         QStringLiteral("  Xname.length = 0; sdesc.length = 0; cost.length = 0; ship.length = 0; "
                        "quant.length = 0; comments.length = 0;") +
         kCr + QStringLiteral("  var j = 0;") + kCr +
         QStringLiteral("  for (var i = 5; i < EachCookie.length - 1; i += ") +
         (s.comments ? QStringLiteral("6") : QStringLiteral("5")) + QStringLiteral(") {") + kCr +
         QStringLiteral("   Xname[j] = EachCookie[i] || 0;") + kCr +
         QStringLiteral("   sdesc[j] = EachCookie[i+1] || 0;") + kCr +
         QStringLiteral("   cost[j] = EachCookie[i+2] || 0;") + kCr +
         QStringLiteral("   ship[j] = EachCookie[i+3] || 0;") + kCr +
         QStringLiteral("   quant[j] = EachCookie[i+4] || 0;") + kCr;
    if (s.comments)
        t += QStringLiteral("   comments[j] = EachCookie[i+5] || 0;") + kCr;
    return t + QStringLiteral("   j++; }") + kCr + u'}' + kCr;
}

QString JSSetCookieandRedirect(const cart::CartScriptSettings& s, bool pulldown,
                               const QString& fileSuffix) {
    QString t = fragment(QStringLiteral("cartpages/redirect-script-open.html"), {});
    t += cart::JSInitVariables(s) + kCr + cart::JSGetAllCookie(s) + kCr + cart::JSWriteCookie(s) +
         kCr + cart::JSRound() + kCr + JSReadCart(s) + kCr;
    t += s.comments ? QStringLiteral("function setCookie(PageName,PageDesc,PageQuant,PageCost,"
                                     "PageShip,PageComments) {  ")
                    : QStringLiteral("function setCookie(PageName,PageDesc,PageQuant,PageCost,"
                                     "PageShip) {  ");
    t += kCr + QStringLiteral("var f = document.form;");
    if (pulldown && s.singleOptionPulldown) {
        t += s.dollars == u"$"
                 ? QStringLiteral("if (f && f.tOption00) f.tOption00.value = \"$\" "
                                  "+round(PageQuant * PageCost);")
                 : QStringLiteral("if (f && f.tOption00) f.tOption00.value =round(PageQuant * "
                                  "PageCost);");
        t += kCr;
    }
    // The cart as the cookie holds it, so the new line is added to it and
    // the whole cart written back in the cart's own chunks.
    t += QStringLiteral("     readCart();") + kCr +
         QStringLiteral("     Xname[Xname.length] = PageName;     sdesc[sdesc.length] = PageDesc;"
                        "     quant[quant.length] = PageQuant;     cost[cost.length] = PageCost;"
                        "     ship[ship.length] = PageShip;");
    if (s.comments)
        t += QStringLiteral("     comments[comments.length] = PageComments;");
    t += kCr + QStringLiteral("     WriteCookie();") + kCr +
         QStringLiteral("    window.location = \"viewcart") + escape::jsString(fileSuffix) +
         QStringLiteral("\";") + kLe +
         fragment(QStringLiteral("cartpages/redirect-script-close.html"), {});
    return t;
}

CartPage CreateShoppingCartPage(bool shippingStep, const CartPageSettings& s,
                                const pages::PageFrame& frame,
                                const buttons::ButtonSettings& buttonSettings,
                                const CartPageInputs& inputs) {
    CartPage page;
    ButtonSink sink{page};
    page.fileName =
        (shippingStep ? QStringLiteral("checkout") : QStringLiteral("viewcart")) + frame.suffix;
    const int n = columnCount(s);
    const QString width = QString::number(n + 2);

    QString script = fill(s, QStringLiteral("script-open.html"));
    script += cart::JSInitVariables(s.cart) + kCr + kCr;
    if (s.couponsEnabled)
        script += cart::JSCouponExpired() + JS_coupon(s.cart.dollars);
    script += cart::JSGetAllCookie(s.cart) + kCr + kCr + kCr;
    script += cart::JSWriteCookie(s.cart) + kCr + kCr;
    script += cart::JSExpireCart(s.cart) + kCr + kCr;
    script += cart::JSOpenIn() + kCr + kCr;
    script += cart::JSRound() + kCr + kCr;
    script += pages::shopperTextScript(s.thumbnailBase) + JSReadCart(s.cart) + kCr;
    script += pageFunctions(s) + verifySubmit(s, shippingStep);
    script += getFromCart(s, buttonSettings, inputs.discounts, sink);
    script += fill(s, QStringLiteral("return-page.js"));
    script += fill(s, QStringLiteral("script-close.html"));

    const auto wideCell = [&s, &width](const QString& content) -> QString {
        return fill(s, QStringLiteral("wide-cell-open.html"), {{QStringLiteral("width"), width}}) +
               content + fill(s, QStringLiteral("wide-cell-close.html"));
    };
    QString body = formTag(s, frame.suffix);
    body += fill(s, QStringLiteral("table-open.html"));
    if (s.tableBackground && !s.tableColour.trimmed().isEmpty())
        body += fill(s, QStringLiteral("table-colour.html"),
                     {{QStringLiteral("colour"), s.tableColour}});
    body += fill(s, QStringLiteral("table-open-end.html"));
    body += inputs.topicsLine;
    body += fill(s, QStringLiteral("lines-row.html"), {{QStringLiteral("width"), width}}) +
            pages::noScriptNotice();
    if (shippingStep) {
        body += wideCell(CreateShipOptions(s.shipping));
        // The merchant's own markup, as the shipping window takes it.
        if (!s.shipping.salesExempt.trimmed().isEmpty())
            body += wideCell(s.shipping.salesExempt);
        if (shippingMode(s))
            body += fill(s, QStringLiteral("set-ship.html"));
    }
    if (s.couponsEnabled)
        body += couponRow(s, width);

    body += fill(s, QStringLiteral("bottom-row-open.html"),
                 {{QStringLiteral("width"), QString::number(n - 1)}});
    body += sink.take(buttons::ButtonEventHomeCreate(buttonSettings, 0));
    if (s.pageTypes == 0 || s.pageTypes == 2)
        body += sink.take(buttons::ButtonViewAlbumCreate(buttonSettings, 0, true));
    if (s.pageTypes == 0 || s.pageTypes == 1)
        body += sink.take(buttons::ButtonViewIndexCreate(buttonSettings, 0, true, QString()));
    if (s.showItemCount)
        body += fillLf(s, QStringLiteral("item-count.html"),
                       {{QStringLiteral("count"), escape::markup(s.itemCountText)}});
    body += fill(s, QStringLiteral("bottom-row-middle.html"));
    body += shippingStep ? checkoutScript(s, buttonSettings, frame.suffix, sink)
                         : sink.take(buttons::ButtonCheckoutCreate(buttonSettings, 0, QString()));
    body += fill(s, QStringLiteral("table-close.html"));
    if (s.google)
        body += fillLf(s, QStringLiteral("google-write.html"));

    pages::PageFrame own = frame;
    if (s.preprocessingNotCart)
        own.preprocessing.clear();
    pages::PageParts parts;
    parts.depth = 0;
    parts.title =
        shippingStep ? QStringLiteral("Configure Shipping Options") : QStringLiteral("View Cart");
    parts.ownHead = script;
    parts.bodyTag = frame.noJsBodyTag(0);
    parts.content = body;
    page.text = pages::joinPage(own, parts);
    return page;
}

} // namespace merxly::site::cartpages
