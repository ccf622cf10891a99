#include "site/scripts/order_core.h"

#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/card_numbers.h"
#include "site/scripts/price_book.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::scripts {

namespace {

using Texts = QMap<QString, QString>;
using Fragments = QMap<QString, Fragment>;

Fragment mailLine(const QString& text) {
    return fill(QStringLiteral("orders/mail-line.php"),
                {.texts = {{QStringLiteral("text"), text}}});
}

// A posted field's line of the mail, its label ending in its own gap.
Fragment mailField(const QString& label, const QString& field) {
    return fill(QStringLiteral("orders/mail-field.php"),
                {.texts = {{QStringLiteral("label"), label}, {QStringLiteral("field"), field}}});
}

// The line of an amount added to the total only when the goods cost
// something (shipping, tax): an order that comes to nothing was charged
// none, and the mail says what was charged, so its lines add up.
Fragment chargedLine(const QString& label, const QString& field) {
    return fill(QStringLiteral("orders/mail-charged.php"),
                {.texts = {{QStringLiteral("label"), label + QStringLiteral("= ")},
                           {QStringLiteral("field"), field}}});
}

Fragment mailBody(const OrderScriptSettings& s, bool withFooter) {
    const Fragment footer = withFooter && !s.ClientEmailFooter.isEmpty()
                                ? fill(QStringLiteral("orders/mail-footer.php"),
                                       {.texts = {{QStringLiteral("footer"), s.ClientEmailFooter}}})
                                : Fragment();
    const Fragment body = fill(QStringLiteral("orders/mail-body.php"),
                               {.fragments = {{QStringLiteral("footer"), footer}}});
    if (s.emailasattachment && !s.printMode())
        return fill(QStringLiteral("orders/mail-body-attached.php"),
                    {.fragments = {{QStringLiteral("body"), body}}});
    return body;
}

Fragment customerCopy(const OrderScriptSettings& s) {
    if (!s.ClientEmail)
        return {};
    return fill(QStringLiteral("orders/mail-shopper.php"),
                {.texts = {{QStringLiteral("subject"), s.phpsubject}},
                 .fragments = {{QStringLiteral("body"), mailBody(s, true)}}});
}

Fragment senderLines(const OrderScriptSettings& s) {
    if (!s.phpfrom.isEmpty()) {
        // Mail leaves from the merchant's own address, which passes today's
        // sender checks; the shopper is who a reply reaches.
        Fragment text =
            fill(QStringLiteral("orders/mail-sender.php"),
                 {.texts = {{QStringLiteral("from"), QStringLiteral("From: ") + s.phpfrom}}});
        if (s.FromClient)
            text += fill(QStringLiteral("orders/mail-reply-to.php"));
        return text;
    }
    if (s.FromClient)
        return fill(QStringLiteral("orders/mail-from-shopper.php"));
    return {};
}

Fragment merchantMail(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    // Without a charge the merchant's mail is the order, and one that cannot
    // be sent refuses it; a charged order is placed and keeps its text.
    const Fragment unsent =
        fill(s.chargedByGateway() ? QStringLiteral("orders/mail-unsent-kept.php")
                                  : QStringLiteral("orders/mail-unsent-refused.php"));
    return fill(
        QStringLiteral("orders/mail-merchant.php"),
        {.texts = {{QStringLiteral("to"), s.phpto}, {QStringLiteral("subject"), s.phpsubject}},
         .fragments = {{QStringLiteral("body"), mailBody(s, gateway.merchantFooter)},
                       {QStringLiteral("unsent"), unsent}}});
}

// The printed order is the merchant's copy, so it opens as the merchant's
// mail does (with the word of a card number masked outside its field).
Fragment printStatements(const OrderScriptSettings& s) {
    return fill(s.phpPrint_Unix ? QStringLiteral("orders/print-unix.php")
                                : QStringLiteral("orders/print-windows.php"),
                {.fragments = {{QStringLiteral("body"), mailBody(s, false)}}});
}

// The mail's amounts between the goods and the total.
Fragment amountLines(const OrderScriptSettings& s) {
    Fragment text;
    if (s.shippingLines) {
        text += mailField(s.TextShipType + QStringLiteral("= "), QStringLiteral("ship_type_name"));
        text += chargedLine(s.TextShipTotal, QStringLiteral("shiptotal"));
    }
    if (s.SalesBox)
        text += chargedLine(s.SalesTitle, QStringLiteral("saletotal"));
    if (s.ProcessFee)
        text += mailField(s.ProcessFeeText + QStringLiteral(" = "), QStringLiteral("pftotal"));
    return text;
}

// A field's label with its gap before the value; the country's has none.
QString gapped(const QString& label, int field) {
    return label + (field == 6 ? QStringLiteral("=") : QStringLiteral("= "));
}

Fragment shippingLines(const OrderScriptSettings& s) {
    if (!s.SI[0])
        return {};
    static const char* const shipping[] = {nullptr, "Name",    "Street", "City", "State",
                                           "Zip",   "Country", "Phone",  "Fax"};
    Fragment fields;
    for (int i = 1; i <= 8; ++i) {
        if (s.SI[i])
            fields += mailField(gapped(s.SIText[i], i), QString::fromLatin1(shipping[i]));
    }
    const Fragment sameAsBill = s.SISameBI
                                    ? fill(QStringLiteral("orders/mail-same-as-bill.php"),
                                           {.texts = {{QStringLiteral("text"), s.SISameBIText}}})
                                    : Fragment();
    return fill(QStringLiteral("orders/mail-shipping.php"),
                {.texts = {{QStringLiteral("head"), s.SIHeadtext}},
                 .fragments = {{QStringLiteral("sameAsBill"), sameAsBill},
                               {QStringLiteral("fields"), fields}}});
}

Fragment billingLines(const OrderScriptSettings& s) {
    if (!s.BI[0])
        return {};
    static const char* const billing[] = {nullptr, "BName",    "BStreet", "BCity", "BState",
                                          "BZip",  "BCountry", "BPhone",  "BFax",  "BEmail"};
    Fragment fields;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 18}) {
        if (s.BI[i])
            fields += mailField(gapped(s.BIText[i], i), i == 18 ? QStringLiteral("BCompany")
                                                                : QString::fromLatin1(billing[i]));
    }
    if (s.paymentOffered())
        fields += mailField(s.biPMText + QStringLiteral("= "), QStringLiteral("Bill_Type"));
    // The shopper's copy is the order up to here: never a card line.
    return fill(QStringLiteral("orders/mail-billing.php"),
                {.texts = {{QStringLiteral("head"), s.BIHeadText}},
                 .fragments = {{QStringLiteral("fields"), fields},
                               {QStringLiteral("shopperCopy"), customerCopy(s)}}});
}

Fragment cardLines(const OrderScriptSettings& s) {
    if (!s.BI[0] || !s.paymentOffered())
        return {};
    // Only a mail that nobody but the merchant can read carries the whole
    // number; a charged card needs no more than its last four digits.
    const bool sealed =
        s.PHPSecure && !s.BuiltInEncrypt && !s.PGP && !s.printMode() && !s.chargedByGateway();
    const Fragment number =
        sealed ? mailField(s.biccnText + QStringLiteral("= "), QStringLiteral("CCnumber"))
               : fill(QStringLiteral("orders/mail-card-masked.php"),
                      {.texts = {{QStringLiteral("label"),
                                  s.biccnText + QStringLiteral("= XXXXXXXXXXXX")}}});
    // The security code is never mailed, printed or stored.
    return fill(QStringLiteral("orders/mail-card.php"),
                {.texts = {{QStringLiteral("expiryLabel"), s.BIcceText + QStringLiteral("= ")}},
                 .fragments = {{QStringLiteral("number"), number}}});
}

Fragment orderTextFragment(const OrderScriptSettings& s) {
    const auto& t = s.PHPProcessText;
    const Fragment comments =
        s.CommentsBox ? fill(QStringLiteral("orders/mail-comments.php"),
                             {.texts = {{QStringLiteral("label"), s.PHPProcessText[7]}}})
                      : Fragment();
    return fill(
        QStringLiteral("orders/mail-text.php"),
        {.texts = {{QStringLiteral("ordered"), escape::html(t[1])},
                   {QStringLiteral("orderedOn"), escape::html(t[2])},
                   {QStringLiteral("before"), t[3]},
                   {QStringLiteral("cost"), t[4]},
                   {QStringLiteral("quantity"), t[5]},
                   {QStringLiteral("after"), t[6]}},
         .fragments = {
             {QStringLiteral("header"), s.ClientEmailHeader.isEmpty()
                                            ? Fragment()
                                            : mailLine(escape::html(s.ClientEmailHeader))},
             {QStringLiteral("number"),
              s.CartProductID ? fill(QStringLiteral("orders/mail-row-number.php")) : Fragment()},
             {QStringLiteral("rowEnd"),
              fill(s.Comments ? QStringLiteral("orders/mail-row-comment.php")
                              : QStringLiteral("orders/mail-row-end.php"))},
             {QStringLiteral("amounts"), amountLines(s)},
             {QStringLiteral("total"),
              mailField(s.TextTotal + QStringLiteral("= "), QStringLiteral("total"))},
             {QStringLiteral("shipping"), shippingLines(s)},
             {QStringLiteral("comments"), comments},
             {QStringLiteral("billing"), billingLines(s)},
             {QStringLiteral("card"), cardLines(s)},
             {QStringLiteral("footer"),
              s.ClientEmailFooter.isEmpty() ? Fragment() : mailLine(s.ClientEmailFooter)}}});
}

Fragment encryption(const OrderScriptSettings& s) {
    if (s.BuiltInEncrypt) {
        // The pass phrase never stands in the script, only its keys.
        Fragment keys;
        int index = 0;
        const QList<uint> codes = s.BuiltInEncryptPassPhrase.toUcs4();
        for (const uint code : codes)
            keys += fill(QStringLiteral("orders/encrypt-key.php"),
                         {.texts = {{QStringLiteral("index"), QString::number(index++)},
                                    {QStringLiteral("key"),
                                     QString::number(qint64(code) - kBuiltInKeyOffset)}}});
        return fill(QStringLiteral("orders/encrypt-builtin.php"),
                    {.texts = {{QStringLiteral("keyCount"), QString::number(codes.size())}},
                     .fragments = {{QStringLiteral("keys"), keys}}});
    }
    const Texts program = {
        {QStringLiteral("home"),
         s.PGPphpPath + (s.PGP ? QStringLiteral("/.pgp") : QStringLiteral("/.gnupg"))},
        {QStringLiteral("user"), s.PGPUser}};
    return fill(QStringLiteral("orders/encrypt-program.php"),
                {.texts = {{QStringLiteral("tempFolder"), s.PGPTempPath},
                           {QStringLiteral("program"), s.PGPPath}},
                 .fragments = {{QStringLiteral("arguments"),
                                fill(s.PGP ? QStringLiteral("orders/encrypt-pgp.php")
                                           : QStringLiteral("orders/encrypt-gnupg.php"),
                                     {.texts = program})}}});
}

// The order's text, and with order numbers the numbers taken around it.
Fragment orderLines(const OrderScriptSettings& s) {
    Fragment text;
    if (!s.printMode()) {
        text += senderLines(s);
        if (s.emailasattachment)
            text += fill(QStringLiteral("orders/attachment-head.php"));
    }
    text += orderTextFragment(s);
    if (!s.ordernum)
        return text;
    // The counters' note is for the merchant only: the shopper's copy has
    // left already.
    return fill(QStringLiteral("orders/order-numbered.php"),
                {.fragments = {{QStringLiteral("order"), text}}});
}

// The shopper's copy, made with the order's text, leaves after the order
// itself has gone to the merchant: a refused order sends the shopper none.
Fragment delivery(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    const Fragment copy = s.ClientEmail && s.BI[0]
                              ? fill(QStringLiteral("orders/mail-shopper-send.php"))
                              : Fragment();
    if (s.printMode())
        return printStatements(s) + copy;
    return (s.PHPSecure ? encryption(s) : Fragment()) + merchantMail(s, gateway) + copy;
}

} // namespace

QString CreatePHPordernum() {
    return fragment(QStringLiteral("orders/order-numbers.php"));
}

QString CreateMySQLInsert(const OrderScriptSettings& s) {
    return fragment(QStringLiteral("orders/mysql.php"),
                    {{QStringLiteral("host"), s.MYSQLhost},
                     {QStringLiteral("database"), s.MYSQLdb},
                     {QStringLiteral("user"), s.MYSQLuser},
                     {QStringLiteral("password"), s.MYSQLpass}});
}

QString CreatePHPSecureEmail(const OrderScriptSettings& s) {
    return encryption(s).text();
}

QString orderText(const OrderScriptSettings& s) {
    return orderTextFragment(s).text();
}

QString PHPemailCode(const OrderScriptSettings& s, const GatewayPieces& gateway,
                     const QString& page) {
    // Only a POST that carries lines goes on, and nothing is recorded,
    // charged or mailed before the server has priced the order itself and
    // claimed the order form's one-time key. The card gateways' guards run
    // first, before the price check and the claim, so that a server that
    // cannot reach the gateway holds no key; their charging code runs
    // before anything that reads the post, ahead of the helpers.
    // Printing on a Windows server needs an extension that today's PHP no
    // longer has: that is said before anything is charged or mailed.
    const QString thanks = QStringLiteral("thanks.php");
    return fill(QStringLiteral("orders/process.php"),
                {.fragments =
                     {{QStringLiteral("postedText"), Fragment::generated(pages::postedTextPhp())},
                      {QStringLiteral("cardsMasked"),
                       fill(QStringLiteral("orders/posted-cards.php"),
                            {.texts = {{QStringLiteral("issuers"), cardIssuerTable()}}})},
                      {QStringLiteral("priceCheck"), Fragment::generated(priceCheckHook())},
                      {QStringLiteral("orderKey"), Fragment::generated(orderKeyHook(thanks))},
                      {QStringLiteral("directPayment"), Fragment::generated(gateway.directPayment)},
                      {QStringLiteral("helpers"), fill(QStringLiteral("orders/helpers.php"))},
                      {QStringLiteral("mailHelpers"),
                       fill(QStringLiteral("orders/mail-helpers.php"))},
                      {QStringLiteral("printerCheck"),
                       s.printMode() && !s.phpPrint_Unix
                           ? fill(QStringLiteral("orders/printer-check.php"))
                           : Fragment()},
                      {QStringLiteral("guard"), Fragment::generated(gateway.guard)},
                      {QStringLiteral("recording"),
                       Fragment::generated(orderRecording(s, gateway, thanks))},
                      {QStringLiteral("page"), Fragment::generated(page)}}})
        .text();
}

QString orderRecording(const OrderScriptSettings& s, const GatewayPieces& gateway,
                       const QString& thanksPage) {
    // Placed: the key is spent and the shopper sent to the thank-you page.
    return fill(QStringLiteral("orders/order-recording.php"),
                {.texts = {{QStringLiteral("thanksPage"), thanksPage}},
                 .fragments = {{QStringLiteral("record"),
                                s.MYSQL ? Fragment::generated(CreateMySQLInsert(s)) : Fragment()},
                               {QStringLiteral("numbers"),
                                s.ordernum ? fill(QStringLiteral("orders/order-numbers.php"))
                                           : Fragment()},
                               {QStringLiteral("charge"), Fragment::generated(gateway.charge)},
                               {QStringLiteral("approvalOpening"),
                                Fragment::generated(gateway.approvalOpening)},
                               {QStringLiteral("order"), orderLines(s)},
                               {QStringLiteral("delivery"), delivery(s, gateway)},
                               {QStringLiteral("approvalClosing"),
                                Fragment::generated(gateway.approvalClosing)}}})
        .text();
}

QString orderKeyHook(const QString& thanksPage) {
    return fragment(QStringLiteral("orders/order-key-claim.php"),
                    {{QStringLiteral("thanksPage"), thanksPage}});
}

} // namespace merxly::site::scripts
