#include "site/scripts/order_files.h"

#include "base/xml_element.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/php_email.h"
#include "settings/order_methods.h"
#include "site/escape/escape.h"
#include "site/pages/include_files.h"
#include "site/pages/page_frame.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/card_numbers.h"
#include "site/scripts/gateways/gateway_common.h"
#include "site/scripts/gateways/gateway_files.h"
#include "site/scripts/price_book.h"
#include "site/scripts/price_book_asp.h"
#include "site/scripts/root_htaccess.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>

using merxly::base::kCr;

namespace merxly::site::scripts {

QString thanksFrame(const OrderScriptSettings& s, const ThanksParts& parts) {
    pages::PageFrame frame;
    frame.preprocessing = parts.preprocessing.text();
    // A custom template's own body tag gives way to the page's, as on every
    // page of the site.
    frame.customTemplate = s.CustomTemplate;
    frame.pieces = {.body1 = s.body1,
                    .body7 = s.body7,
                    .body2 = s.body2,
                    .body3 = s.body3,
                    .body4 = s.body4,
                    .body5 = s.body5,
                    .body6 = s.body6};
    frame.head = s.headHTML;
    frame.wrappers.aboveOpen = s.hbody;
    frame.wrappers.aboveClose = parts.hbodyend.text();
    frame.wrappers.belowOpen = s.fbody;
    frame.wrappers.belowClose = s.fbodyend;
    frame.logoBars[0] = s.create;
    pages::PageParts page;
    page.title = s.titlefield;
    page.styleSheetLink = false;
    page.ownHead = parts.refresh.text();
    page.afterHead = parts.script.text();
    page.bodyTag = s.bodyField;
    page.content = parts.body.text();
    page.belowArea = s.fbody + kCr + pages::includeScriptTag(QStringLiteral("below.js")) + kCr +
                     parts.end.text() + s.fbodyend + kCr;
    return pages::joinPage(frame, page);
}

// The factory text's promise of a redirect is left out when no redirect
// is set, since none then follows: with the line end after it, whichever
// the text was saved with.
QString thanksText(const OrderScriptSettings& s) {
    if (!s.PHPrefresh.trimmed().isEmpty())
        return s.PHPProcessBodyText;
    static const QRegularExpression promise(QStringLiteral(
        R"(In five seconds you will be redirected to the main page\.<br>(\r\n|\r|\n)?)"));
    QString text = s.PHPProcessBodyText;
    text.remove(promise);
    return text;
}

namespace {

// The page that refreshes to the address after some seconds.
Fragment refreshTag(const QString& seconds, const QString& address) {
    return fill(
        QStringLiteral("orders/refresh-meta.html"),
        {.texts = {{QStringLiteral("seconds"), seconds}, {QStringLiteral("url"), address}}});
}

// The order as the page shows it: each row field with a backslash the
// browser put before a double quote taken away, then escaped for the page;
// the description keeps the thumbnail the order pages put before it.
Fragment shownOrder(const OrderScriptSettings& s) {
    return fill(
        QStringLiteral("orders/thanks-order.php"),
        {.fragments = {
             {QStringLiteral("numbers"),
              s.ordernum ? fill(QStringLiteral("orders/thanks-order-numbers.php")) : Fragment()},
             {QStringLiteral("comment"),
              s.Comments ? fill(QStringLiteral("orders/thanks-row-comment.php")) : Fragment()}}});
}

// The thank-you page of a placed order goes on through the clear-cart page,
// which $thanks_onward chooses, only with a refresh address to go on to.
bool leadsOnThroughClearCart(const OrderScriptSettings& s) {
    return s.FinalClearCart && !s.PHPrefresh.trimmed().isEmpty();
}

// `keyed`: the page of an order placed under its key, which leads through
// the clear-cart page only when it emptied the cart it was sent, so that an
// old thank-you page or someone else's leaves a new cart whole. The choice
// is $thanks_onward, set before the page.
QString thanksPage(const OrderScriptSettings& s, const GatewayPieces& gateway, bool keyed = false) {
    const bool approval = s.approvalTested();
    const bool onward = keyed && leadsOnThroughClearCart(s);
    const QString target = orderPageLink(s);
    Fragment refresh;
    if (!s.PHPrefresh.trimmed().isEmpty()) {
        // The tag is echoed from a PHP string, so the address is escaped for
        // the page first and then for the string.
        if (approval && onward)
            refresh = fill(QStringLiteral("orders/thanks-refresh-approved-onward.php"));
        else if (approval)
            refresh = fill(QStringLiteral("orders/thanks-refresh-approved.php"),
                           {.texts = {{QStringLiteral("url"), escape::attribute(s.PHPrefresh)}}});
        else if (onward)
            refresh = fill(QStringLiteral("orders/refresh-meta-onward.php"),
                           {.texts = {{QStringLiteral("seconds"), QStringLiteral("4")}}});
        else
            refresh = refreshTag(QStringLiteral("4"), target);
    }
    // What the page says after the order, with the link on.
    const QString text = thanksText(s);
    const QMap<QString, QString> onwardTexts{{QStringLiteral("text"), text},
                                             {QStringLiteral("linkText"), s.PHPProcessBody1Text}};
    const Fragment message =
        onward ? fill(QStringLiteral("orders/thanks-message-onward.php"), {.texts = onwardTexts})
               : fill(QStringLiteral("orders/thanks-message.html"),
                      {.texts = {{QStringLiteral("text"), text},
                                 {QStringLiteral("target"), target},
                                 {QStringLiteral("linkText"), s.PHPProcessBody1Text}}});
    const QString declined = escape::markup(s.PHPProcessBodyfailText);
    Fragment order;
    if (approval && onward) {
        // Echoed from PHP strings: converted as the merchant's markup first,
        // as every other branch shows it.
        order = fill(QStringLiteral("orders/thanks-approved-onward.php"),
                     {.texts = {{QStringLiteral("text"), escape::markup(text)},
                                {QStringLiteral("linkText"), escape::markup(s.PHPProcessBody1Text)},
                                {QStringLiteral("declined"), declined}},
                      .fragments = {{QStringLiteral("order"), shownOrder(s)}}});
    } else if (approval) {
        order = fill(QStringLiteral("orders/thanks-approved.php"),
                     {.texts = {{QStringLiteral("approved"), message.text()},
                                {QStringLiteral("declined"), declined}},
                      .fragments = {{QStringLiteral("order"), shownOrder(s)}}});
    } else {
        order = fill(QStringLiteral("orders/thanks-plain.php"),
                     {.fragments = {{QStringLiteral("order"), shownOrder(s)},
                                    {QStringLiteral("message"), message}}});
    }
    const Fragment body = fill(QStringLiteral("orders/thanks-body.php"),
                               {.fragments = {{QStringLiteral("shopperText"),
                                               generated(pages::shopperTextPhp(s.thumbnailBase))},
                                              {QStringLiteral("order"), order}}});
    return thanksFrame(s,
                       {.refresh = refresh, .body = body, .end = generated(gateway.thanksPageEnd)});
}

// ---- process.asp ----

Fragment aspLine(const QString& label, const QString& field) {
    return fill(QStringLiteral("orders/asp-field.asp"),
                {.texts = {{QStringLiteral("label"), label}, {QStringLiteral("field"), field}}});
}

Fragment aspShipping(const OrderScriptSettings& s) {
    if (!s.SI[0])
        return {};
    Fragment fields;
    if (s.SISameBI)
        fields += aspLine(QStringLiteral("Shipping Address is the same as the Billing Address = "),
                          QStringLiteral("SameAsBill"));
    static const char* const labels[] = {nullptr,
                                         "Shipping name                = ",
                                         "Shipping Street               = ",
                                         "Shipping City                  = ",
                                         "Shipping State                 = ",
                                         "Shipping Zip                     = ",
                                         "Shipping Country              =",
                                         "Shipping Phone                 = ",
                                         "Shipping Fax                     = "};
    static const char* const names[] = {nullptr, "Name",    "Street", "City", "State",
                                        "Zip",   "Country", "Phone",  "Fax"};
    for (int i = 1; i <= 8; ++i) {
        if (s.SI[i])
            fields += aspLine(QString::fromLatin1(labels[i]), QString::fromLatin1(names[i]));
    }
    return fill(QStringLiteral("orders/asp-shipping.asp"),
                {.fragments = {{QStringLiteral("fields"), fields}}});
}

Fragment aspBilling(const OrderScriptSettings& s) {
    if (!s.BI[0])
        return {};
    const bool cards = s.paymentOffered();
    static const char* const labels[] = {nullptr,
                                         "Billing Name              = ",
                                         "Billing Street             = ",
                                         "Billing City                 = ",
                                         "Billing State               = ",
                                         "Billing Zip                   = ",
                                         "Billing Country            =",
                                         "Billing Phone               = ",
                                         "Billing Fax                   = ",
                                         "Billing Email                 = "};
    static const char* const names[] = {nullptr, "BName",    "BStreet", "BCity", "BState",
                                        "BZip",  "BCountry", "BPhone",  "BFax",  "BEmail"};
    Fragment fields;
    for (int i = 1; i <= 9; ++i) {
        if (s.BI[i])
            fields += aspLine(QString::fromLatin1(labels[i]), QString::fromLatin1(names[i]));
    }
    if (cards)
        fields +=
            aspLine(QStringLiteral("Billing Method              = "), QStringLiteral("Bill_Type"));
    // The shopper's copy goes before the card lines are added, and only to
    // one plain address.
    const Fragment footer =
        s.ClientEmailFooter.isEmpty()
            ? Fragment()
            : fill(QStringLiteral("orders/asp-mail-footer.asp"),
                   {.texts = {{QStringLiteral("footer"), s.ClientEmailFooter}}});
    const Fragment copy = s.ClientEmail ? fill(QStringLiteral("orders/asp-shopper-copy.asp"),
                                               {.fragments = {{QStringLiteral("footer"), footer}}})
                                        : Fragment();
    // No GnuPG here: the mail carries the card's last four digits.
    return fill(
        QStringLiteral("orders/asp-billing.asp"),
        {.fragments = {{QStringLiteral("fields"), fields},
                       {QStringLiteral("shopperCopy"), copy},
                       {QStringLiteral("card"),
                        cards ? fill(QStringLiteral("orders/asp-card.asp")) : Fragment()}}});
}

QString aspScriptBlock(const OrderScriptSettings& s) {
    // The server prices the order before a line of the mail is written.
    Fragment amounts;
    if (s.SalesBox)
        amounts += fill(QStringLiteral("orders/asp-sales-tax.asp"));
    if (s.ProcessFee)
        amounts += fill(QStringLiteral("orders/asp-fee.asp"));
    return fill(
               QStringLiteral("orders/process.asp"),
               {.texts = {{QStringLiteral("subject"), s.aspSubject},
                          {QStringLiteral("from"), s.aspFrom},
                          {QStringLiteral("to"), s.aspTo}},
                .fragments =
                    {{QStringLiteral("cardsMasked"),
                      fill(QStringLiteral("orders/posted-cards.asp"),
                           {.texts = {{QStringLiteral("issuers"), cardIssuerTable()}},
                            .flags = {{QStringLiteral("cardField"),
                                       s.BI[0] && s.paymentOffered()}}})},
                     {QStringLiteral("mailer"), fill(QStringLiteral("orders/asp-mailer.asp"))},
                     {QStringLiteral("priceCheck"), generated(aspPriceCheck() + aspVisitorLimit())},
                     {QStringLiteral("records"), fill(QStringLiteral("orders/asp-records.asp"))},
                     {QStringLiteral("orderKey"), fill(QStringLiteral("orders/order-key.asp"))},
                     {QStringLiteral("comments"),
                      s.CommentsBox ? fill(QStringLiteral("orders/asp-comments.asp")) : Fragment()},
                     {QStringLiteral("comment"),
                      s.Comments ? fill(QStringLiteral("orders/asp-row-comment.asp")) : Fragment()},
                     {QStringLiteral("amounts"), amounts},
                     {QStringLiteral("shipping"), aspShipping(s)},
                     {QStringLiteral("billing"), aspBilling(s)}}})
        .text();
}

// The category's own index page, beside the order scripts.
QString categoryIndexPage(const OrderScriptSettings& s) {
    return (s.TypePop == 2 ? s.AfileIndexName : s.FileIndexName) + s.filesuffix;
}

} // namespace

QString cartCookieExpiryScript(const OrderScriptSettings& s) {
    // Only where the page emptied the cart it was sent, as the order's own:
    // an old thank-you page or someone else's leaves the cart alone.
    return fragment(QStringLiteral("orders/cart-expiry.php"),
                    {{QStringLiteral("cookieName"), s.CookieName},
                     {QStringLiteral("cookiePath"), s.CookiePath}});
}

QString orderPageLink(const OrderScriptSettings& s) {
    if (s.PHPrefresh.trimmed().isEmpty())
        return categoryIndexPage(s);
    return s.FinalClearCart ? s.FinalClearCartURL : s.PHPrefresh;
}

QString CreatePHPemail(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    return PHPemailCode(s, gateway, thanksPage(s, gateway));
}

QString CreateThanksPHP(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    // The order as it was placed, read back by its key: the page the
    // shopper is sent to after the post, which a reload fetches again
    // without posting anything.
    const Fragment onward = leadsOnThroughClearCart(s)
                                ? fill(QStringLiteral("orders/thanks-onward.php"),
                                       {.texts = {{QStringLiteral("emptied"), s.FinalClearCartURL},
                                                  {QStringLiteral("kept"), s.PHPrefresh}}})
                                : Fragment();
    return fill(QStringLiteral("orders/thanks-head.php"),
                {.fragments = {{QStringLiteral("helpers"),
                                fill(QStringLiteral("orders/helpers.php"))},
                               {QStringLiteral("onward"), onward}}})
               .text() +
           thanksPage(s, gateway, true);
}

QByteArray orderKeyLibrary(const OrderScriptSettings& s) {
    QString text =
        fill(QStringLiteral("orders/order-key-library.php"),
             {.fragments =
                  {{QStringLiteral("records"), fill(QStringLiteral("orders/locked-record.php"))},
                   {QStringLiteral("keys"),
                    fill(QStringLiteral("orders/order-key.php"),
                         {.texts = {{QStringLiteral("cookieName"), s.CookieName},
                                    {QStringLiteral("cookiePath"), s.CookiePath},
                                    {QStringLiteral("merchant"), s.phpto},
                                    {QStringLiteral("from"), s.phpfrom},
                                    {QStringLiteral("fieldsPerLine"),
                                     s.Comments ? QStringLiteral("6") : QStringLiteral("5")},
                                    {QStringLiteral("scriptSeconds"),
                                     QString::number(gateways::kOrderScriptSeconds)},
                                    {QStringLiteral("referenceDigits"),
                                     QString::number(
                                         gateways::gatewayPieces(s).referenceDigits)}}})}}})
            .text();
    text.replace(u'\r', u'\n');
    return text.toUtf8();
}

QString CreateClearCart(const OrderScriptSettings& s) {
    return fragment(QStringLiteral("orders/clearcart.php"),
                    {{QStringLiteral("cookieName"), s.CookieName},
                     {QStringLiteral("cookiePath"), s.CookiePath},
                     // A redirect to nowhere leaves the shopper on a blank page.
                     {QStringLiteral("target"),
                      s.PHPrefresh.trimmed().isEmpty() ? categoryIndexPage(s) : s.PHPrefresh}});
}

QString aspPageStart(const QString& preprocessing) {
    static const QRegularExpression directive(QStringLiteral(R"(^\s*<%@([^%]*)%>)"));
    // The page is written in UTF-8, so a code page the merchant's own
    // directive names would garble every text of it that is not ASCII.
    static const QRegularExpression codePage(QStringLiteral(R"(\s*\bcodepage\s*=\s*"?[^\s"%]*"?)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch own = directive.match(preprocessing);
    if (!own.hasMatch())
        return QStringLiteral("<%@ CodePage=65001 %>") + preprocessing;
    QString attributes = own.captured(1);
    attributes.remove(codePage);
    if (!attributes.endsWith(u' '))
        attributes += u' ';
    QString merged = preprocessing;
    merged.replace(own.capturedStart(1), own.capturedLength(1),
                   attributes + QStringLiteral("CodePage=65001 "));
    return merged;
}

QByteArray rootWebConfig() {
    QString text = fragment(QStringLiteral("orders/web.config"));
    text.replace(u'\r', u'\n');
    return text.toUtf8();
}

QString CreateASPemail(const OrderScriptSettings& s) {
    // Every answer of the order script is a refusal or a redirect: it shows
    // no page of its own.
    return aspPageStart(s.PreprocessingText) + aspScriptBlock(s);
}

namespace {

// What the ASP thank-you page and the ASP status script share: a placed
// order's lines taken out of the cart, or the whole cart emptied.
Fragment aspCartRest(const OrderScriptSettings& s) {
    return fill(QStringLiteral("orders/cart-rest.asp"),
                {.texts = {{QStringLiteral("cookieName"), s.CookieName},
                           {QStringLiteral("cookiePath"), s.CookiePath},
                           {QStringLiteral("fieldsPerLine"),
                            s.Comments ? QStringLiteral("6") : QStringLiteral("5")}}});
}

} // namespace

QString CreateOrderStatusASP(const OrderScriptSettings& s) {
    QString text =
        fill(QStringLiteral("orders/order-status.asp"),
             {.texts = {{QStringLiteral("cookieName"), s.CookieName},
                        {QStringLiteral("cookiePath"), s.CookiePath},
                        {QStringLiteral("from"), s.aspFrom},
                        {QStringLiteral("to"), s.aspTo}},
              .fragments =
                  {{QStringLiteral("records"), fill(QStringLiteral("orders/asp-records.asp"))},
                   {QStringLiteral("orderKey"), fill(QStringLiteral("orders/order-key.asp"))},
                   {QStringLiteral("cartRest"), aspCartRest(s)},
                   {QStringLiteral("mailer"), fill(QStringLiteral("orders/asp-mailer.asp"))}}})
            .text();
    return QStringLiteral("<%@ CodePage=65001 %>") + text;
}

QString CreateThanksASP(const OrderScriptSettings& s) {
    const Fragment script = fill(
        QStringLiteral("orders/thanks-script.asp"),
        {.texts = {{QStringLiteral("cookieName"), s.CookieName}},
         .fragments = {{QStringLiteral("records"), fill(QStringLiteral("orders/asp-records.asp"))},
                       {QStringLiteral("orderKey"), fill(QStringLiteral("orders/order-key.asp"))},
                       {QStringLiteral("cartRest"), aspCartRest(s)},
                       {QStringLiteral("refresh"),
                        s.ASPRefresh.isEmpty() ? Fragment()
                                               : refreshTag(QStringLiteral("3"), s.ASPRefresh)}}});
    const Fragment thanks =
        fill(QStringLiteral("orders/thanks-asp.html"),
             {.texts = {{QStringLiteral("indexPage"),
                         escape::urlLinkName(s.FileIndexName + s.filesuffix)}}});
    return thanksFrame(s, {.preprocessing = generated(aspPageStart(s.PreprocessingText)),
                           .script = script,
                           .hbodyend = generated(s.hbodyend),
                           .body = thanks});
}

QList<OrderScriptFile> orderScriptFiles(const OrderScriptSettings& s,
                                        const QString& categoryFolder) {
    QList<OrderScriptFile> files;
    const QString folder = categoryFolder.isEmpty() ? QString() : categoryFolder + u'/';
    const settings::FormTarget target = settings::orderMethodRow(s.method).target;
    if (target == settings::FormTarget::None || target == settings::FormTarget::FormMail)
        return files;
    if (target == settings::FormTarget::AspEmail) {
        files.append({folder + QStringLiteral("process.asp"), CreateASPemail(s).toUtf8()});
        files.append({folder + QStringLiteral("thanks.asp"), CreateThanksASP(s).toUtf8()});
        files.append(
            {folder + QStringLiteral("order-status.asp"), CreateOrderStatusASP(s).toUtf8()});
        // IIS reads no .htaccess.
        files.append({QStringLiteral("web.config"), rootWebConfig()});
        return files;
    }
    QString process = CreatePHPemail(s, gateways::gatewayPieces(s));
    process.replace(u'\r', u'\n');
    files.append({folder + QStringLiteral("process.php"), process.toUtf8()});
    files.append({folder + QLatin1String(priceCheckName), priceCheckLibrary()});
    files.append({folder + QStringLiteral("order-key.php"), orderKeyLibrary(s)});
    // The pages ask it what became of the orders their cart sent.
    files.append(
        {folder + QStringLiteral("order-status.php"),
         fragment(QStringLiteral("orders/order-status.php")).replace(u'\r', u'\n').toUtf8()});
    QString thanks = CreateThanksPHP(s, gateways::gatewayPieces(s));
    thanks.replace(u'\r', u'\n');
    files.append({folder + QStringLiteral("thanks.php"), thanks.toUtf8()});
    if (s.FinalClearCart || s.method == settings::methods::PHPEmail ||
        s.method == settings::methods::PayPalPro)
        files.append({folder + QStringLiteral("clearcart.php"), CreateClearCart(s).toUtf8()});
    files.append(gateways::gatewayFiles(s, categoryFolder));
    // The counters' start numbers print nothing when served, as the
    // records do; the .htaccess is a second wall where the server reads
    // it. The records need no such guard (their folder makes its own), and
    // an .htaccess a host does not allow fails every page of the shop, so
    // none is written for them alone.
    if (s.ordernum) {
        files.append({QLatin1String(counterStartName), counterStartFile()});
        files.append({QStringLiteral(".htaccess"), rootHtaccess()});
    }
    return files;
}

QByteArray counterStartFile() {
    return QByteArrayLiteral("<?php exit; ?>\ntransaction=10\nordernum=1\n");
}

QStringList replacedOrderFiles(const OrderScriptSettings& s) {
    const settings::FormTarget target = settings::orderMethodRow(s.method).target;
    if (target == settings::FormTarget::None || target == settings::FormTarget::FormMail ||
        target == settings::FormTarget::AspEmail)
        return {};
    return {QStringLiteral("transaction.dat"), QStringLiteral("ordernum.dat")};
}

} // namespace merxly::site::scripts
