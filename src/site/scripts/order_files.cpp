#include "site/scripts/order_files.h"

#include "site/escape/escape.h"
#include "site/pages/include_files.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/gateways/gateway_files.h"
#include "site/scripts/price_book.h"
#include "site/scripts/price_book_asp.h"
#include "site/scripts/root_htaccess.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>

namespace merxly::site::scripts {

namespace {

const QString L = QStringLiteral("\r");

// The template's own body tag taken out when a custom template is used, so
// the page keeps the generated one only.
QString bodyCustom(const OrderScriptSettings& s, const QString& text) {
    if (!s.CustomTemplate)
        return text;
    QString result = text;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("<body.*>")).match(result);
    if (match.hasMatch())
        result.remove(match.capturedStart(), match.capturedLength());
    return result;
}

// The page that refreshes to the address after some seconds.
QString refreshTag(const QString& seconds, const QString& address) {
    return fragment(QStringLiteral("orders/refresh-meta.html"),
                    {{QStringLiteral("seconds"), seconds}, {QStringLiteral("url"), address}});
}

// `keyed`: the page of an order placed under its key, which leads through
// the clear-cart page only when it emptied the cart it was sent, so that an
// old thank-you page or someone else's leaves a new cart whole. The choice
// is $thanks_onward, set before the page.
QString thanksPage(const OrderScriptSettings& s, const GatewayPieces& gateway, bool keyed = false) {
    const bool approval = s.approvalTested();
    const QString trimmed = s.PHPrefresh.trimmed();
    const bool onward = keyed && s.FinalClearCart && !trimmed.isEmpty();
    QString head;
    const QString target = orderPageLink(s);
    if (!trimmed.isEmpty()) {
        // The tag is echoed from a PHP string, so the address is escaped for
        // the page first and then for the string.
        if (approval)
            head = fragment(QStringLiteral("orders/thanks-refresh-approved.php"),
                            {{QStringLiteral("url"), escape::attribute(s.PHPrefresh)}});
        else if (onward)
            head = fragment(QStringLiteral("orders/refresh-meta-onward.php"),
                            {{QStringLiteral("seconds"), QStringLiteral("4")}});
        else
            head = refreshTag(QStringLiteral("4"), target);
    }
    // What the page says after the order, with the link on.
    const QString message = fragment(QStringLiteral("orders/thanks-message.html"),
                                     {{QStringLiteral("text"), s.PHPProcessBodyText},
                                      {QStringLiteral("target"), target},
                                      {QStringLiteral("linkText"), s.PHPProcessBody1Text}});
    const QMap<QString, QString> onwardMessage{{QStringLiteral("text"), s.PHPProcessBodyText},
                                               {QStringLiteral("linkText"), s.PHPProcessBody1Text}};

    // Each row field as the page shows it: a backslash the browser put before
    // a double quote taken away, then escaped for the page.
    const auto shown = [](const char* rows) {
        return QStringLiteral("htmlspecialchars(str_replace('\\\\\"', '\"', ($%1[$i] ?? '')), "
                              "ENT_QUOTES)")
            .arg(QLatin1String(rows));
    };
    // The description keeps the thumbnail the order pages put before it.
    const QString description =
        QStringLiteral("shopper_html(str_replace('\\\\\"', '\"', ($xd[$i] ?? '')))");
    QString loop = QStringLiteral("$my_body31 = ''; foreach (ordered_rows($xn) as $i){ if "
                                  "(($xn[$i] ?? '') != '') {$my_body31 .= 'Product ' . ") +
                   shown("xn") + QStringLiteral(" . ' ' . ") + description +
                   QStringLiteral(" . ' @ cost ' . ") + shown("xc") +
                   QStringLiteral(" . ' with ' . ") + shown("xq") + QStringLiteral(" . ' ordered'");
    if (s.Comments)
        loop += QStringLiteral(" . ' comment ' . ") + shown("xf");
    loop += QStringLiteral(" . \"\\n<br>\";}}");

    QString b = fragment(QStringLiteral("orders/thanks-body-open.php"));
    b += pages::shopperTextPhp(s.thumbnailBase);
    b += QStringLiteral("$my_body1 = \"\";") + L;
    if (approval)
        b += QStringLiteral("if(($status[0] ?? '') == \"Approved\"){") + L;
    if (s.ordernum)
        b += fragment(QStringLiteral("orders/thanks-order-numbers.php"));
    b += fragment(QStringLiteral("orders/thanks-ordered-on.php"));
    b += loop + L;
    b += QStringLiteral("echo ($again_note ?? '') . ($gateway_said ?? '') . $my_body1 . "
                        "$my_body31;") +
         L;
    if (approval && onward) {
        QMap<QString, QString> values = onwardMessage;
        values.insert(QStringLiteral("declined"), escape::markup(s.PHPProcessBodyfailText));
        b += fragment(QStringLiteral("orders/thanks-approval-end-onward.php"), values);
    } else if (approval) {
        b += fragment(QStringLiteral("orders/thanks-approval-end.php"),
                      {{QStringLiteral("approved"), message},
                       {QStringLiteral("declined"), escape::markup(s.PHPProcessBodyfailText)}});
    } else if (onward) {
        b += fragment(QStringLiteral("orders/thanks-plain-end.php")) +
             fragment(QStringLiteral("orders/thanks-message-onward.php"), onwardMessage);
    } else {
        b += fragment(QStringLiteral("orders/thanks-plain-end.php")) + message;
    }

    QString page;
    page += s.body1 + s.titlefield + s.body7 + s.headHTML + head;
    page += bodyCustom(s, s.body2) + L;
    page += s.bodyField + L;
    page += s.body3 + L;
    page += s.hbody + L;
    page += pages::includeScriptTag(QStringLiteral("above.js")) + L;
    page += s.body4 + L;
    page += b + s.body5 + L;
    page += s.fbody + L;
    page += pages::includeScriptTag(QStringLiteral("below.js")) + L;
    page += gateway.thanksPageEnd;
    page += s.fbodyend + L;
    page += s.create + L;
    page += s.body6;
    return page;
}

// ---- process.asp ----

const QString kAspRule1 = QStringLiteral(
    "my_body = my_body +\"****************************************************************\"+ "
    "Chr(13) + Chr(10)");
const QString kAspRule2 = QStringLiteral(
    "my_body = my_body + \"****************************************************************\"+ "
    "Chr(13) + Chr(10)");

QString vb(const QString& text) {
    return QStringLiteral("\"") + escape::vbString(text) + QStringLiteral("\"");
}

QString aspLine(const QString& label, const QString& field) {
    return QStringLiteral("my_body = my_body +\"") + label +
           QStringLiteral("\" + request.form(\"") + field +
           QStringLiteral("\") + Chr(13) + Chr(10)") + L;
}

QString aspMailBlock(const OrderScriptSettings& s, bool customer) {
    QString t = QStringLiteral("Set Mailer = Server.CreateObject(\"CDONTS.NewMail\")") + L + L;
    t += QStringLiteral("my_subject=") + vb(s.aspSubject) + L;
    t += QStringLiteral("Mailer.From = ") + vb(s.aspFrom) + L;
    if (customer)
        t += QStringLiteral("Mailer.To = order_copy_to") + L;
    else
        t += QStringLiteral("Mailer.To = ") + vb(s.aspTo) + L;
    t += QStringLiteral("Mailer.Subject = my_subject") + L;
    if (customer && !s.ClientEmailFooter.isEmpty())
        t += QStringLiteral("Mailer.Body = my_body + ") + vb(s.ClientEmailFooter) + L;
    else
        t += QStringLiteral("Mailer.Body = my_body") + L;
    t += QStringLiteral("Mailer. BodyFormat = 1 ") + L;
    t += QStringLiteral("Mailer.MailFormat = 0") + L;
    t += QStringLiteral("Mailer.Send() ") + L;
    t += QStringLiteral("Set Mailer = Nothing") + L + L;
    return t;
}

QString aspScriptBlock(const OrderScriptSettings& s) {
    QString t = QStringLiteral("<% ") + L + QStringLiteral("Dim Mailer") + L +
                QStringLiteral("Dim my_subject , my_body") + L + QStringLiteral("Dim i , j ") + L +
                L;
    t += fragment(QStringLiteral("orders/request-guard.asp"));
    // The server prices the order before a line of the mail is written.
    t += aspPriceCheck() + aspVisitorLimit();
    t += fragment(QStringLiteral("orders/order-key.asp"));
    t += fragment(QStringLiteral("orders/order-key-claim.asp"));
    if (s.CommentsBox) {
        t += kAspRule1 + L;
        t += QStringLiteral("my_body = my_body + \"The Users Comment were:\"+ Chr(13) + Chr(10)") +
             L;
        t += QStringLiteral(
                 "my_body = my_body +  request.form(\"theComments\")+ Chr(13) + Chr(10)") +
             L;
    }
    t += kAspRule1 + L;
    t += QStringLiteral("my_body = my_body + \"The Order is as follows (the number shown is the "
                        "quantity ordered)\"+ Chr(13) + Chr(10)") +
         L;
    t += kAspRule2 + L;
    t += QStringLiteral("for i = 0 to j") + L;
    t += QStringLiteral("if (request.form(\"n[\"+CStr(i)+\"]\") <> \"\") then ") + L;
    t += QStringLiteral("  my_body =my_body + request.form(\"n[\"+CStr(i)+\"]\")+\" \" "
                        "+order_d(i)+ \" @ cost \" + order_c(i)") +
         L;
    t += QStringLiteral("  my_body =my_body + \" with \"+ order_q(i) +\" ordered\"");
    if (s.Comments)
        t += QStringLiteral(" + \" comment = \"+ request.form(\"f[\"+CStr(i)+\"]\") ");
    t += QStringLiteral("+ Chr(13) +Chr(10)") + L;
    t += QStringLiteral("end if") + L + QStringLiteral("next") + L;
    t += kAspRule1 + L;
    t += QStringLiteral("my_body = my_body + \"Shipping Total       = \" + "
                        "order_shiptotal+ Chr(13) + Chr(10)") +
         L;
    t +=
        QStringLiteral("If order_ship_type <> \"\" Then my_body = my_body + \"Shipping Method      "
                       "= \" + order_ship_type + Chr(13) + Chr(10)") +
        L;
    if (s.SalesBox)
        t += QStringLiteral("my_body = my_body +\"Sales Tax Total    = \" + "
                            "order_saletotal+ Chr(13) + Chr(10)") +
             L;
    if (s.ProcessFee)
        t += QStringLiteral("my_body = my_body +\"Process Fee    = \" + order_pftotal+ "
                            "Chr(13) + Chr(10)") +
             L;
    t += QStringLiteral("my_body = my_body + order_mail_lines") + L;
    t += QStringLiteral("my_body = my_body +\"Order Total             = \" + "
                        "order_total+ Chr(13) + Chr(10)") +
         L;
    if (s.SI[0]) {
        t += kAspRule1 + L;
        t += QStringLiteral("my_body = my_body + \"Shipping Information\"+ Chr(13) + Chr(10)") + L;
        t += kAspRule2 + L;
        if (s.SISameBI)
            t += aspLine(QStringLiteral("Shipping Address is the same as the Billing Address = "),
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
        static const char* const fields[] = {nullptr, "Name",    "Street", "City", "State",
                                             "Zip",   "Country", "Phone",  "Fax"};
        for (int i = 1; i <= 8; ++i) {
            if (s.SI[i])
                t += aspLine(QString::fromLatin1(labels[i]), QString::fromLatin1(fields[i]));
        }
    }
    if (s.BI[0]) {
        const bool cards = s.paymentOffered();
        t += kAspRule1 + L;
        t += QStringLiteral("my_body = my_body + \"Billing Information\"+ Chr(13) + Chr(10)") + L;
        t += kAspRule2 + L;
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
        static const char* const fields[] = {nullptr, "BName",    "BStreet", "BCity", "BState",
                                             "BZip",  "BCountry", "BPhone",  "BFax",  "BEmail"};
        for (int i = 1; i <= 9; ++i) {
            if (s.BI[i])
                t += aspLine(QString::fromLatin1(labels[i]), QString::fromLatin1(fields[i]));
        }
        if (cards)
            t += aspLine(QStringLiteral("Billing Method              = "),
                         QStringLiteral("Bill_Type"));
        // The shopper's copy goes before the card lines are added, and only
        // to one plain address.
        if (s.ClientEmail) {
            t += QStringLiteral("order_copy_to = request.form(\"BEmail\")") + L;
            t += QStringLiteral(
                     "order_check.Pattern = "
                     "\"^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$\"") +
                 L;
            t += QStringLiteral(
                     "If Len(order_copy_to) <= 254 And order_check.Test(order_copy_to) Then") +
                 L;
            t += QStringLiteral("If visitor_limit(\"mail\", 5, True) Then") + L;
            t += aspMailBlock(s, true);
            t += QStringLiteral("End If") + L;
            t += QStringLiteral("End If") + L;
        }
        if (cards) {
            // No GnuPG here: the mail carries the card's last four digits.
            t += QStringLiteral("my_body = my_body +\"Credit Card Number      = XXXXXXXXXXXX\" + "
                                "Right(request.form(\"CCnumber\"), 4) + Chr(13) + Chr(10)") +
                 L;
            t += aspLine(QStringLiteral("Credit Card Expire Date = "), QStringLiteral("CCDate"));
        }
    }
    t += kAspRule1 + L;
    t += QStringLiteral("my_body = my_body + \"This Order was created using Merxly Professional\"+ "
                        "Chr(13) + Chr(10)") +
         L;
    t += kAspRule1 + L;
    t += aspMailBlock(s, false);
    // Placed: the key is spent and the shopper sent to the thank-you page.
    t += QStringLiteral("Call order_key_book(order_key, \"placed\")") + L;
    t += QStringLiteral("order_key_redirect order_key, False") + L;
    t += QStringLiteral("%>") + L;
    return t;
}

} // namespace

QString cartCookieExpiryScript(const OrderScriptSettings& s) {
    const QString lf = QStringLiteral("\n");
    // Only where the page emptied the cart it was sent, as the order's own:
    // an old thank-you page or someone else's leaves the cart alone.
    return QStringLiteral("<?php if ($GLOBALS['order_key_cart_emptied'] ?? false) { ?>") +
           QStringLiteral("<script type=\"text/javascript\"> ") + lf +
           QStringLiteral("var today = new Date(); ") + lf + QStringLiteral(" var value=\"\";") +
           L + QStringLiteral(" var expiry = new Date(today.getTime()-10 );") + L +
           QStringLiteral("   document.cookie= \"") + escape::jsString(s.CookieName) +
           QStringLiteral("=value; expires=\" + expiry.toGMTString()+\";path=") +
           escape::jsString(s.CookiePath) + QStringLiteral(";\";") + L +
           QStringLiteral("  window['") + escape::jsString(s.CookieName) +
           QStringLiteral("'] = document.cookie;") + L + QStringLiteral("</script> ") +
           QStringLiteral("<?php } ?>") + lf;
}

QString orderPageLink(const OrderScriptSettings& s) {
    if (s.PHPrefresh.trimmed().isEmpty())
        return (s.TypePop == 2 ? s.AfileIndexName : s.FileIndexName) + s.filesuffix;
    return s.FinalClearCart ? s.FinalClearCartURL : s.PHPrefresh;
}

QString CreatePHPemail(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    return PHPemailCode(s, gateway) + thanksPage(s, gateway);
}

QString CreateThanksPHP(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    // The order as it was placed, read back by its key: the page the
    // shopper is sent to after the post, which a reload fetches again
    // without posting anything.
    QString text = QStringLiteral("<?php") + L +
                   QStringLiteral("require_once __DIR__ . '/order-key.php';") + L;
    text += fragment(QStringLiteral("orders/helpers.php"));
    text += QStringLiteral("$order_shown = order_key_thanks();") + L;
    text += QStringLiteral("foreach (['n', 'd', 'c', 'q', 'f'] as $field) ${'x' . $field} = "
                           "is_array($order_shown[$field] ?? null) ? $order_shown[$field] : [];") +
            L;
    text += QStringLiteral("$trans = (string) ($order_shown['trans'] ?? '');") + L;
    text += QStringLiteral("$order = (string) ($order_shown['order'] ?? '');") + L;
    text += QStringLiteral("$status = ['Approved'];") + L;
    text += QStringLiteral("$card_status = '';") + L;
    text += QStringLiteral("$again_note = order_key_again_note($order);") + L;
    text += QStringLiteral("$gateway_said = (string) ($order_shown['said'] ?? '');") + L;
    if (s.FinalClearCart && !s.PHPrefresh.trimmed().isEmpty())
        text += fragment(QStringLiteral("orders/thanks-onward.php"),
                         {{QStringLiteral("emptied"), s.FinalClearCartURL},
                          {QStringLiteral("kept"), s.PHPrefresh}});
    text += QStringLiteral("?>") + L;
    return text + thanksPage(s, gateway, true);
}

QByteArray orderKeyLibrary(const OrderScriptSettings& s) {
    QString text = QStringLiteral("<?php") + L +
                   fragment(QStringLiteral("orders/locked-record.php")) +
                   fragment(QStringLiteral("orders/order-key.php"),
                            {{QStringLiteral("cookieName"), s.CookieName},
                             {QStringLiteral("cookiePath"), s.CookiePath}});
    text.replace(u'\r', u'\n');
    return text.toUtf8();
}

QString CreateClearCart(const OrderScriptSettings& s) {
    return fragment(QStringLiteral("orders/clearcart.php"),
                    {{QStringLiteral("cookieName"), s.CookieName},
                     {QStringLiteral("cookiePath"), s.CookiePath},
                     {QStringLiteral("target"), s.PHPrefresh}});
}

QString CreateASPemail(const OrderScriptSettings& s) {
    // Every answer of the order script is a refusal or a redirect: it shows
    // no page of its own.
    return s.PreprocessingText + aspScriptBlock(s);
}

QString CreateThanksASP(const OrderScriptSettings& s) {
    QString script = QStringLiteral("<% ") + L +
                     QStringLiteral("Dim order_check, order_key, order_state, order_chunk, "
                                    "order_again") +
                     L + QStringLiteral("Set order_check = New RegExp") + L;
    script += fragment(QStringLiteral("orders/order-key.asp"));
    script += fragment(QStringLiteral("orders/order-key-thanks.asp"),
                       {{QStringLiteral("cookieName"), s.CookieName},
                        {QStringLiteral("cookiePath"), s.CookiePath}});
    script += QStringLiteral("%> ") + L;
    if (!s.ASPRefresh.isEmpty())
        script += refreshTag(QStringLiteral("3"), s.ASPRefresh);
    const QString thanks = fragment(
        QStringLiteral("orders/thanks-asp.html"),
        {{QStringLiteral("indexPage"), escape::urlLinkName(s.FileIndexName + s.filesuffix)}});
    QString page;
    page += s.PreprocessingText + s.body1 + s.titlefield + s.body7 + s.headHTML;
    page += bodyCustom(s, s.body2);
    page += script + L;
    page += s.bodyField + L;
    page += s.body3 + L;
    page += s.hbody + L;
    page += pages::includeScriptTag(QStringLiteral("above.js")) + L;
    page += s.hbodyend;
    page += s.body4 + L;
    page += thanks;
    page += s.body5 + L;
    page += s.fbody + L;
    page += pages::includeScriptTag(QStringLiteral("below.js")) + L;
    page += s.fbodyend + L;
    page += s.create + L;
    page += s.body6;
    return page;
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
        return files;
    }
    QString process = CreatePHPemail(s, gateways::gatewayPieces(s));
    process.replace(u'\r', u'\n');
    files.append({folder + QStringLiteral("process.php"), process.toUtf8()});
    files.append({folder + QLatin1String(priceCheckName), priceCheckLibrary()});
    files.append({folder + QStringLiteral("order-key.php"), orderKeyLibrary(s)});
    QString thanks = CreateThanksPHP(s, gateways::gatewayPieces(s));
    thanks.replace(u'\r', u'\n');
    files.append({folder + QStringLiteral("thanks.php"), thanks.toUtf8()});
    if (s.FinalClearCart || s.method == OrderMethod::PHPEmail || s.method == OrderMethod::PayPalPro)
        files.append({folder + QStringLiteral("clearcart.php"), CreateClearCart(s).toUtf8()});
    files.append(gateways::gatewayFiles(s, categoryFolder));
    if (s.ordernum) {
        files.append({QStringLiteral("transaction.dat"), QByteArrayLiteral("10\n")});
        files.append({QStringLiteral("ordernum.dat"), QByteArrayLiteral("1\n")});
    }
    // Servers that read it keep the counters and the records the scripts
    // make from being fetched.
    files.append({QStringLiteral(".htaccess"), rootHtaccess()});
    return files;
}

} // namespace merxly::site::scripts
