#include "site/checkout/checkout_page.h"

#include "base/xml_element.h"
#include "platform/version.h"
#include "site/cart/cart_script.h"
#include "site/checkout/checkout_blocks.h"
#include "site/checkout/discount_script.h"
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

using merxly::base::kCr;
using merxly::settings::Settings;
namespace escape = merxly::site::escape;
namespace buttons = merxly::site::buttons;

namespace merxly::site::checkout {

namespace {

QString fill(const QString& name, const QMap<QString, QString>& values = {}) {
    const Rendered rendered = renderTemplate(QStringLiteral("checkout/") + name, values);
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

bool isScriptIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    return identifier.match(name).hasMatch();
}

// The gateways that charge the card through the order script keep the cart
// until the charge is through.
bool cardGateway(const Settings& s) {
    const settings::OrderMethodRow& method = settings::orderMethodRow(settings::orderMethod(s));
    return method.chargesCard && method.target == settings::FormTarget::PhpScript;
}

QString statement(const QString& text) {
    return text + kCr;
}

// A hidden field written by two statements, as the order scripts read it.
QString hiddenField(const QString& name, const QString& value, bool closesCell) {
    return statement(QStringLiteral("whattowrite += \"<input name=\\\"") + name +
                     QStringLiteral("\\\"\"")) +
           statement(QStringLiteral("whattowrite += \"  type=hidden value=\\\"\"+") + value +
                     QStringLiteral("+\"\\\">") +
                     (closesCell ? QStringLiteral("</td>") : QString()) + QStringLiteral("\";"));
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

QString summaryRowOpening(const QString& rowTag, int span, const QString& caption) {
    return statement(QStringLiteral("whattowrite += \"") + rowTag +
                     QStringLiteral("<td colspan=\\\"") + QString::number(span) +
                     QStringLiteral("\\\"> \\&nbsp; </td>\"")) +
           statement(QStringLiteral("whattowrite += \"<td>") + caption + u'"');
}

QString amountCell(const QString& cellTag, const QString& dollars, const QString& value,
                   bool closesBlock) {
    return statement(QStringLiteral("whattowrite += \"") + cellTag + dollars +
                     QStringLiteral("\"+") + value + QStringLiteral("+\"</td></tr>\"") +
                     (closesBlock ? QStringLiteral("}") : QString()));
}

QString cartReading(const Settings& s, const cart::CartScriptSettings& cs) {
    const bool post = s.get(keys::shoppingcart::FinalCheckoutPost);
    const bool comments = s.get(keys::prefs::Comments);
    const QString shipping = escape::jsNumber(cs.defaultShippingCost);
    QString text = statement(QStringLiteral("function GetFromCart() { "));
    if (post)
        // The posted cart when there was one; the script reads the same
        // with the server block left out.
        text += statement(QStringLiteral("  CookieAll = getallCookie(); <?php if ($my_body !== "
                                         "null) { echo 'CookieAll = \"', "
                                         "mxp_js_string($my_body), '\";'; } ?>"));
    else
        text += statement(QStringLiteral("  CookieAll = getallCookie(); "));
    text += statement(QStringLiteral("  ShipTotal = ") + shipping + QStringLiteral(" ; "));
    text += statement(QStringLiteral("  if (CookieAll == null) { "));
    text += statement(QStringLiteral("  } else {          "));
    text += statement(QStringLiteral("  var EachCookie = CookieAll.split(\"^~^\"); "));
    text += statement(QStringLiteral(" ShipTotal = EachCookie[0]   || ") + shipping +
                      QStringLiteral(";  "));
    text += statement(QStringLiteral(" ShipTotal = ShipTotal * 1;"));
    text += statement(QStringLiteral(" X1 = EachCookie[1]   || \"") +
                      escape::jsString(cs.taxRegion) + QStringLiteral("\" ; "));
    if (cs.processFee)
        text += statement(QStringLiteral(" X2 = ") + escape::jsNumber(cs.processFeeAmount) +
                          QStringLiteral("  ; "));
    else
        text += statement(QStringLiteral(" X2 = EachCookie[2]   || 0 ; "));
    text += statement(QStringLiteral(" X2 = X2 * 1;"));
    // The coupon answer and the shipping choice stay text.
    text += statement(QStringLiteral(" X3 = EachCookie[3]   || \"0\" ; "));
    text += statement(QStringLiteral(" X4 = EachCookie[4]   || \"0\" ; "));
    if (s.get(keys::prefs::indship))
        text += statement(QStringLiteral("   ShipTotal = 0; "));
    text += statement(QStringLiteral("  var j=0; "));
    text +=
        statement(QStringLiteral("   for (var i = 5; i < EachCookie.length; i=i+") +
                  (comments ? QStringLiteral("6") : QStringLiteral("5")) + QStringLiteral("){ "));
    text += statement(QStringLiteral("   Xname[j]   = EachCookie[i]   || 0; "));
    text += statement(QStringLiteral("   sdesc[j]   = EachCookie[i+1] || 0; "));
    text += statement(QStringLiteral("   cost[j]   = EachCookie[i+2] || 0; "));
    text += statement(QStringLiteral("   ship[j]   = EachCookie[i+3] || 0; "));
    text += statement(QStringLiteral("   quant[j]  = EachCookie[i+4] || 0; "));
    if (comments)
        text += statement(QStringLiteral("   comments[j]  = EachCookie[i+5] || 0; "));
    text += statement(QStringLiteral("   j++;}} ")) + kCr;
    return text;
}

// A cart line's hidden field, its name split at the index.
QString lineField(const QString& name, const QString& open, const QString& value,
                  const QString& close) {
    return statement(QStringLiteral("   whattowrite += \"<input name=\\\"") + name +
                     QStringLiteral("[\"+ i")) +
           statement(QStringLiteral("   whattowrite += \"]\\\"  type=hidden value=") + open +
                     QStringLiteral("\" + cartAttr(") + value + QStringLiteral(") + \"") + close +
                     QStringLiteral("\";"));
}

QString cartRows(const Settings& s) {
    const bool indship = s.get(keys::prefs::indship);
    const bool comments = s.get(keys::prefs::Comments);
    const QString dollars = escape::jsString(escape::markup(s.get(keys::prefs::dollars)));
    const QString cell = QStringLiteral("   whattowrite += \"<td align = center>") + dollars;
    QString text = statement(QStringLiteral(" var  whattowrite = \"\"; "));
    text += statement(QStringLiteral("whattowritepp = \"\"; "));
    text += statement(QStringLiteral("var k = 1;"));
    text += statement(QStringLiteral("TotalQuant = 0;"));
    text += statement(QStringLiteral("  for (i = 0; i < Xname.length; i++) { "));
    text += statement(QStringLiteral("   if (quant[i] >0){ "));
    text += statement(QStringLiteral("   indTotal = cost[i]*quant[i]; "));
    text += statement(QStringLiteral("   TotalQuant += quant[i]*1; "));
    if (indship)
        text += statement(QStringLiteral("   ShipTotal += ship[i]*quant[i]; "));
    text += statement(QStringLiteral("   Total +=  indTotal; "));
    if (s.get(keys::shoppingcart::CartProductID)) {
        text +=
            statement(QStringLiteral("   whattowrite += \"<tr  class=\\\"COproductLine\\\"><td>\" "
                                     "+ cartAttr(Xname[i]) + \"</td>\"; "));
        text +=
            statement(QStringLiteral("   whattowrite += \"<td  class=\\\"COproductName\\\">\" + "
                                     "cartHtml(sdesc[i]); "));
    } else {
        text +=
            statement(QStringLiteral("   whattowrite += \"<tr  class=\\\"COproductLine\\\">\"; "));
        text += statement(QStringLiteral("   whattowrite += \"<td colspan=\\\"2\\\"  "
                                         "class=\\\"COproductName\\\">\" + cartHtml(sdesc[i]); "));
    }
    text += lineField(QStringLiteral("d"), QStringLiteral("'"), QStringLiteral("sdesc[i]"),
                      QStringLiteral("'>"));
    text += lineField(QStringLiteral("n"), QStringLiteral("'"), QStringLiteral("Xname[i]"),
                      QStringLiteral("'></td>"));
    text += statement(cell + QStringLiteral("\" + cartAttr(cost[i]);"));
    text += lineField(QStringLiteral("c"), QStringLiteral("\\\""), QStringLiteral("cost[i]"),
                      QStringLiteral("\\\"></td>"));
    if (indship) {
        text += statement(cell + QStringLiteral("\" + cartAttr(ship[i]);"));
        text += lineField(QStringLiteral("s"), QStringLiteral("\\\""), QStringLiteral("ship[i]"),
                          QStringLiteral("\\\"></td>"));
    }
    text += statement(
        QStringLiteral("   whattowrite += \"<td align = center>\" + cartAttr(quant[i]);"));
    text += lineField(QStringLiteral("q"), QStringLiteral("\\\""), QStringLiteral("quant[i]"),
                      QStringLiteral("\\\"></td>"));
    if (comments) {
        text += statement(
            QStringLiteral("   whattowrite += \"<td align = center>\" + cartAttr(comments[i]);"));
        text += lineField(QStringLiteral("f"), QStringLiteral("\\\""),
                          QStringLiteral("comments[i]"), QStringLiteral("\\\"></td>"));
    }
    text += statement(QStringLiteral("   whattowrite += \"<td align=") +
                      (s.get(keys::shoppingcart::FinalAlignleft) ? QStringLiteral("left")
                                                                 : QStringLiteral("center")) +
                      QStringLiteral(" >") + dollars +
                      QStringLiteral("\" + round(indTotal) + \"</td></tr>\";"));
    auto payPal = [](const QString& name, const QString& quote, const QString& value) {
        return statement(
            QStringLiteral("   whattowritepp += \"<input type=\\\"hidden\\\" name=\\\"") + name +
            QStringLiteral("_\" + k + \"\\\" value=") + quote + QStringLiteral("\" + cartAttr(") +
            value + QStringLiteral(") + \"") + quote + QStringLiteral(">\";"));
    };
    text += payPal(QStringLiteral("item_name"), QStringLiteral("'"), QStringLiteral("sdesc[i]"));
    text += payPal(QStringLiteral("item_number"), QStringLiteral("'"), QStringLiteral("Xname[i]"));
    text += payPal(QStringLiteral("amount"), QStringLiteral("\\\""), QStringLiteral("cost[i]"));
    text += payPal(QStringLiteral("quantity"), QStringLiteral("\\\""), QStringLiteral("quant[i]"));
    if (comments)
        text += payPal(QStringLiteral("comments"), QStringLiteral("\\\""),
                       QStringLiteral("comments[i]"));
    text += statement(QStringLiteral("   k++;"));
    text += statement(QStringLiteral("   } "));
    text += statement(QStringLiteral("} "));
    text += statement(QStringLiteral("   i = i-1; "));
    text += statement(QStringLiteral("  if (i<0){i=0;}"));
    text += statement(QStringLiteral(" whattowrite += \"<input name=\\\"orderedtotal\\\"\""));
    text += statement(QStringLiteral(" whattowrite +=\"  type=hidden value=\\\"\"+i+\"\\\">\";"));
    if (s.get(keys::shoppingcart::ProcessFee))
        text += statement(QStringLiteral(" if (Total > 0) {  Total += X2; }"));
    return text;
}

QString totals(const Settings& s) {
    using namespace keys;
    const int span = spacerSpan(s);
    const bool payPal = s.get(shoppingcart::PayPal2);
    const QString align =
        s.get(shoppingcart::FinalAlignleft) ? QStringLiteral("left") : QStringLiteral("center");
    const QString dollars = escape::jsString(escape::html(s.get(prefs::dollars)));
    auto caption = [](const QString& text) { return escape::jsString(escape::markup(text)); };
    QString text;
    if (s.get(shoppingcart::Discount) || s.get(shoppingcart::CouponsEnabled))
        text += CreateDiscounts(s, span);
    if (s.get(prefs::SalesBox))
        text += statement(QStringLiteral("         var SaleTotal =Total * (") +
                          escape::jsNumber(s.get(prefs::SalesValue)) + QStringLiteral("/100);"));
    else
        text += statement(QStringLiteral("         var SaleTotal = 0;"));
    text += statement(QStringLiteral(" SaleTotal = SaleTotal * 1;"));
    if (s.get(prefs::SalesBox)) {
        text += taxCondition(s);
        text += summaryRowOpening(QStringLiteral("<tr  class=\\\"COSalesLine\\\">"), span,
                                  caption(s.get(prefs::SalesTitle)));
        if (payPal)
            text +=
                hiddenField(QStringLiteral("tax_cart"), QStringLiteral("round(SaleTotal)"), false);
        text += hiddenField(QStringLiteral("saletotal"), QStringLiteral("round(SaleTotal)"), true);
        text += amountCell(QStringLiteral("<td align = ") + align + QStringLiteral(" >"), dollars,
                           QStringLiteral("round(SaleTotal)"), true);
        text += statement(QStringLiteral(" else {SaleTotal = 0;}"));
    }
    if (s.get(shoppingcart::ProcessFee)) {
        text += QStringLiteral("if (X2 > 0) {");
        text += summaryRowOpening(QStringLiteral("<tr  class=\\\"COProcessfeeLine\\\">"), span,
                                  caption(s.get(shoppingcart::ProcessFeeText)));
        if (payPal)
            text += hiddenField(QStringLiteral("handling_1"), QStringLiteral("round(X2)"), false);
        text += hiddenField(QStringLiteral("pftotal"), QStringLiteral("round(X2)"), true);
        text += amountCell(QStringLiteral("<td align=") + align + QStringLiteral(" >"), dollars,
                           QStringLiteral("round(X2)"), true);
    }
    if (s.get(prefs::zeroshipbox))
        text += QStringLiteral("if (ShipTotal ==999)  {ShipTotal=0;}");
    text += QStringLiteral("if (ShipTotal > 0 && Total > 0  ) {");
    text += summaryRowOpening(QStringLiteral("<tr   class=\\\"COShippingLine\\\">"), span,
                              caption(s.get(prefs::TextShipTotal)));
    if (payPal)
        text +=
            hiddenField(QStringLiteral("handling_cart"), QStringLiteral("round(ShipTotal)"), false);
    // The cart page keeps the shipping choice in X4, beside the coupon.
    text += hiddenField(QStringLiteral("ship_type_name"), QStringLiteral("cartAttr(X4)"), false);
    text += hiddenField(QStringLiteral("shiptotal"), QStringLiteral("round(ShipTotal)"), true);
    text += amountCell(QStringLiteral("<td align=") + align + QStringLiteral(" >"), dollars,
                       QStringLiteral("round(ShipTotal)"), true);
    text += statement(QStringLiteral("if (Total > 0) {Total += ShipTotal+ SaleTotal ;}"));
    QString background = escape::clean(
        s.get(shoppingcart::ThemeTotalBG)
            ? QStringLiteral(" bgcolor=\"#") +
                  escape::attribute(s.get(shoppingcart::ThemeTotalBGColor)) + QStringLiteral("\" ")
            : QString());
    text += summaryRowOpening(QStringLiteral("<tr  class=\\\"COTotalLine\\\" ") + background +
                                  QStringLiteral(" >"),
                              span, caption(s.get(prefs::TextTotal)));
    text += hiddenField(QStringLiteral("total"), QStringLiteral("round(Total)"), true);
    text += amountCell(QStringLiteral("<td align=") + align + QStringLiteral(" >"), dollars,
                       QStringLiteral("round(Total)"), false);
    text += QStringLiteral("  document.write(whattowrite); }") + kCr + kCr + kCr;
    return text;
}

QString enterPage(const Settings& s) {
    using namespace keys;
    QString text = statement(QStringLiteral("  function EnterPage(PageNum){"));
    // The main button always runs the field checks, even after the PayPal
    // image was pressed once.
    text += statement(QStringLiteral("    if (PageNum == \"1\") {UsingPayPal = 0;}"));
    text += statement(QStringLiteral("    if (VerifySubmit() == false) {return false;}"));
    text += statement(QStringLiteral("    if (PageNum == \"1\"){"));
    auto target = [](const QString& address) {
        return statement(QStringLiteral("    document.form77.action = \"") + address +
                         QStringLiteral("\";"));
    };
    switch (formTarget(s)) {
    case settings::FormTarget::AspEmail:
        text += target(QStringLiteral("process.asp")) + QStringLiteral("     EmptyCart();");
        break;
    case settings::FormTarget::PhpScript:
        // Payflow Link included: the order script sends the gateway the
        // server's own total, which a form posted from the browser cannot.
        if (cardGateway(s))
            text += target(QStringLiteral("process.php"));
        else
            text += target(QStringLiteral("process.php")) +
                    statement(QStringLiteral("    EmptyCart();"));
        break;
    case settings::FormTarget::FormMail:
        text += target(escape::jsString(s.get(shoppingcart::FormMailURL))) +
                statement(QStringLiteral("    EmptyCart();"));
        break;
    case settings::FormTarget::PayPalPro:
    case settings::FormTarget::None:
        text += target(QString()) + statement(QStringLiteral("    EmptyCart();"));
        break;
    }
    text += statement(QStringLiteral("    document.form77.submit();}"));
    text += statement(QStringLiteral("  if (PageNum == \"2\"){"));
    text += target(QStringLiteral("https://www.paypal.com/cgi-bin/webscr"));
    text += statement(QStringLiteral("    document.form77.submit();}"));
    text += statement(QStringLiteral("  }"));
    return text;
}

} // namespace

QString checkoutPageName(const Settings& s, const pages::PageFrame& frame) {
    if (s.get(keys::shoppingcart::FinalCheckoutPost))
        return QStringLiteral("checkout1.php");
    return QStringLiteral("checkout1") + frame.suffix;
}

QString checkoutScript(const Settings& s) {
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
    if (!cardGateway(s))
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
    text += totals(s);
    if (s.get(shoppingcart::PayPal2))
        text += enterPage(s);
    text += statement(QStringLiteral("//--> "));
    text += statement(QStringLiteral("</script>"));
    return text;
}

QString ProcessPOSTData(const Settings& s) {
    if (!s.get(keys::shoppingcart::FinalCheckoutPost))
        return {};
    return QStringLiteral("<?php") + kCr + pages::postedTextPhp() + QStringLiteral("?>") + kCr +
           fill(QStringLiteral("post-restore.php"),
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
    text += checkoutScript(s);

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
        text += QStringLiteral("<p align=\"center\">") +
                escape::markup(s.get(prefs::TextCheckOutDesc)) + QStringLiteral("</p>");

    const QString tableBackground =
        s.get(prefs::TBBGBox) && !s.get(prefs::TableBG).trimmed().isEmpty()
            ? QStringLiteral(" bgcolor= \"#") + escape::attribute(s.get(prefs::TableBG)) + u'"'
            : QString();
    const QString border = escape::attribute(s.get(prefs::TbBdrPop));
    if (s.get(shoppingcart::FinalAlignleft))
        text += QStringLiteral("<table width=\"600\" border=\"") + border + u'"' + tableBackground +
                QStringLiteral("  class=\"COMainTable\"> ") + kCr;
    else
        text += QStringLiteral("<table align=\"center\"  border=\"") + border + u'"' +
                tableBackground + QStringLiteral("  class=\"COMainTable\"> ") + kCr;
    text += inputs.topicsLine;
    text += QStringLiteral("<tr class=\"COTableBottomEmptyRow\"><td colspan=\"") +
            QString::number(span + 2) +
            QStringLiteral("\" ><script type=\"text/javascript\"> GetFromCart();</script> ") +
            pages::noScriptNotice();
    text += CreateBill(s) + CreateShip(s);
    text += QStringLiteral("<tr class=\"COTableBottomRow\">") + kCr;
    text += QStringLiteral("<td colspan=\"") + QString::number(span - 1) +
            QStringLiteral("\" align=left>") + kCr;
    if (!s.get(shoppingcart::finalCheckout)) {
        const qint32 kinds = s.get(prefs::TypePop);
        text += place(buttons::ButtonEventHomeCreate(inputs.buttons, 0));
        if (kinds == 0 || kinds == 2)
            text += place(buttons::ButtonViewAlbumCreate(inputs.buttons, 0, false));
        if (kinds == 0 || kinds == 1)
            text += place(buttons::ButtonViewIndexCreate(inputs.buttons, 0, false, QString()));
    }
    text += QStringLiteral("</td><td colspan=\"3\" align=right>&nbsp;&nbsp;&nbsp;");
    if (s.get(shoppingcart::clientPrint)) {
        text +=
            QStringLiteral(" <script type=\"text/javascript\" language=\"Javascript\"><!--") + kCr;
        text += QStringLiteral(" if(window.print)") + kCr;
        text += QStringLiteral(" document.write('<input type=button value=\"") +
                escape::jsString(escape::attribute(s.get(shoppingcart::ClientPrintText))) +
                QStringLiteral("\" onClick=\"window.print()\">')") + kCr;
        text += QStringLiteral(" // --> </script>") + kCr;
    }
    if (s.get(shoppingcart::PayPal2)) {
        const QStringList version = platform::versionText().split(u'.');
        const QString major = QString::number(version.value(0).trimmed().toInt());
        const QString minor = QString::number(version.value(1).trimmed().toInt());
        text += QStringLiteral(" <input type=\"hidden\" name=\"bn\" value=\"qrbdesign.cart.") +
                major + u'.' + minor + QStringLiteral("\">") + kCr;
        text += QStringLiteral(" <input type=\"hidden\" name=\"cmd\" value=\"_cart\">") + kCr;
        text += QStringLiteral(" <input type=\"hidden\" name=\"upload\" value=\"1\"> ") + kCr;
        text += QStringLiteral(" <input type=\"hidden\" name=\"business\" value=\"") +
                escape::attribute(s.get(prefs::PayEmail)) + QStringLiteral("\"> ") + kCr;
        text += QStringLiteral(" <input type=\"hidden\" name=\"undefined_quantity\" value=\"1\">") +
                kCr;
        text += QStringLiteral(" <input type=\"hidden\" name=\"currency_code\" value=\"") +
                escape::attribute(s.get(shoppingcart::PayCurrency)) + QStringLiteral("\">") + kCr;
        text += u' ' + payPalImageButton() + kCr;
        text += QStringLiteral(" <script type=\"text/javascript\"> "
                               "document.write(whattowritepp);</script>") +
                kCr;
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;");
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
    text += QStringLiteral("</td>") + kCr + QStringLiteral("</tr>") + kCr +
            QStringLiteral("</table>") + kCr + QStringLiteral("</form>") + kCr;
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
        page.files.append({QStringLiteral(".htaccess"), scripts::rootHtaccess(), {}});
    }
    return page;
}

} // namespace merxly::site::checkout
