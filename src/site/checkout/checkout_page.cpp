#include "site/checkout/checkout_page.h"

#include "base/xml_element.h"
#include "platform/version.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/cart/cart_script.h"
#include "site/cartpages/shipping.h"
#include "site/checkout/checkout_blocks.h"
#include "site/checkout/discount_script.h"
#include "site/checkout/fragment.h"
#include "site/escape/escape.h"
#include "site/pages/include_files.h"
#include "site/pages/page_head.h"
#include "site/pages/search_page.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/coupon_check.h"
#include "site/scripts/order_files.h"
#include "site/scripts/root_htaccess.h"
#include "site/templates/template_renderer.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include <algorithm>

using merxly::base::kCr;
using merxly::settings::Settings;
namespace escape = merxly::site::escape;
namespace buttons = merxly::site::buttons;

namespace merxly::site::checkout {

namespace {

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
    return s.get(keys::shoppingcart::FinalAlignleft) ? QStringLiteral("left")
                                                     : QStringLiteral("center");
}

QString statement(const QString& text) {
    return text + kCr;
}

// The region codes of the stored tax condition, rebuilt as a test that
// always parses: none taxed gives a test that never holds.
QString taxCondition(const Settings& s) {
    if (s.get(keys::shoppingcart::SalesExempt).isEmpty())
        return QStringLiteral("if (SaleTotal > 0) {");
    static const QRegularExpression code(QStringLiteral("X1==\"([^\"]*)\""));
    QStringList tests;
    auto matches = code.globalMatch(s.get(keys::shoppingcart::salesExemptList));
    while (matches.hasNext()) {
        tests.append(QStringLiteral("(SaleTotal > 0 && X1==\"") +
                     escape::jsString(matches.next().captured(1)) + QStringLiteral("\")"));
    }
    if (tests.isEmpty())
        return QStringLiteral("if (false) {") + kCr;
    return QStringLiteral("if (") + tests.join(QStringLiteral(" ||")) + QStringLiteral(") {") + kCr;
}

QString cartReading(const Settings& s, const cart::CartScriptSettings& cs) {
    const bool comments = s.get(keys::prefs::Comments);
    // The posted cart when there was one; the script reads the same with the
    // server block left out.
    QString text = fragment(s.get(keys::shoppingcart::FinalCheckoutPost)
                                ? QStringLiteral("reading-open-posted.js")
                                : QStringLiteral("reading-open.js"));
    text += fragment(QStringLiteral("reading-cart.js"),
                     {{QStringLiteral("shipping"), cs.defaultShippingCost},
                      {QStringLiteral("taxRegion"), cs.taxRegion}});
    if (cs.processFee)
        text += fragment(QStringLiteral("reading-fee.js"),
                         {{QStringLiteral("fee"), cs.processFeeAmount}});
    else
        text += fragment(QStringLiteral("reading-fee-cart.js"));
    // The coupon answer and the shipping choice stay text.
    text += fragment(QStringLiteral("reading-codes.js"));
    if (s.get(keys::prefs::indship))
        text += fragment(QStringLiteral("reading-per-item.js"));
    text +=
        fragment(QStringLiteral("reading-lines.js"),
                 {{QStringLiteral("step"), comments ? QStringLiteral("6") : QStringLiteral("5")}});
    if (comments)
        text += fragment(QStringLiteral("reading-comment.js"));
    return text + fragment(QStringLiteral("reading-end.js"));
}

QString cartRows(const Settings& s) {
    const bool indship = s.get(keys::prefs::indship);
    const bool comments = s.get(keys::prefs::Comments);
    const QMap<QString, QString> dollars{
        {QStringLiteral("dollars"), escape::markup(s.get(keys::prefs::dollars))}};
    QString text = fragment(QStringLiteral("rows-head.js"));
    if (indship)
        text += statement(QStringLiteral("   ShipTotal += ship[i]*quant[i]; "));
    text += statement(QStringLiteral("   Total +=  indTotal; "));
    text += fragment(s.get(keys::shoppingcart::CartProductID)
                         ? QStringLiteral("rows-line-with-id.js")
                         : QStringLiteral("rows-line-without-id.js"));
    text += fragment(QStringLiteral("rows-line-cost.js"), dollars);
    if (indship)
        text += fragment(QStringLiteral("rows-line-shipping.js"), dollars);
    text += fragment(QStringLiteral("rows-line-quantity.js"));
    if (comments)
        text += fragment(QStringLiteral("rows-line-comment.js"));
    QMap<QString, QString> total = dollars;
    total.insert(QStringLiteral("align"), alignment(s));
    text += fragment(QStringLiteral("rows-line-total.js"), total);
    if (comments)
        text += fragment(QStringLiteral("rows-line-paypal-comment.js"));
    text += fragment(QStringLiteral("rows-end.js"));
    if (serverAnswers(s))
        text += fragment(QStringLiteral("rows-order-key-field.js"));
    if (s.get(keys::shoppingcart::ProcessFee))
        text += statement(QStringLiteral(" if (Total > 0) {  Total += X2; }"));
    return text;
}

// The tax, fee or shipping row of the summary: the caption, the field PayPal
// reads when it is on, and the amount with its own field.
QString summaryRow(const Settings& s, const QString& row, const QString& caption) {
    const int span = spacerSpan(s);
    QString text = fragment(row + QStringLiteral(".js"),
                            {{QStringLiteral("span"), QString::number(span)},
                             {QStringLiteral("caption"), escape::markup(caption)}});
    if (s.get(keys::shoppingcart::PayPal2))
        text += fragment(row + QStringLiteral("-paypal.js"));
    return text +
           fragment(row + QStringLiteral("-amount.js"),
                    {{QStringLiteral("align"), alignment(s)},
                     {QStringLiteral("dollars"), escape::html(s.get(keys::prefs::dollars))}});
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
QString shippingChoice(const cartpages::ShippingSettings& shipping, const QString& suffix) {
    if (!shippingMethods(shipping))
        return {};
    return statement(QStringLiteral("TotalProducts = TotalQuant; SubTotals = Total; "
                                    "ShipStoreHeld = true; SetShip2();")) +
           statement(QStringLiteral("if (ShipChosen() < 0 && TotalQuant > 0) { "
                                    "window.location.replace(\"checkout") +
                     escape::jsString(suffix) + QStringLiteral("\"); }"));
}

QString totals(const Settings& s, const QString& suffix) {
    using namespace keys;
    const int span = spacerSpan(s);
    // An empty cart has nothing to order: no fee, no total, no form.
    QString text = fragment(QStringLiteral("empty-cart.js"),
                            {{QStringLiteral("span"), QString::number(span + 2)}});
    if (s.get(shoppingcart::Discount) || s.get(shoppingcart::CouponsEnabled))
        text += CreateDiscounts(s, span);
    const QString choice = shippingChoice(cartpages::readShippingSettings(s), suffix);
    text += choice;
    if (s.get(prefs::SalesBox))
        text += statement(QStringLiteral("         var SaleTotal =Total * (") +
                          escape::jsNumber(s.get(prefs::SalesValue)) + QStringLiteral("/100);"));
    else
        text += statement(QStringLiteral("         var SaleTotal = 0;"));
    text += statement(QStringLiteral(" SaleTotal = SaleTotal * 1;"));
    if (s.get(prefs::SalesBox))
        text +=
            taxCondition(s) + summaryRow(s, QStringLiteral("tax-row"), s.get(prefs::SalesTitle));
    if (s.get(shoppingcart::ProcessFee))
        text += QStringLiteral("if (X2 > 0) {") +
                summaryRow(s, QStringLiteral("fee-row"), s.get(shoppingcart::ProcessFeeText));
    if (s.get(prefs::zeroshipbox))
        text += QStringLiteral("if (ShipTotal ==999)  {ShipTotal=0;}");
    text += QStringLiteral("if (ShipTotal > 0 && Total > 0  ) {") +
            summaryRow(s, QStringLiteral("shipping-row"), s.get(prefs::TextShipTotal));
    // The method is posted with every order, pick-up and a tier that ships
    // free included: the server takes no order without one.
    if (!choice.isEmpty())
        text += fragment(QStringLiteral("ship-choice.js"));
    QMap<QString, QString> total{
        {QStringLiteral("span"), QString::number(span)},
        {QStringLiteral("caption"), escape::markup(s.get(prefs::TextTotal))},
        {QStringLiteral("align"), alignment(s)},
        {QStringLiteral("dollars"), escape::html(s.get(prefs::dollars))}};
    if (!s.get(shoppingcart::ThemeTotalBG))
        return text + fragment(QStringLiteral("total-row.js"), total);
    total.insert(QStringLiteral("colour"),
                 escape::attribute(s.get(shoppingcart::ThemeTotalBGColor)));
    return text + fragment(QStringLiteral("total-row-coloured.js"), total);
}

QString enterPage(const Settings& s) {
    // The main button always runs the field checks, even after the PayPal
    // image was pressed once. The form then goes where the order method
    // takes it; a cart no script of this site answers for is emptied first.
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
    QString text =
        fragment(QStringLiteral("enter-page-open.js"), {{QStringLiteral("action"), action}});
    if (emptyCart)
        text += fragment(QStringLiteral("enter-page-empty-cart.js"));
    return text + fragment(QStringLiteral("enter-page-close.js"));
}

// The order table's opening tag: left-aligned at a fixed width or
// centred, in the table colour where one is set.
QString tableOpening(const Settings& s) {
    using namespace keys;
    QString name = s.get(shoppingcart::FinalAlignleft) ? QStringLiteral("table-open-left")
                                                       : QStringLiteral("table-open");
    QMap<QString, QString> values{{QStringLiteral("border"), s.get(prefs::TbBdrPop)}};
    if (s.get(prefs::TBBGBox) && !s.get(prefs::TableBG).trimmed().isEmpty()) {
        name += QStringLiteral("-coloured");
        values.insert(QStringLiteral("colour"), s.get(prefs::TableBG));
    }
    return fragment(name + QStringLiteral(".html"), values);
}

// PayPal's cart fields, its image button and the cart lines it reads.
QString payPalFields(const Settings& s) {
    const QStringList version = platform::versionText().split(u'.');
    const QString major = QString::number(version.value(0).trimmed().toInt());
    const QString minor = QString::number(version.value(1).trimmed().toInt());
    return fragment(QStringLiteral("paypal-fields.html"),
                    {{QStringLiteral("version"), major + u'.' + minor},
                     {QStringLiteral("business"), s.get(keys::prefs::PayEmail)},
                     {QStringLiteral("currency"), s.get(keys::shoppingcart::PayCurrency)}}) +
           u' ' + payPalImageButton() + kCr + fragment(QStringLiteral("paypal-cart.html"));
}

} // namespace

QString checkoutPageName(const Settings& s, const pages::PageFrame& frame) {
    if (s.get(keys::shoppingcart::FinalCheckoutPost))
        return QStringLiteral("checkout1.php");
    return QStringLiteral("checkout1") + frame.suffix;
}

QString checkoutScript(const Settings& s, const QString& suffix) {
    using namespace keys;
    const cart::CartScriptSettings cs = cart::readCartScriptSettings(s);
    QString text =
        statement(QStringLiteral("<script language=\"JavaScript\"  type=\"text/javascript\">"));
    text += statement(QStringLiteral("<!-- "));
    text += cart::JSInitVariables(cs) + kCr + kCr;
    text += statement(QStringLiteral("var UsingPayPal = 0; "));
    text += cart::JSGetAllCookie(cs) + kCr;
    text += cart::JSOpenIn() + kCr;
    text += cart::JSRound() + kCr + kCr;
    if (s.get(shoppingcart::CouponsEnabled))
        text += cart::JSCouponExpired() + kCr;
    const cartpages::ShippingSettings shipping = cartpages::readShippingSettings(s);
    if (shippingMethods(shipping))
        text += cart::JSWriteCookie(cs) + cartpages::JSShipping(shipping) + kCr;
    text += cart::JSsameasbill(s) + kCr;
    text += cart::JSExpireCart(cs) + kCr;
    text += pages::shopperTextScript(pages::cartThumbnailBase(s)) + kCr;

    text += statement(QStringLiteral("function VerifySubmit() { "));
    if (s.get(shoppingcart::PayPal2))
        text += statement(QStringLiteral("  if (UsingPayPal == 1) {return true;}"));
    text += s.get(prefs::JSVerify);
    if (payflowLink(s))
        text += statement(
            QStringLiteral("    document.form77.AMOUNT.value =  document.form77.total.value;"));
    if (!serverAnswers(s))
        text += QStringLiteral("     EmptyCart();");
    text += QStringLiteral("     return true;") + statement(QStringLiteral("} ")) + kCr + kCr;

    // Every chunk of the cart goes, under the one cookie path.
    text += statement(QStringLiteral("function EmptyCart() { "));
    text += statement(QStringLiteral(" ExpireCart();"));
    if (isScriptIdentifier(cs.cookieName))
        text +=
            statement(QStringLiteral("  ") + cs.cookieName + QStringLiteral(" = document.cookie;"));
    text += statement(QStringLiteral(" return true;}")) + kCr + kCr + kCr;

    text += cartReading(s, cs);
    text += cartRows(s);
    text += totals(s, suffix);
    if (s.get(shoppingcart::PayPal2))
        text += enterPage(s);
    text += statement(QStringLiteral("//--> "));
    text += statement(QStringLiteral("</script>"));
    return text;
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
    if (!s.get(keys::shoppingcart::FinalCheckoutPost))
        return {};
    return QStringLiteral("<?php") + kCr + pages::postedTextPhp() + QStringLiteral("?>") + kCr +
           fragment(QStringLiteral("post-restore.php"),
                    {{QStringLiteral("comments"),
                      s.get(keys::prefs::Comments) ? QStringLiteral("1") : QStringLiteral("0")},
                     {QStringLiteral("cookieName"), s.get(keys::shoppingcart::CookieName)},
                     {QStringLiteral("cookiePath"), s.get(keys::shoppingcart::CookiePath)},
                     {QStringLiteral("chunkLimit"), QString::number(cart::kChunkLimit)},
                     {QStringLiteral("chunkCount"), QString::number(cart::kMaxChunks)}}) +
           kCr;
}

CheckoutPage CreateCheckoutPage(const Settings& s, const pages::PageFrame& frame,
                                const CheckoutInputs& inputs) {
    using namespace keys;
    CheckoutPage page;
    const QString folder =
        inputs.categoryFolder.isEmpty() ? QString() : inputs.categoryFolder + u'/';
    page.path = folder + checkoutPageName(s, frame);
    const pages::TemplatePieces& t = frame.pieces;
    const int span = spacerSpan(s);
    auto place = [&](const buttons::Button& button) {
        page.problems.append(button.messages);
        if (button.image)
            page.buttonImages.append(*button.image);
        return button.text;
    };

    QString text;
    if (!(s.get(shoppingcart::PreprocessingNotCart) && s.get(shoppingcart::finalCheckout)))
        text += frame.preprocessing;
    text += ProcessPOSTData(s);
    text += t.body1.trimmed() + escape::markup(s.get(prefs::titlefield)).trimmed() +
            t.body7.trimmed() + frame.head;
    text += checkoutScript(s, frame.suffix);

    text += frame.head + kCr;
    text += pages::CreateCSSlinkHead(0);
    text += pages::createbodycustom1(frame.customTemplate, t.body2).trimmed() + kCr;
    text += frame.noJsBodyTag(0).trimmed() + kCr;
    text += t.body3 + kCr + frame.wrappers.aboveOpen + kCr;
    text += pages::includeScriptTag(QStringLiteral("above.js")) + kCr;
    text += frame.wrappers.aboveClose + t.body4 + kCr;

    // Only a site with the search box gets the search list the page loads;
    // without it no page leads to the search page either.
    if (s.get(keys::shoppingcart::searchbox)) {
        const pages::SearchPage search = pages::CreateSearchPage(s, frame);
        if (search.problem)
            page.problems.append(search.problem->text);
        else
            page.files.append({folder + pages::searchPageName(frame), search.text.toUtf8(), {}});
    }

    text += CreateFormPostTag(s);
    const FormTarget target = formTarget(s);
    if (target == FormTarget::AspEmail || target == FormTarget::PhpScript ||
        target == FormTarget::PayPalPro) {
        for (const scripts::OrderScriptFile& file : scripts::orderScriptFiles(
                 scripts::readOrderScriptSettings(s, frame), inputs.categoryFolder))
            page.files.append({file.path, file.bytes, {}});
    }
    if (!s.get(prefs::TextCheckOutDesc).isEmpty())
        text += fragment(QStringLiteral("description.html"),
                         {{QStringLiteral("text"), s.get(prefs::TextCheckOutDesc)}});
    text += tableOpening(s);
    text += inputs.topicsLine;
    text += fragment(QStringLiteral("lines-row.html"),
                     {{QStringLiteral("width"), QString::number(span + 2)}}) +
            pages::noScriptNotice();
    text += CreateBill(s) + CreateShip(s);
    text += fragment(QStringLiteral("bottom-row-open.html"),
                     {{QStringLiteral("width"), QString::number(span - 1)}});
    if (!s.get(shoppingcart::finalCheckout)) {
        const qint32 kinds = s.get(prefs::TypePop);
        text += place(buttons::ButtonEventHomeCreate(inputs.buttons, 0));
        if (kinds == 0 || kinds == 2)
            text += place(buttons::ButtonViewAlbumCreate(inputs.buttons, 0, false));
        if (kinds == 0 || kinds == 1)
            text += place(buttons::ButtonViewIndexCreate(inputs.buttons, 0, false, QString()));
    }
    // The bottom row goes on as the cart pages' does.
    text += site::fragment(QStringLiteral("cartpages/bottom-row-middle.html"));
    if (s.get(shoppingcart::clientPrint))
        // The caption is an attribute of the button the script writes.
        text += fragment(
            QStringLiteral("print-button.html"),
            {{QStringLiteral("caption"), escape::attribute(s.get(shoppingcart::ClientPrintText))}});
    if (s.get(shoppingcart::PayPal2)) {
        text += payPalFields(s);
        // The order button beside PayPal's, for the methods it has always
        // stood beside.
        const settings::OrderMethod method = settings::orderMethod(s);
        const bool mainMethod = method != settings::OrderMethod::TwoCheckout &&
                                (formTarget(s) == settings::FormTarget::AspEmail ||
                                 formTarget(s) == settings::FormTarget::PhpScript ||
                                 formTarget(s) == settings::FormTarget::FormMail);
        if (mainMethod)
            text += place(buttons::ButtonSubmitCreate(inputs.buttons, true));
    } else {
        text += place(buttons::ButtonSubmitCreate(inputs.buttons, false));
    }
    text += fragment(QStringLiteral("table-close.html"));
    text += t.body5 + kCr + frame.wrappers.belowOpen + kCr;
    text += pages::includeScriptTag(QStringLiteral("below.js")) + kCr;
    text += frame.wrappers.belowClose + kCr + frame.logoBar(0) + kCr + t.body6;
    page.text = text;

    // The coupon window's files: the look-up script beside each order form,
    // the list at the root, kept from being fetched where the server reads
    // ".htaccess".
    if (s.get(shoppingcart::CouponsEnabled) && !CreateDiscounts(s, span).isEmpty()) {
        const QDir coupons(inputs.couponFolder);
        const QString script = QString::fromLatin1(scripts::couponScriptName);
        const QString list = QString::fromLatin1(scripts::couponListName);
        page.files.append({folder + script, {}, coupons.filePath(script)});
        page.files.append({list, {}, coupons.filePath(list)});
        // The PHP order scripts may have brought the same file already.
        const QString htaccess = QStringLiteral(".htaccess");
        if (std::none_of(page.files.cbegin(), page.files.cend(),
                         [&](const CheckoutFile& file) { return file.path == htaccess; }))
            page.files.append({htaccess, scripts::rootHtaccess(), {}});
    }
    return page;
}

} // namespace merxly::site::checkout
