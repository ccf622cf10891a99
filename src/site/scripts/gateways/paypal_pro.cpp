// PayPal Pro: the pages through which the merchant's server takes payments
// by PayPal's NVP API, and the direct payment of a card at the top of
// "process.php". Each text has CR line ends; the files get LF.
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/scripts/gateways/gateway.h"
#include "site/scripts/gateways/gateway_common.h"
#include "site/scripts/order_files.h"
#include "site/scripts/order_settings.h"

#include "site/pages/include_files.h"
#include "site/pages/page_head.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/order_core.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts::gateways {

namespace {

const QString L = QStringLiteral("\r");

struct PayPalProSettings {
    QString currency;
    QString apiUser, password, signature;
};

QByteArray fileBytes(QString text, bool trimmed) {
    if (trimmed)
        text = text.trimmed();
    text.replace(u'\r', u'\n');
    return text.toUtf8();
}

// A page that reads the request PayPal sends back: the one reader of its
// values first, in a block of its own that writes nothing.
QString readingRequest(const QString& page) {
    return fill(QStringLiteral("gateways/reading-request.php"),
                {.fragments = {{QStringLiteral("postedText"), generated(pages::postedTextPhp())},
                               {QStringLiteral("page"), generated(page)}}})
        .text();
}

// "constants.php": the merchant's API credentials, the service's addresses.
QString CreatePayPalPro_constants(const PayPalProSettings& g) {
    return fragment(QStringLiteral("gateways/paypal-constants.php"),
                    {{QStringLiteral("user"), g.apiUser},
                     {QStringLiteral("password"), g.password},
                     {QStringLiteral("signature"), g.signature}});
}

// "CallerService.php" with `guard` at its top.
QString callerService(const QString& guard) {
    return fill(
               QStringLiteral("gateways/paypal-caller-service.php"),
               {.texts = withTimeouts(),
                .fragments = {{QStringLiteral("guard"), generated(guard)},
                              {QStringLiteral("requestShown"), generated(requestShownFunction())}}})
        .text();
}

// What the service's calls need, checked by every page before it claims an
// order.
QString callerServiceGuard() {
    return curlGuard(callerService(QString()));
}

// "CallerService.php": hash_call() and deformatNVP(), included by every page.
QString CreatePayPalPro_callerservice() {
    return callerService(callerServiceGuard());
}

// "ReviewOrder.php": starts Express Checkout and takes the shopper back.
QString CreatePayPalPro_revieworder(const OrderScriptSettings& s) {
    return readingRequest(fragment(QStringLiteral("gateways/paypal-review-order.php"),
                                   {{QStringLiteral("cookieName"), s.CookieName},
                                    {QStringLiteral("fieldsPerLine"),
                                     s.Comments ? QStringLiteral("6") : QStringLiteral("5")}}));
}

// "DoExpressCheckoutPayment.php": completes the payment in the shop's page.
QString CreatePayPalPro_doexpresscheckoutpayment(const OrderScriptSettings& s) {
    // A POST pays, records and mails the order once, then sends the shopper
    // to this page's address with the order's key, where a GET shows it.
    Fragment script = fill(QStringLiteral("gateways/paypal-do-payment.php"));
    script += fill(QStringLiteral("orders/helpers.php"));
    script += fill(QStringLiteral("orders/mail-helpers.php"));
    // The shopper paid at PayPal: the order posts no card, so its mail has
    // no card lines to fill.
    OrderScriptSettings paidAtPayPal = s;
    for (int k = 10; k <= 17; ++k)
        paidAtPayPal.BI[std::size_t(k)] = false;
    script += Fragment::generated(orderRecording(paidAtPayPal, GatewayPieces{},
                                                 QStringLiteral("DoExpressCheckoutPayment.php")));
    // The clear-cart page only from the cart this page emptied: an old page
    // of the order, or someone else's, leaves a new cart whole.
    const bool clearCartOnward = s.FinalClearCart && !s.PHPrefresh.trimmed().isEmpty();
    script +=
        fill(QStringLiteral("gateways/paypal-do-payment-shown.php"),
             {.texts = {{QStringLiteral("orderPage"), orderPageLink(s)}},
              .flags = {{QStringLiteral("toOrderPage"), !clearCartOnward}},
              .fragments = {{QStringLiteral("clearCartOnward"),
                             clearCartOnward
                                 ? fill(QStringLiteral("orders/thanks-onward.php"),
                                        {.texts = {{QStringLiteral("emptied"), s.FinalClearCartURL},
                                                   {QStringLiteral("kept"), s.PHPrefresh}}})
                                 : Fragment()}}});
    return thanksFrame(
        s, {.preprocessing = script,
            .body = fill(QStringLiteral("gateways/paypal-do-payment-result.php"),
                         {.texts = {{QStringLiteral("thanks"), thanksText(s)},
                                    {QStringLiteral("linkText"), s.PHPProcessBody1Text}}}),
            .end = Fragment::generated(cartCookieExpiryScript(s))});
}

// "GetExpressCheckoutDetails.php": the page on which the shopper confirms.
QString CreatePayPalPro_getexpresscheckoutdetails(const OrderScriptSettings& s) {
    return readingRequest(fragment(QStringLiteral("gateways/paypal-express-details-head.php"),
                                   {{QStringLiteral("title"), s.titlefield}})) +
           pages::CreateCSSlinkHead(0) + L +
           fragment(QStringLiteral("gateways/paypal-express-details-body.php"));
}

// "APIError.php": the transfer error or the service's error list.
QString CreatePayPalPro_APIerror() {
    return fragment(QStringLiteral("gateways/paypal-api-error.php"),
                    {{QStringLiteral("unconfirmed"), unconfirmedParagraph()}});
}

// The block at the top of "process.php" that charges the posted card by
// the direct payment call; a refused payment ends the script at the error
// page.
QString CreatePayPalPro_dodirectpaymentreciept(const PayPalProSettings& g) {
    return fragment(QStringLiteral("gateways/paypal-direct-payment.php"),
                    {{QStringLiteral("currency"), g.currency}});
}

// The six files, in the order they are written, in the category's folder.
QList<OrderScriptFile> CreatePayPalProPHP(const OrderScriptSettings& s, const PayPalProSettings& g,
                                          const QString& categoryFolder) {
    const QString folder = categoryFolder.isEmpty() ? QString() : categoryFolder + u'/';
    return {
        {folder + QStringLiteral("constants.php"), fileBytes(CreatePayPalPro_constants(g), true)},
        {folder + QStringLiteral("CallerService.php"),
         fileBytes(CreatePayPalPro_callerservice(), true)},
        {folder + QStringLiteral("ReviewOrder.php"),
         fileBytes(CreatePayPalPro_revieworder(s), true)},
        {folder + QStringLiteral("DoExpressCheckoutPayment.php"),
         fileBytes(CreatePayPalPro_doexpresscheckoutpayment(s), false)},
        {folder + QStringLiteral("GetExpressCheckoutDetails.php"),
         fileBytes(CreatePayPalPro_getexpresscheckoutdetails(s), true)},
        {folder + QStringLiteral("APIError.php"), fileBytes(CreatePayPalPro_APIerror(), true)},
    };
}

ChosenGateway readPayPalPro(const settings::Settings& s) {
    namespace c = keys::shoppingcart;
    const PayPalProSettings g{s.get(c::PayCurrency), s.get(c::PaypalPro_apiuser),
                              s.get(c::PaypalPro_password), s.get(c::PaypalPro_signature)};
    return {[g](const OrderScriptSettings&) {
                GatewayPieces pieces;
                pieces.guard = callerServiceGuard();
                pieces.directPayment = CreatePayPalPro_dodirectpaymentreciept(g);
                return pieces;
            },
            [g](const OrderScriptSettings& order, const QString& categoryFolder) {
                return CreatePayPalProPHP(order, g, categoryFolder);
            }};
}

const GatewayRow kPayPalPro{settings::methods::PayPalPro, readPayPalPro};

} // namespace

} // namespace merxly::site::scripts::gateways
