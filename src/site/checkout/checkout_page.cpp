#include "site/checkout/checkout_page.h"

#include "base/xml_element.h"
#include "platform/version.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
#include "site/cart/cart_script.h"
#include "site/cartpages/shipping.h"
#include "site/checkout/checkout_blocks.h"
#include "site/checkout/discount_script.h"
#include "site/escape/escape.h"
#include "site/pages/cart_table.h"
#include "site/pages/page_head.h"
#include "site/pages/search_page.h"
#include "site/pages/shopper_text.h"
#include "site/rules/money_rules.h"
#include "site/scripts/coupon_check.h"
#include "site/scripts/order_files.h"
#include "site/scripts/root_htaccess.h"
#include "site/templates/template_renderer.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

using merxly::base::kCr;
using merxly::settings::Settings;
namespace escape = merxly::site::escape;
namespace buttons = merxly::site::buttons;

namespace merxly::site::checkout {

namespace {

// A piece another generator wrote, then the line end that has always
// followed it.
Fragment line(const QString& text) {
    return Fragment::generated(text + kCr);
}

bool isScriptIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    return identifier.match(name).hasMatch();
}

// The order scripts this site writes keep the cart until the server has
// placed the order (their thank-you page empties it), and each of their
// forms carries the cart's one-time order key.
bool serverAnswers(const Settings& s) {
    const settings::FormTarget target = settings::orderMethodRow(settings::orderMethod(s)).target;
    return target == settings::FormTarget::PhpScript || target == settings::FormTarget::PayPalPro ||
           target == settings::FormTarget::AspEmail;
}

// Where the amounts of the order table stand.
QString alignment(const Settings& s) {
    return pages::readCartTable(s).alignLeft ? QStringLiteral("left") : QStringLiteral("center");
}

QString dollars(const Settings& s) {
    return escape::html(s.get(keys::prefs::dollars));
}

// A call of EmptyCart() in the script, in the indent of where it stands.
Fragment emptyCartCall(const QString& indent, const QString& lineEnd) {
    return fill(
        QStringLiteral("checkout/empty-cart-call.js"),
        {.texts = {{QStringLiteral("indent"), indent}, {QStringLiteral("lineEnd"), lineEnd}}});
}

// The test of the tax row: the region codes of the stored tax condition,
// rebuilt as a test that always parses; none taxed gives a test that never
// holds.
struct TaxTest {
    Fragment test;
    QString lineEnd;
};

TaxTest taxTest(const Settings& s) {
    if (s.get(keys::shoppingcart::SalesExempt).isEmpty())
        return {fill(QStringLiteral("checkout/tax-test-any.js")), {}};
    static const QRegularExpression code(QStringLiteral("X1==\"([^\"]*)\""));
    Fragment tests;
    auto matches = code.globalMatch(s.get(keys::shoppingcart::salesExemptList));
    while (matches.hasNext()) {
        tests += fill(
            QStringLiteral("checkout/tax-region-test.js"),
            {.texts = {{QStringLiteral("or"), tests.isEmpty() ? QString() : QStringLiteral(" ||")},
                       {QStringLiteral("code"), matches.next().captured(1)}}});
    }
    if (tests.isEmpty())
        return {fill(QStringLiteral("checkout/tax-test-never.js")), kCr};
    return {tests, kCr};
}

// The field PayPal reads an amount of the summary from, where PayPal is
// offered: its name, and the script's variable that holds the amount.
Fragment payPalAmountField(const Settings& s, const QString& name, const QString& total) {
    if (!s.get(keys::shoppingcart::PayPal2))
        return {};
    return fill(QStringLiteral("checkout/paypal-amount-field.js"),
                {.texts = {{QStringLiteral("name"), name}, {QStringLiteral("total"), total}}});
}

// The tax or fee row of the summary: the caption, the field PayPal reads
// when it is on, and the amount with its own field.
Fill summaryRow(const Settings& s, const QString& caption, const Fragment& payPalField) {
    return {.texts = {{QStringLiteral("span"), QString::number(spacerSpan(s))},
                      {QStringLiteral("caption"), escape::markup(caption)},
                      {QStringLiteral("align"), alignment(s)},
                      {QStringLiteral("dollars"), dollars(s)}},
            .fragments = {{QStringLiteral("payPal"), payPalField}}};
}

Fragment taxRow(const Settings& s) {
    if (!s.get(keys::prefs::SalesBox))
        return {};
    Fill row =
        summaryRow(s, s.get(keys::prefs::SalesTitle),
                   payPalAmountField(s, QStringLiteral("tax_cart"), QStringLiteral("SaleTotal")));
    const TaxTest test = taxTest(s);
    row.texts.insert(QStringLiteral("lineEnd"), test.lineEnd);
    row.fragments.insert(QStringLiteral("test"), test.test);
    return fill(QStringLiteral("checkout/tax-row.js"), row);
}

Fragment feeRow(const Settings& s) {
    if (!s.get(keys::shoppingcart::ProcessFee))
        return {};
    return fill(
        QStringLiteral("checkout/fee-row.js"),
        summaryRow(s, pages::readCartTable(s).feeText,
                   payPalAmountField(s, QStringLiteral("handling_1"), QStringLiteral("X2"))));
}

// Shops that offer shipping methods, whose order form works out the
// shipping as the cart pages do. A mode with no method ticked offers none:
// its orders go without shipping, as the server takes them.
bool shippingMethods(const cartpages::ShippingSettings& shipping) {
    return shipping.mode() != cartpages::ShippingMode::None && !shipping.perItem &&
           std::ranges::any_of(shipping.offered, [](bool offered) { return offered; });
}

// The shipping of the cart this page shows, by the cart pages' own rules:
// the method the cart holds priced for its tier (a category page that adds
// a line stores the default cost beside it), or, for a cart stored before
// any was chosen, the method the cart pages take. A cart no rule settles
// goes back to the shipping-options page to choose.
Fragment shippingChoice(const cartpages::ShippingSettings& shipping, const QString& suffix) {
    if (!shippingMethods(shipping))
        return {};
    return fill(QStringLiteral("checkout/ship-choice-check.js"),
                {.texts = {{QStringLiteral("suffix"), suffix}}});
}

// The line of the order table for one cart line, and what PayPal reads of
// it.
Fragment orderLine(const Settings& s) {
    const pages::CartTable cart = pages::readCartTable(s);
    const bool comments = cart.comments;
    // The cart's lines have always shown the sign as the merchant's markup.
    const QString sign = escape::markup(s.get(keys::prefs::dollars));
    const Fill withDollars{.texts = {{QStringLiteral("dollars"), sign}}};
    return fill(
        QStringLiteral("checkout/order-line.js"),
        {.texts = {{QStringLiteral("dollars"), sign}, {QStringLiteral("align"), alignment(s)}},
         .fragments = {
             {QStringLiteral("name"),
              cart.productId ? fill(QStringLiteral("checkout/rows-line-with-id.js"))
                             : fill(QStringLiteral("checkout/rows-line-without-id.js"))},
             {QStringLiteral("shipping"),
              s.get(keys::prefs::indship)
                  ? fill(QStringLiteral("checkout/rows-line-shipping.js"), withDollars)
                  : Fragment()},
             {QStringLiteral("comment"),
              comments ? fill(QStringLiteral("checkout/rows-line-comment.js")) : Fragment()},
             {QStringLiteral("payPalComment"),
              comments ? fill(QStringLiteral("checkout/rows-line-paypal-comment.js"))
                       : Fragment()}}});
}

// GetFromCart(): reads the cart, writes its lines and the summary rows, and
// works out the order's total. An empty cart has nothing to order: no fee,
// no total, no form.
Fragment getFromCart(const Settings& s, const QString& suffix) {
    const pages::CartTable cart = pages::readCartTable(s);
    using namespace keys;
    const cart::CartScriptSettings cs = cart::readCartScriptSettings(s);
    const bool indship = s.get(prefs::indship);
    const bool comments = cart.comments;
    const bool fee = s.get(shoppingcart::ProcessFee);
    const int span = spacerSpan(s);
    const Fragment choice = shippingChoice(cartpages::readShippingSettings(s), suffix);
    Fragment discounts;
    if (s.get(shoppingcart::Discount) || s.get(shoppingcart::CouponsEnabled))
        discounts = generated(CreateDiscounts(s, span));
    const bool salesTax = s.get(prefs::SalesBox);
    const Fragment saleTotal =
        salesTax ? fill(QStringLiteral("checkout/sale-total-rate.js"),
                        {.texts = {{QStringLiteral("rate"), s.get(prefs::SalesValue)}}})
                 : Fragment();
    return fill(
        QStringLiteral("checkout/get-from-cart.js"),
        {.texts = {{QStringLiteral("shipping"), cs.defaultShippingCost},
                   {QStringLiteral("taxRegion"), cs.taxRegion},
                   {QStringLiteral("step"), comments ? QStringLiteral("6") : QStringLiteral("5")},
                   {QStringLiteral("width"), QString::number(span + 2)},
                   {QStringLiteral("span"), QString::number(span)},
                   {QStringLiteral("shippingCaption"), escape::markup(cart.shipTotalText)},
                   {QStringLiteral("totalCaption"), escape::markup(cart.totalText)},
                   {QStringLiteral("align"), alignment(s)},
                   {QStringLiteral("dollars"), dollars(s)},
                   {QStringLiteral("fee"), cs.processFeeAmount},
                   {QStringLiteral("colour"), escape::attribute(cart.totalColour)}},
         // The fee the merchant set, or the one the cart page stored.
         .flags = {{QStringLiteral("fixedFee"), cs.processFee},
                   {QStringLiteral("storedFee"), !cs.processFee},
                   {QStringLiteral("perItem"), indship},
                   {QStringLiteral("comment"), comments},
                   {QStringLiteral("feeTotal"), fee},
                   {QStringLiteral("noSalesTax"), !salesTax},
                   {QStringLiteral("zeroShip"), s.get(prefs::zeroshipbox)},
                   {QStringLiteral("totalColour"), cart.totalBackground}},
         .fragments = {
             // The posted cart when there was one; the script reads the
             // same with the server block left out.
             {QStringLiteral("posted"), cart.finalCheckoutPost
                                            ? fill(QStringLiteral("checkout/posted-cart.php"))
                                            : Fragment()},
             {QStringLiteral("line"), orderLine(s)},
             {QStringLiteral("orderKey"),
              serverAnswers(s) ? fill(QStringLiteral("checkout/rows-order-key-field.js"))
                               : Fragment()},
             // The rules this page counts by, so that the server counts the
             // order by them while its price books hold more than one.
             {QStringLiteral("rulesField"),
              serverAnswers(s)
                  ? fill(QStringLiteral("checkout/rows-rules-field.js"),
                         {.texts = {{QStringLiteral("rules"),
                                     rules::moneyRulesIdentity(rules::readMoneyRules(s))}}})
                  : Fragment()},
             {QStringLiteral("discounts"), discounts},
             {QStringLiteral("shipChoice"), choice},
             {QStringLiteral("saleTotal"), saleTotal},
             {QStringLiteral("tax"), taxRow(s)},
             {QStringLiteral("processFee"), feeRow(s)},
             {QStringLiteral("shippingPayPal"),
              payPalAmountField(s, QStringLiteral("handling_cart"), QStringLiteral("ShipTotal"))},
             // The method is posted with every order, pick-up and a tier
             // that ships free included: the server takes no order without
             // one.
             {QStringLiteral("shipChoiceField"),
              choice.isEmpty() ? Fragment() : fill(QStringLiteral("checkout/ship-choice.js"))}}});
}

// The main button always runs the field checks, even after the PayPal image
// was pressed once. The form then goes where the order method takes it; a
// cart no script of this site answers for is emptied first.
Fragment enterPage(const Settings& s) {
    QString action;
    bool emptyCart = false;
    switch (formTarget(s)) {
    case settings::FormTarget::AspEmail:
        action = QStringLiteral("process.asp");
        break;
    case settings::FormTarget::PhpScript:
        // Payflow Link included: the order script sends the gateway the
        // server's own total, which a form posted from the browser cannot.
        action = QStringLiteral("process.php");
        break;
    case settings::FormTarget::FormMail:
        action = s.get(keys::shoppingcart::FormMailURL);
        emptyCart = true;
        break;
    case settings::FormTarget::PayPalPro:
        break;
    case settings::FormTarget::None:
        emptyCart = true;
        break;
    }
    return fill(
        QStringLiteral("checkout/enter-page.js"),
        {.texts = {{QStringLiteral("action"), action}},
         .fragments = {{QStringLiteral("emptyCart"),
                        emptyCart ? emptyCartCall(QStringLiteral("    "), kCr) : Fragment()}}});
}

// PayPal's cart fields, its image button and the cart lines it reads.
Fragment payPalFields(const Settings& s) {
    const QStringList version = platform::versionText().split(u'.');
    const QString major = QString::number(version.value(0).trimmed().toInt());
    const QString minor = QString::number(version.value(1).trimmed().toInt());
    return fill(QStringLiteral("checkout/paypal-fields.html"),
                {.texts = {{QStringLiteral("version"), major + u'.' + minor},
                           {QStringLiteral("business"), s.get(keys::prefs::PayEmail)},
                           {QStringLiteral("currency"), s.get(keys::shoppingcart::PayCurrency)}},
                 .fragments = {{QStringLiteral("button"), payPalImage()}}});
}

// The button images and messages the buttons of the page bring.
struct ButtonPlacer {
    CheckoutPage& page;
    Fragment operator()(const buttons::Button& button) const {
        page.problems.append(button.messages);
        if (button.image)
            page.buttonImages.append(*button.image);
        return generated(button.text);
    }
};

// The way back to the shop, unless the order form is the shop's last page.
Fragment navigationButtons(const Settings& s, const buttons::ButtonSettings& b,
                           const ButtonPlacer& place) {
    const pages::CartTable cart = pages::readCartTable(s);
    if (cart.finalCheckout)
        return {};
    const qint32 kinds = s.get(keys::prefs::TypePop);
    Fragment text = place(buttons::ButtonEventHomeCreate(b, 0));
    if (kinds == 0 || kinds == 2)
        text += place(buttons::ButtonViewAlbumCreate(b, 0, false));
    if (kinds == 0 || kinds == 1)
        text += place(buttons::ButtonViewIndexCreate(b, 0, false, QString()));
    return text;
}

// The order button, beside PayPal's for the methods it has always stood
// beside.
Fragment submitButton(const Settings& s, const buttons::ButtonSettings& b,
                      const ButtonPlacer& place) {
    if (!s.get(keys::shoppingcart::PayPal2))
        return place(buttons::ButtonSubmitCreate(b, false));
    const settings::OrderMethod method = settings::orderMethod(s);
    const bool mainMethod = method != settings::methods::TwoCheckout &&
                            (formTarget(s) == settings::FormTarget::AspEmail ||
                             formTarget(s) == settings::FormTarget::PhpScript ||
                             formTarget(s) == settings::FormTarget::FormMail);
    return mainMethod ? place(buttons::ButtonSubmitCreate(b, true)) : Fragment();
}

// The page: the order form "form77" in the frame, its table left-aligned
// at a fixed width or centred, in the table colour where one is set.
QString orderPage(const Settings& s, const pages::PageFrame& frame, const CheckoutInputs& inputs,
                  CheckoutPage& page) {
    const pages::CartTable cart = pages::readCartTable(s);
    using namespace keys;
    const ButtonPlacer place{page};
    const int span = spacerSpan(s);
    const FormPost post = formPost(s);
    Fragment tableColour;
    if (cart.tableBackground && !s.get(prefs::TableBG).trimmed().isEmpty())
        tableColour = fill(QStringLiteral("category/table-colour.html"),
                           {.texts = {{QStringLiteral("colour"), s.get(prefs::TableBG)}}});
    const bool preprocessing = !(cart.preprocessingNotCart && cart.finalCheckout);
    const bool left = cart.alignLeft;
    // The buttons are placed in the order they stand on the page.
    const Fragment navigation = navigationButtons(s, inputs.buttons, place);
    const Fragment submit = submitButton(s, inputs.buttons, place);
    const Fragment form =
        fill(QStringLiteral("checkout/order-page.html"),
             {.texts = {{QStringLiteral("action"), post.action},
                        {QStringLiteral("gap"), post.gap},
                        {QStringLiteral("border"), s.get(prefs::TbBdrPop)},
                        {QStringLiteral("width"), QString::number(span + 2)},
                        {QStringLiteral("bottomWidth"), QString::number(span - 1)},
                        // The caption is an attribute of the button the script
                        // writes.
                        {QStringLiteral("printCaption"), escape::attribute(cart.printText)}},
              .flags = {{QStringLiteral("left"), left},
                        {QStringLiteral("centred"), !left},
                        {QStringLiteral("print"), cart.print}},
              .fragments = {{QStringLiteral("fields"), post.fields},
                            {QStringLiteral("colour"), tableColour},
                            {QStringLiteral("topics"), generated(inputs.topicsLine)},
                            {QStringLiteral("noScript"), generated(pages::noScriptNotice())},
                            {QStringLiteral("addresses"), addressRows(s)},
                            {QStringLiteral("navigation"), navigation},
                            {QStringLiteral("payPal"),
                             s.get(shoppingcart::PayPal2) ? payPalFields(s) : Fragment()},
                            {QStringLiteral("submit"), submit}},
              .settings = &s});

    // The posted cart is restored before the page's first tag, after the
    // preprocessing text.
    pages::PageFrame own = frame;
    own.preprocessing = (preprocessing ? frame.preprocessing : QString()) + ProcessPOSTData(s);
    pages::PageParts parts;
    // The title loses the blanks around it after encoding.
    parts.title = escape::markup(s.get(prefs::titlefield)).trimmed();
    // The order form has always repeated the head after its script, and
    // linked the style sheet after both.
    parts.styleSheetLink = false;
    parts.ownHead =
        checkoutScript(s, frame.suffix) + frame.head + kCr + pages::CreateCSSlinkHead(0);
    parts.bodyTag = frame.noJsBodyTag(0).trimmed();
    parts.content = form.text();
    parts.trimmedPieces = true;
    return pages::joinPage(own, parts);
}

// The files the page brings: the category's search page where the site has
// the search box (without it no page leads there), the order method's
// scripts, and the coupon window's files.
void pageFiles(const Settings& s, const pages::PageFrame& frame, const CheckoutInputs& inputs,
               const QString& folder, CheckoutPage& page) {
    if (s.get(keys::shoppingcart::searchbox)) {
        const pages::SearchPage search = pages::CreateSearchPage(s, frame);
        if (search.problem)
            page.problems.append(search.problem->text);
        else
            page.files.append({folder + pages::searchPageName(frame), search.text.toUtf8(), {}});
    }
    if (serverAnswers(s)) {
        const scripts::OrderScriptSettings order = scripts::readOrderScriptSettings(s, frame);
        for (const scripts::OrderScriptFile& file :
             scripts::orderScriptFiles(order, inputs.categoryFolder))
            page.files.append({file.path, file.bytes, {}});
        for (const QString& replaced : scripts::replacedOrderFiles(order))
            page.files.append({replaced, {}, {}, true});
    }
    // The look-up script beside each order form, the list at the root, kept
    // from being fetched where the server reads ".htaccess".
    if (!s.get(keys::shoppingcart::CouponsEnabled) || CreateDiscounts(s, spacerSpan(s)).isEmpty())
        return;
    const QString list = QString::fromLatin1(scripts::couponListName);
    if (QLatin1String(scripts::couponCheckName(s)) == QLatin1String(scripts::aspCouponScriptName)) {
        // An ASP shop's check is made here, from the one setting it needs;
        // its list stays plain, in "App_Data", which IIS never serves (nor
        // a copy Windows makes of the list there); a list an earlier
        // publish left at the root goes.
        page.files.append(
            {folder + QLatin1String(scripts::aspCouponScriptName),
             scripts::CreateCouponASP(s.get(keys::shoppingcart::couponsPath)).toUtf8(),
             {}});
        page.files.append(
            {QStringLiteral("App_Data/") + list, {}, QDir(inputs.couponFolder).filePath(list)});
        page.files.append({list, {}, {}, true});
    } else {
        // The check is written as this program makes it, so that it reads
        // the list in the form the publish writes, whatever an older copy
        // of the program left in the per-user folder. The list goes in as a
        // file no server hands out; a plain list an earlier publish left at
        // the root goes.
        page.files.append({folder + QLatin1String(scripts::couponScriptName),
                           scripts::CreateCouponPHP(QString()).text.toUtf8(),
                           {}});
        if (inputs.couponList)
            page.files.append({QLatin1String(scripts::publishedCouponListName),
                               scripts::CreateCouponListPHP(*inputs.couponList),
                               {}});
        page.files.append({list, {}, {}, true});
    }
    // The PHP order scripts may have brought the same file already.
    const QString htaccess = QStringLiteral(".htaccess");
    if (std::none_of(page.files.cbegin(), page.files.cend(),
                     [&](const CheckoutFile& file) { return file.path == htaccess; }))
        page.files.append({htaccess, scripts::rootHtaccess(), {}});
}

} // namespace

QString checkoutPageName(const Settings& s, const pages::PageFrame& frame) {
    const pages::CartTable cart = pages::readCartTable(s);
    if (cart.finalCheckoutPost)
        return QStringLiteral("checkout1.php");
    return QStringLiteral("checkout1") + frame.suffix;
}

QString checkoutScript(const Settings& s, const QString& suffix) {
    using namespace keys;
    const cart::CartScriptSettings cs = cart::readCartScriptSettings(s);
    const cartpages::ShippingSettings shipping = cartpages::readShippingSettings(s);
    const bool payPal = s.get(shoppingcart::PayPal2);
    return fill(QStringLiteral("checkout/order-script.html"),
                {.texts = {{QStringLiteral("cookieName"), cs.cookieName}},
                 // Every chunk of the cart goes, under the one cookie path.
                 .flags = {{QStringLiteral("payPal"), payPal},
                           {QStringLiteral("cookieReset"), isScriptIdentifier(cs.cookieName)}},
                 .fragments = {{QStringLiteral("variables"), generated(cart::JSInitVariables(cs))},
                               {QStringLiteral("cookie"), generated(cart::JSGetAllCookie(cs))},
                               {QStringLiteral("openIn"), generated(cart::JSOpenIn())},
                               {QStringLiteral("round"), generated(cart::JSRound())},
                               {QStringLiteral("couponExpired"), s.get(shoppingcart::CouponsEnabled)
                                                                     ? line(cart::JSCouponExpired())
                                                                     : Fragment()},
                               {QStringLiteral("shipping"),
                                shippingMethods(shipping) ? line(cart::JSWriteCookie(cs) +
                                                                 cartpages::JSShipping(shipping))
                                                          : Fragment()},
                               {QStringLiteral("sameAsBill"), generated(cart::JSsameasbill(s))},
                               {QStringLiteral("expireCart"), generated(cart::JSExpireCart(cs))},
                               {QStringLiteral("shopperText"),
                                generated(pages::shopperTextScript(pages::cartThumbnailBase(s)))},
                               // The merchant's own checks, as the options keep them.
                               {QStringLiteral("verify"), generated(s.get(prefs::JSVerify))},
                               {QStringLiteral("payflowAmount"),
                                payflowLink(s) ? fill(QStringLiteral("checkout/verify-payflow.js"))
                                               : Fragment()},
                               {QStringLiteral("emptyCart"),
                                serverAnswers(s) ? Fragment()
                                                 : emptyCartCall(QStringLiteral("     "), {})},
                               {QStringLiteral("getFromCart"), getFromCart(s, suffix)},
                               {QStringLiteral("enterPage"), payPal ? enterPage(s) : Fragment()}}})
        .text();
}

QString noShippingMethodWarning(const Settings& s) {
    const cartpages::ShippingSettings shipping = cartpages::readShippingSettings(s);
    if (shipping.mode() == cartpages::ShippingMode::None || shipping.perItem ||
        shippingMethods(shipping))
        return {};
    return QStringLiteral("Shipping is charged by a flat or tiered cost, but no shipping method "
                          "(Ground, Two Day, Overnight or pick-up) is offered: the shop takes its "
                          "orders without shipping. To charge shipping, offer at least one of "
                          "them.");
}

QString ProcessPOSTData(const Settings& s) {
    const pages::CartTable cart = pages::readCartTable(s);
    if (!cart.finalCheckoutPost)
        return {};
    return fill(QStringLiteral("checkout/post-restore.php"),
                {.texts = {{QStringLiteral("comments"),
                            cart.comments ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("cookieName"), cart.cookieName},
                           {QStringLiteral("cookiePath"), cart.cookiePath},
                           {QStringLiteral("chunkLimit"), QString::number(cart::kChunkLimit)},
                           {QStringLiteral("chunkCount"), QString::number(cart::kMaxChunks)}},
                 .fragments = {{QStringLiteral("postedText"), generated(pages::postedTextPhp())}}})
        .text();
}

CheckoutPage CreateCheckoutPage(const Settings& s, const pages::PageFrame& frame,
                                const CheckoutInputs& inputs) {
    CheckoutPage page;
    const QString folder =
        inputs.categoryFolder.isEmpty() ? QString() : inputs.categoryFolder + u'/';
    page.path = folder + checkoutPageName(s, frame);
    // The search page's problem has always come before the buttons'.
    pageFiles(s, frame, inputs, folder, page);
    page.text = orderPage(s, frame, inputs, page);
    return page;
}

} // namespace merxly::site::checkout
