#include "site/scripts/order_core.h"

#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"
#include "site/scripts/price_book.h"
#include "site/templates/template_renderer.h"

#include <QStringList>

namespace merxly::site::scripts {

namespace {

const QString L = QStringLiteral("\r");

// A single-quoted PHP literal holding the text exactly.
QString lit(const QString& text) {
    return u'\'' + escape::phpString(text) + u'\'';
}

QString separator() {
    return QStringLiteral(
               R"($my_body .= "****************************************************************\n";)") +
           L;
}

// "$my_body .= 'label= ' . posted_text('Field') . "\n";", with the
// label's own gap before the value.
QString labelLine(const QString& label, const QString& gap, const QString& field) {
    return QStringLiteral("$my_body .= ") + lit(label + gap) + QStringLiteral(" . posted_text('") +
           field + QStringLiteral("') . \"\\n\";") + L;
}

// The line of an amount added to the total only when the goods cost
// something (shipping, tax): an order that comes to nothing was charged
// none, and the mail says what was charged, so its lines add up.
QString chargedLine(const QString& label, const QString& field) {
    return QStringLiteral("$my_body .= ") + lit(label + QStringLiteral("= ")) +
           QStringLiteral(" . (order_free() ? '0.00' : posted_text('") + field +
           QStringLiteral("')) . \"\\n\";") + L;
}

QString mailCall(const QString& recipient, const OrderScriptSettings& s, bool withFooter) {
    QString body = QStringLiteral("$my_body");
    if (withFooter && !s.ClientEmailFooter.isEmpty())
        body += QStringLiteral(" . ") + lit(s.ClientEmailFooter);
    if (s.emailasattachment && !s.printMode())
        body = QStringLiteral("order_mail_attached(") + body + QStringLiteral(", $bound)");
    return QStringLiteral("mail(") + recipient + QStringLiteral(", order_mail_subject(") +
           lit(s.phpsubject) + QStringLiteral("), ") + body +
           QStringLiteral(", order_mail_headers($MailFrom));") + L;
}

QString customerCopy(const OrderScriptSettings& s) {
    if (!s.ClientEmail)
        return {};
    return QStringLiteral("if (shopper_copy_allowed($shopper_email)) ") +
           mailCall(QStringLiteral("$shopper_email"), s, true);
}

QString senderLines(const OrderScriptSettings& s) {
    QString text;
    if (!s.phpfrom.isEmpty()) {
        // Mail leaves from the merchant's own address, which passes today's
        // sender checks; the shopper is who a reply reaches.
        text += QStringLiteral("$MailFrom = ") + lit(QStringLiteral("From: ") + s.phpfrom) +
                QStringLiteral(" . \"\\n\";") + L;
        if (s.FromClient)
            text += QStringLiteral("if ($shopper_email !== '') $MailFrom .= 'Reply-To: ' . "
                                   "$shopper_email . \"\\n\";") +
                    L;
    } else if (s.FromClient) {
        text += QStringLiteral("if ($shopper_email !== '') $MailFrom = 'From: ' . $shopper_email "
                               ". \"\\n\";") +
                L;
    }
    return text;
}

QString merchantMail(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    return mailCall(lit(s.phpto), s, gateway.merchantFooter);
}

QString printStatements(const OrderScriptSettings& s) {
    if (s.phpPrint_Unix)
        return QStringLiteral("$fp = popen('/usr/bin/lpr', 'w');") + L +
               QStringLiteral("if ($fp !== false) {") + L +
               QStringLiteral("         fputs($fp,$my_body);") + L +
               QStringLiteral("         pclose($fp);") + L + QStringLiteral("}") + L;
    return QStringLiteral("$handle = printer_open();") + L +
           QStringLiteral("printer_write($handle,$my_body);") + L +
           QStringLiteral("printer_close($handle);") + L;
}

QString productLoop(const OrderScriptSettings& s) {
    const auto& t = s.PHPProcessText;
    QString row = QStringLiteral("$my_body23 .= ") + lit(t[3]) + QStringLiteral(" . ");
    if (s.CartProductID)
        row += QStringLiteral("$xn[$i] . ' ' . ");
    row += QStringLiteral("order_line_text($xd[$i] ?? '') . ") + lit(t[4]) +
           QStringLiteral(" . ($xc[$i] ?? '') . ") + lit(t[5]) +
           QStringLiteral(" . ($xq[$i] ?? '') . ") + lit(t[6]);
    row += s.Comments ? QStringLiteral(" . ' ' . ($xf[$i] ?? '') . \" \\n\";")
                      : QStringLiteral(" . \"\\n\";");
    return QStringLiteral("$my_body23 = '';") + L +
           QStringLiteral("foreach (ordered_rows($xn) as $i){ if (($xn[$i] ?? '') != '' )") + row +
           QStringLiteral("}") + L;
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
    if (s.BuiltInEncrypt) {
        // The pass phrase never stands in the script, only its keys.
        QString keys = QStringLiteral("$s1 = [];");
        int index = 0;
        const QList<uint> codes = s.BuiltInEncryptPassPhrase.toUcs4();
        for (const uint code : codes)
            keys +=
                QStringLiteral("$s1[%1] = %2;").arg(index++).arg(qint64(code) - kBuiltInKeyOffset);
        keys += QStringLiteral("$j = 0;") + L;
        return keys + fragment(QStringLiteral("orders/encrypt-builtin.php"),
                               {{QStringLiteral("keyCount"), QString::number(codes.size())}});
    }
    QString text;
    if (s.PGP) {
        text += QStringLiteral("putenv('PGPPATH=' . ") +
                lit(s.PGPphpPath + QStringLiteral("/.pgp")) + QStringLiteral(");") + L;
        text += QStringLiteral("$encrypt_arguments = ['-r', ") + lit(s.PGPUser) +
                QStringLiteral(", '-o', $crypted, '-a', $plainTxt];") + L;
    } else {
        text += QStringLiteral("putenv('GNUPGHOME=' . ") +
                lit(s.PGPphpPath + QStringLiteral("/.gnupg")) + QStringLiteral(");") + L;
        text += QStringLiteral("$encrypt_arguments = ['--encrypt', '-ao', $crypted, '-r', ") +
                lit(s.PGPUser) + QStringLiteral(", $plainTxt];") + L;
    }
    const QString program = fragment(
        QStringLiteral("orders/encrypt-program.php"),
        {{QStringLiteral("tempFolder"), s.PGPTempPath}, {QStringLiteral("program"), s.PGPPath}});
    // The arguments name the two files, so they follow the names' making.
    const qsizetype afterNames = program.indexOf(QStringLiteral("$encrypted = '';"));
    return program.left(afterNames) + text + program.mid(afterNames);
}

QString orderText(const OrderScriptSettings& s) {
    QString text;
    if (!s.ClientEmailHeader.isEmpty())
        text += QStringLiteral("$my_body .= ") + lit(escape::html(s.ClientEmailHeader)) +
                QStringLiteral(" . \"\\n\";") + L;
    text += separator();
    text += QStringLiteral("$my_body .= ") + lit(escape::html(s.PHPProcessText[1])) +
            QStringLiteral(" . \"\\n\";") + L;
    text += QStringLiteral("$my_body .= ") + lit(escape::html(s.PHPProcessText[2])) +
            QStringLiteral(" . date(\"F j, Y, g:i a\") . \"\\n\";") + L;
    text += separator();
    text += productLoop(s);
    text += QStringLiteral("$my_body .= $my_body23;") + L;
    text += QStringLiteral(R"($my_body .= "************************************\n";)") + L;
    if (s.shippingLines) {
        text += labelLine(s.TextShipType, QStringLiteral("= "), QStringLiteral("ship_type_name"));
        text += chargedLine(s.TextShipTotal, QStringLiteral("shiptotal"));
    }
    if (s.SalesBox)
        text += chargedLine(s.SalesTitle, QStringLiteral("saletotal"));
    if (s.ProcessFee)
        text += labelLine(s.ProcessFeeText, QStringLiteral(" = "), QStringLiteral("pftotal"));
    text += QStringLiteral("$my_body .= price_book_mail_lines();") + L;
    text += labelLine(s.TextTotal, QStringLiteral("= "), QStringLiteral("total"));
    text += separator();

    if (s.SI[0]) {
        text += separator();
        text +=
            QStringLiteral("$my_body .= ") + lit(s.SIHeadtext) + QStringLiteral(" . \"\\n\";") + L;
        text += separator();
        if (s.SISameBI)
            text += QStringLiteral("if (posted_text('SameAsBill')) {$my_body .= ") +
                    lit(s.SISameBIText) + QStringLiteral(" . \"\\n\";}") + L;
        static const char* const shipping[] = {nullptr, "Name",    "Street", "City", "State",
                                               "Zip",   "Country", "Phone",  "Fax"};
        for (int i = 1; i <= 8; ++i) {
            if (s.SI[i])
                text += labelLine(s.SIText[i], i == 6 ? QStringLiteral("=") : QStringLiteral("= "),
                                  QString::fromLatin1(shipping[i]));
        }
    }
    if (s.CommentsBox) {
        text += separator();
        text += labelLine(s.PHPProcessText[7], {}, QStringLiteral("theComments"));
    }
    const bool cardLines = s.BI[0] && s.paymentOffered();
    if (s.BI[0]) {
        text += separator();
        text +=
            QStringLiteral("$my_body .= ") + lit(s.BIHeadText) + QStringLiteral(" . \"\\n\";") + L;
        text += separator();
        static const char* const billing[] = {nullptr, "BName",    "BStreet", "BCity", "BState",
                                              "BZip",  "BCountry", "BPhone",  "BFax",  "BEmail"};
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 18}) {
            if (s.BI[i])
                text += labelLine(s.BIText[i], i == 6 ? QStringLiteral("=") : QStringLiteral("= "),
                                  i == 18 ? QStringLiteral("BCompany")
                                          : QString::fromLatin1(billing[i]));
        }
        if (cardLines)
            text += labelLine(s.biPMText, QStringLiteral("= "), QStringLiteral("Bill_Type"));
        // The shopper's copy is the order up to here: never a card line.
        text += customerCopy(s);
    }
    if (cardLines) {
        // Only a mail that nobody but the merchant can read carries the whole
        // number; a charged card needs no more than its last four digits.
        const bool sealed =
            s.PHPSecure && !s.BuiltInEncrypt && !s.PGP && !s.printMode() && !s.chargedByGateway();
        if (!sealed)
            text += QStringLiteral("$my_body .= ") +
                    lit(s.biccnText + QStringLiteral("= XXXXXXXXXXXX")) +
                    QStringLiteral(" . substr(posted_text('CCnumber'), -4) . \"\\n\";") + L;
        else
            text += labelLine(s.biccnText, QStringLiteral("= "), QStringLiteral("CCnumber"));
        text += labelLine(s.BIcceText, QStringLiteral("= "), QStringLiteral("CCdate"));
    }
    // The security code is never mailed, printed or stored.
    text += separator();
    text +=
        QStringLiteral(R"($my_body .= "This Order was created using Merxly Professional\n";)") + L;
    text += separator();
    if (!s.ClientEmailFooter.isEmpty())
        text += QStringLiteral("$my_body .= ") + lit(s.ClientEmailFooter) +
                QStringLiteral(" . \"\\n\";") + L;
    return text;
}

QString PHPemailCode(const OrderScriptSettings& s, const GatewayPieces& gateway) {
    // Only a POST that carries lines goes on, and nothing is recorded,
    // charged or mailed before the server has priced the order itself and
    // claimed the order form's one-time key.
    QString text = fragment(QStringLiteral("orders/request-guard.php"));
    // Before anything that reads the post: the card gateways' own code runs
    // ahead of the helpers.
    text += QStringLiteral("<?php") + L + pages::postedTextPhp() + QStringLiteral("?>") + L;
    text += priceCheckHook() + L;
    text += orderKeyHook(QStringLiteral("thanks.php")) + L;
    text += gateway.directPayment;
    text += QStringLiteral("<?php ") + L;
    text += fragment(QStringLiteral("orders/helpers.php"));
    text += fragment(QStringLiteral("orders/mail-helpers.php"));
    if (s.printMode() && !s.phpPrint_Unix)
        // Printing on a Windows server needs an extension that today's PHP
        // no longer has: say so before anything is charged or mailed.
        text +=
            QStringLiteral("if (!function_exists('printer_open')) { die('This server cannot print "
                           "orders: the PHP printer extension is missing.'); }") +
            L;
    text += gateway.guard;
    text += orderRecording(s, gateway, QStringLiteral("thanks.php"));
    text += QStringLiteral("?> ") + L;
    return text;
}

QString orderRecording(const OrderScriptSettings& s, const GatewayPieces& gateway,
                       const QString& thanksPage) {
    QString text;
    for (const char* name : {"n", "d", "c", "q", "f"})
        text += QStringLiteral("$x%1 = posted_rows('%1');").arg(QLatin1String(name)) + L;
    if (s.MYSQL)
        text += CreateMySQLInsert(s);
    text += QStringLiteral("error_reporting(E_ALL); ") + L;
    if (s.ordernum)
        text += CreatePHPordernum();
    text += gateway.charge;
    text += gateway.approvalOpening;
    text += QStringLiteral("$my_body = \"\";") + L;
    text += QStringLiteral("$MailFrom = '';") + L;
    text += QStringLiteral("$from_name = '';") + L;
    text += QStringLiteral("$from_email = '';") + L;
    text += QStringLiteral("$shopper_email = shopper_address();") + L;
    if (s.ordernum)
        text += fragment(QStringLiteral("orders/order-number-taken.php"));
    const bool attachment = s.emailasattachment && !s.printMode();
    if (!s.printMode()) {
        text += senderLines(s);
        if (attachment)
            text += fragment(QStringLiteral("orders/attachment-head.php"));
    }
    text += orderText(s);
    if (s.ordernum)
        // For the merchant only: the shopper's copy has left already.
        text += QStringLiteral("$my_body .= $counter_note;") + L;
    if (!s.printMode()) {
        if (s.PHPSecure)
            text += CreatePHPSecureEmail(s);
        text += merchantMail(s, gateway);
    } else {
        text += printStatements(s);
    }
    // Placed: the key is spent and the shopper sent to the thank-you page.
    text += QStringLiteral("$order_shown = ['n' => $xn, 'd' => $xd, 'c' => $xc, 'q' => $xq, 'f' => "
                           "$xf, 'trans' => (string) ($trans ?? ''), 'order' => (string) ($order "
                           "?? '')];") +
            L;
    text += QStringLiteral("order_key_placed(") + lit(thanksPage) +
            QStringLiteral(", $order_shown + ($order_extra ?? []));") + L;
    text += gateway.approvalClosing;
    return text;
}

QString orderKeyHook(const QString& thanksPage) {
    return QStringLiteral("<?php require_once __DIR__ . '/order-key.php'; order_key_claim(") +
           lit(thanksPage) + QStringLiteral("); ?>");
}

} // namespace merxly::site::scripts
