#include "site/pages/email_friend.h"

#include "base/image_file_names.h"
#include "base/xml_element.h"
#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"
#include "site/templates/template_renderer.h"

#include <QStringList>
#include <QUrl>

using merxly::base::kCr;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// Every character but the unreserved ones percent-encoded as UTF-8.
QString queryValue(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString lines(const QStringList& list) {
    return list.join(u'\n') + u'\n';
}

// Request values reach the page only through these helpers: a missing or
// non-text value counts as empty, and echoing escapes quotes too.
QString phpHelpers() {
    return QString(postedTextPhp()).replace(u'\r', u'\n') +
           QStringLiteral(
               "function mxh($v) { return htmlspecialchars($v, ENT_QUOTES | ENT_SUBSTITUTE, "
               "'UTF-8'); }\n"
               "function mxcap($v, $n) { return preg_match('/^.{0,' . $n . '}/su', $v, $m) === 1 ? "
               "$m[0] : substr($v, 0, $n); }\n");
}

QString phpLiteral(const QString& text) {
    return u'\'' + escape::phpString(text) + u'\'';
}

QString formContent(const Settings& s) {
    const QString labelRight = QStringLiteral("<TD align=\"right\">");
    const QString labelWide = QStringLiteral("<TD align=\"right\" width=\"40%\" height=\"30\">");
    const QString field = QStringLiteral("<TD align=\"left\" width=\"66%\" valign=\"top\">");
    const QString rowEnd = QStringLiteral("</TD> </TR>");
    auto input = [](const char* name) {
        return QStringLiteral("<input type=\"text\" name=\"%1\" size=\"20\" maxlength=\"40\" "
                              "value=\"\"><br>")
            .arg(QLatin1String(name));
    };
    QStringList l = {
        QStringLiteral("<?php\n") + phpHelpers() +
            QStringLiteral("$desc = mxh(posted_text('desc', $_GET)); $img = "
                           "mxh(posted_text('img', $_GET)); ?>"),
        QStringLiteral("<table align=\"center\">"),
        QStringLiteral("<tr align=\"center\">"),
        QStringLiteral("<td align=\"center\">"),
        QStringLiteral("<?php echo $desc; ?>"),
        QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>") +
            (s.get(keys::shoppingcart::EAFfromEmail).isEmpty()
                 ? QStringLiteral("\n<p align=\"center\">This shop cannot send e-mail: its sender "
                                  "address is not set.</p>")
                 : QString()),
        QStringLiteral(" <form action=\"SentMe.php\" method=\"POST\">") +
            s.get(keys::shoppingcart::EAFmsgA) + QStringLiteral("<P>") +
            QStringLiteral(
                "<TABLE width=\"100%\" border=\"0\" cellspacing=\"8\" cellpadding=\"0\">"),
        QStringLiteral("<TR>"),
        labelWide,
        QStringLiteral("<b>") + s.get(keys::shoppingcart::EAFrecName) + QStringLiteral("</b>"),
        QStringLiteral("</TD>"),
        QStringLiteral("<TD align=\"left\">"),
        input("rname"),
        QStringLiteral("<input type=\"hidden\" name=\"itemImg\" value=\"<?php echo $img; ?>\">"),
        QStringLiteral("<input type=\"hidden\" name=\"itemDesc\" value=\"<?php echo $desc; ?>\">"),
        QStringLiteral("<?php if (posted_text('HTTP_REFERER', $_SERVER) !== '') { ?>"),
        QStringLiteral("<input type=\"hidden\" name=\"itemName\" value=\"<?php echo "
                       "mxh(posted_text('HTTP_REFERER', $_SERVER)); ?>\">"),
        QStringLiteral("<?php } else { ?>"),
        QStringLiteral("<input type=\"hidden\" name=\"itemName\" value=\"\">"),
        QStringLiteral("<script language=\"JavaScript\">document.forms[0].itemName.value = "
                       "document.referrer;</script>"),
        QStringLiteral("<?php } ?>"),
        rowEnd,
        QStringLiteral("<TR>"),
        labelRight,
        QStringLiteral("<b>") + s.get(keys::shoppingcart::EAFrecEmail) + QStringLiteral("</b><br>"),
        QStringLiteral("</TD>"),
        field,
        input("remail"),
        rowEnd,
        QStringLiteral("<TR>"),
        labelRight,
        QStringLiteral("<b>") + s.get(keys::shoppingcart::EAFyourName) + QStringLiteral("</b><br>"),
        QStringLiteral("</TD>"),
        field,
        input("sname"),
        rowEnd,
        QStringLiteral("<TR valign=\"top\">"),
        labelWide,
        QStringLiteral("<b>") + s.get(keys::shoppingcart::EAFyourEmail) +
            QStringLiteral("</b><br>"),
        QStringLiteral("</TD>"),
        field,
        input("semail"),
        rowEnd,
        QStringLiteral("<TR valign=\"top\">"),
        labelWide,
        QStringLiteral("<b>") + s.get(keys::shoppingcart::EAFpersonalMsg) +
            QStringLiteral("</b><br>"),
        QStringLiteral("</TD>"),
        field,
        QStringLiteral("<textarea name=\"optmsg\" cols=\"30\" rows=\"7\" wrap=\"virtual\">") +
            s.get(keys::shoppingcart::EAFpersonalMsg) + QStringLiteral("</textarea>"),
        QStringLiteral("<br>"),
        QStringLiteral("<input type=\"submit\" value=\"") +
            escape::attribute(s.get(keys::shoppingcart::EAFsendButton)) + QStringLiteral("\">"),
        QStringLiteral("</FORM>"),
        QStringLiteral("</table> "),
        QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td align=\"center\">"),
        QStringLiteral("<?php if ($img !== '') { ?><img src=\"../images/<?php echo $img; ?>\" "
                       "alt=\"<?php echo $desc; ?>\"><?php } ?>"),
        QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table> "),
    };
    return lines(l);
}

// Sends the mail only to one plain address, for a link into this very site,
// and only when the merchant has a sender address; the values are capped so
// that the page cannot be used to mail long texts.
QString mailBlock(const Settings& s) {
    const QString from = phpLiteral(s.get(keys::shoppingcart::EAFfromEmail));
    QStringList l = {
        QStringLiteral("<?php "),
        phpHelpers().trimmed(),
        loadTemplate(QStringLiteral("orders/visitor-limit.php"))
            .text.replace(u'\r', u'\n')
            .trimmed(),
        QStringLiteral("$mxFrom = ") + from + u';',
        QStringLiteral("$mxSubject = ") + phpLiteral(s.get(keys::shoppingcart::EAFsubjectEmail)) +
            u';',
        QStringLiteral("$mxText = ") + phpLiteral(s.get(keys::shoppingcart::EAFmsgB)) + u';',
        QStringLiteral("$remail = posted_text('remail');"),
        QStringLiteral("$sname = mxcap(posted_text('sname'), 100);"),
        QStringLiteral("$optmsg = mxcap(posted_text('optmsg'), 2000);"),
        QStringLiteral("$link = posted_text('itemName');"),
        QStringLiteral("$parts = strlen($link) <= 2000 ? parse_url($link) : false;"),
        // The server's own name, never the Host header a visitor sends, and
        // a page that is a file of this site.
        QStringLiteral("$host = strtolower(posted_text('SERVER_NAME', $_SERVER));"),
        QStringLiteral("$base = rtrim(str_replace('\\\\', '/', dirname(posted_text('SCRIPT_NAME', "
                       "$_SERVER), 3)), '/') . '/';"),
        QStringLiteral("$root = realpath(dirname(__DIR__, 2));"),
        QStringLiteral(
            "$page = is_array($parts) && isset($parts['path']) && strpos($parts['path'], "
            "$base) === 0 ? realpath($root . '/' . rawurldecode(substr($parts['path'], "
            "strlen($base)))) : false;"),
        QStringLiteral(
            "$sameSite = is_array($parts) && isset($parts['scheme'], $parts['host']) "
            "&& in_array(strtolower($parts['scheme']), array('http', 'https'), true) "
            "&& $host !== '' && strtolower($parts['host']) === $host && "
            "(!isset($parts['port']) || (string) $parts['port'] === posted_text('SERVER_PORT', "
            "$_SERVER)) && $root !== false && is_string($page) && strpos($page, "
            "$root . DIRECTORY_SEPARATOR) === 0 && is_file($page);"),
        QStringLiteral("if ($sameSite) $link = strtolower($parts['scheme']) . '://' . $host . "
                       "(isset($parts['port']) ? ':' . $parts['port'] : '') . $parts['path'];"),
        QStringLiteral("$mxAccepted = $mxFrom !== '' && $sameSite && strlen($remail) <= 254 && "
                       "preg_match('/^[A-Za-z0-9.!#$%&\\'*+\\/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-"
                       "Za-z0-9-]+)+$/D', $remail) === 1;"),
        // At most five mails an hour from one visitor address.
        QStringLiteral("$mxSent = $mxAccepted && visitor_limit(dirname(__DIR__, 2), 'mail', 5, "
                       "true);"),
        QStringLiteral("if ($mxSent) {"),
        QStringLiteral("$boundary = '==' . md5(uniqid(time(), true)) . '==';"),
        QStringLiteral("$headers = 'From:' . $mxFrom . \"\\n\";"),
    };
    if (s.get(keys::shoppingcart::EAFbcc))
        l << QStringLiteral("$headers .= 'bcc:' . ") +
                 phpLiteral(s.get(keys::shoppingcart::EAFbccEmail)) + QStringLiteral(" . \"\\n\";");
    l << QStringLiteral("$headers .= 'Reply-to: ' . $mxFrom . \"\\n\";")
      << QStringLiteral("$headers .= \"X-Priority: 3 (normal)\\nX-MSMail-Priority: "
                        "Normal\\nX-Mailer: Merxly\\n\";")
      << QStringLiteral("$headers .= \"X-MimeOLE: Produced By Microsoft MimeOLE "
                        "V6.00.2800.1409\\nMIME-Version: 1.0\\n\";")
      << QStringLiteral("$headers .= 'Content-Type: multipart/mixed; boundary=\"' . $boundary . "
                        "\"\\\"\\n\";")
      << QStringLiteral("$headers .= \"Content-Transfer-Encoding: 7bit\\nX-Sender: <>\\nX-Mailer: "
                        "PHP4\\nX-Priority: 3\\nReturn-Path: <>\\n\";")
      << QStringLiteral("$headers .= \"This is a multi-part message in MIME format.\\n\";")
      << QStringLiteral("$message = '--' . $boundary . \"\\nContent-Type: text/html; "
                        "\\nContent-Transfer-Encoding: 7bit\\n\\n\";")
      << QStringLiteral("$message .= mxh($sname) . $mxText . \"<BR>\\n\";")
      << QStringLiteral("$message .= mxh($optmsg) . \"<BR>\\n\";")
      << QStringLiteral("$message .= '<a href=\"' . mxh($link) . '\">' . mxh($link) . "
                        "\"</a>\\n\";")
      << QStringLiteral("$message .= '--' . $boundary . \"--\\n\";")
      << QStringLiteral("mail($remail, $mxSubject, $message, $headers);") << QStringLiteral("}")
      << QStringLiteral("?> ");
    return lines(l);
}

QString confirmation() {
    return lines({
        QStringLiteral("<br>"),
        QStringLiteral("<?php if ($mxSent) { ?>"),
        QStringLiteral("<p align=\"center\"><br><br><?php echo mxh($sname); ?> "),
        QStringLiteral(" <?php echo $mxText; ?>"),
        QStringLiteral("<BR><a href=\"<?php echo mxh($link); ?>\">  <?php echo mxh($link); ?> "
                       "</a> "),
        QStringLiteral("<?php } elseif ($mxFrom === '') { ?>"),
        QStringLiteral("<p align=\"center\">This shop cannot send e-mail: its sender address is "
                       "not set. No message was sent.</p>"),
        QStringLiteral("<?php } elseif ($mxAccepted) { ?>"),
        QStringLiteral("<p align=\"center\">Too many messages were sent from your address; no "
                       "message was sent. Please try again later.</p>"),
        QStringLiteral("<?php } else { ?>"),
        QStringLiteral("<p align=\"center\">The recipient's e-mail address was not accepted; no "
                       "message was sent.</p>"),
        QStringLiteral("<?php } ?>"),
    });
}

} // namespace

QString EmailAFriendHTML(const Settings& settings, const QString& productName,
                         const QString& shortDescription) {
    const QString address = QStringLiteral("EmailMe.php?img=") +
                            queryValue(base::GetFileNameNoSuffix(productName)) +
                            QStringLiteral("&desc=") + queryValue(shortDescription);
    return QStringLiteral("<a href=\"") + escape::attribute(address) + QStringLiteral("\">") +
           settings.get(keys::shoppingcart::EAFsendButton) + QStringLiteral("</a>") + kCr;
}

QString emailMePage(const Settings& settings, const PageFrame& frame, const QString& headScripts) {
    PageParts parts;
    parts.depth = 1;
    parts.title = settings.get(keys::prefs::titlefield);
    parts.ownHead = headScripts.trimmed();
    parts.bodyTag = frame.noJsBodyTag(1).trimmed();
    parts.content = formContent(settings);
    return joinPage(frame, parts);
}

QString sentMePage(const Settings& settings, const PageFrame& frame) {
    PageParts parts;
    parts.depth = 1;
    parts.title = settings.get(keys::prefs::titlefield);
    parts.bodyTag = frame.noJsBodyTag(1).trimmed();
    parts.content = confirmation();
    PageFrame withoutPreprocessing = frame;
    withoutPreprocessing.preprocessing.clear();
    return frame.preprocessing + mailBlock(settings) + joinPage(withoutPreprocessing, parts);
}

} // namespace merxly::site::pages
