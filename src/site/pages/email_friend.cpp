#include "site/pages/email_friend.h"

#include "base/image_file_names.h"
#include "base/xml_element.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/title_colour.h"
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

// The two pages are written with LF line ends, the PHP blocks the mail
// code lives in included.
QString withLf(const QString& text) {
    return QString(text).replace(u'\r', u'\n');
}

// Request values reach the page only through these helpers: a missing or
// non-text value counts as empty, and echoing escapes quotes too.
QString phpHelpers() {
    return withLf(postedTextPhp()) + fragmentWithLf(QStringLiteral("friend/helpers.php"));
}

QString formContent(const Settings& s) {
    namespace sc = keys::shoppingcart;
    QString text = QStringLiteral("<?php\n") + phpHelpers() +
                   fragmentWithLf(QStringLiteral("friend/email-me-head.php"));
    if (s.get(sc::EAFfromEmail).isEmpty())
        text += fragmentWithLf(QStringLiteral("friend/no-sender.html")) + u'\n';
    // The merchant's introduction stands as typed, line ends included.
    text += QStringLiteral(" <form action=\"SentMe.php\" method=\"POST\">") + s.get(sc::EAFmsgA);
    return text + fragmentWithLf(QStringLiteral("friend/email-me-form.php"),
                                 {{QStringLiteral("recipientName"), s.get(sc::EAFrecName)},
                                  {QStringLiteral("recipientEmail"), s.get(sc::EAFrecEmail)},
                                  {QStringLiteral("yourName"), s.get(sc::EAFyourName)},
                                  {QStringLiteral("yourEmail"), s.get(sc::EAFyourEmail)},
                                  {QStringLiteral("personalMessage"), s.get(sc::EAFpersonalMsg)},
                                  {QStringLiteral("sendButton"), s.get(sc::EAFsendButton)}});
}

// Sends the mail only to one plain address, for a link into this very site,
// and only when the merchant has a sender address; the values are capped so
// that the page cannot be used to mail long texts.
QString mailBlock(const Settings& s) {
    namespace sc = keys::shoppingcart;
    QString text = QStringLiteral("<?php \n") + phpHelpers().trimmed() + u'\n' +
                   fragmentWithLf(QStringLiteral("orders/locked-record.php")).trimmed() + u'\n' +
                   fragmentWithLf(QStringLiteral("orders/visitor-limit.php")).trimmed() + u'\n';
    text += fragmentWithLf(QStringLiteral("friend/sent-me-head.php"),
                           {{QStringLiteral("from"), s.get(sc::EAFfromEmail)},
                            {QStringLiteral("subject"), s.get(sc::EAFsubjectEmail)},
                            {QStringLiteral("text"), s.get(sc::EAFmsgB)}});
    if (s.get(sc::EAFbcc))
        text += fragmentWithLf(QStringLiteral("friend/sent-me-bcc.php"),
                               {{QStringLiteral("bcc"), s.get(sc::EAFbccEmail)}});
    return text + fragmentWithLf(QStringLiteral("friend/sent-me-tail.php"));
}

QString confirmation() {
    return fragmentWithLf(QStringLiteral("friend/sent-me-answer.php"));
}

} // namespace

QString EmailAFriendHTML(const Settings& settings, const QString& productName,
                         const QString& shortDescription, bool hasPicture) {
    const QString address =
        QStringLiteral("EmailMe.php?img=") +
        (hasPicture ? queryValue(base::GetFileNameNoSuffix(productName)) : QString()) +
        QStringLiteral("&desc=") + queryValue(shortDescription);
    return QStringLiteral("<a href=\"") + escape::attribute(address) + QStringLiteral("\">") +
           escape::markup(settings.get(keys::shoppingcart::EAFsendButton)) +
           QStringLiteral("</a>") + kCr;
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
    // The mail goes before the page's first tag, after the preprocessing
    // text.
    PageFrame own = frame;
    own.preprocessing += mailBlock(settings);
    return joinPage(own, parts);
}

} // namespace merxly::site::pages
