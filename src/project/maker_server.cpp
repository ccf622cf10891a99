/*
 * Prepares, sends and interprets form posts to a server. The field builders return ordered name
 * and value pairs, FormPoster::post() encodes them with encodeForm() and hands them to the network
 * manager, and the end of the transfer reaches finish(), which emits one of two signals. A reply
 * body given to parseUpdateReply() becomes an UpdateOffer, which updateMessage() compares with the
 * running version. Apart from FormPoster, whose reply_ marks the post under way, nothing here
 * keeps state between calls.
 */
#include "project/maker_server.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

namespace merxly::project {
namespace {

// Field n (from 1) of a version text split at "."; empty when missing.
QString field(const QString& version, int n) {
    // Empty pieces are kept, so "1..3" still has "3" as its third field.
    const QStringList pieces = version.split(QLatin1Char('.'));
    // Only the upper end is checked: n must be 1 or more.
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}

// Texts compare character by character without regard to case; the empty
// text sorts first.
int compareText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive);
}

// Equal fields pass, so a test chained from these calls moves on to the next field when two
// versions agree.
bool notGreater(const QString& a, const QString& b) {
    return compareText(a, b) <= 0;
}

// Looks in the third field alone: "2.1.0 Beta 3" gives "0 Beta 3" there and so "3". Without "beta"
// in that field the result is empty, which sorts before any number.
QString betaNumber(const QString& version) {
    const QString third = field(version, 3);
    const qsizetype at = third.indexOf(QLatin1String("beta"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    // 4 is the length of "beta".
    QString number = third.mid(at + 4);
    // Only the piece up to a further "beta" counts.
    const qsizetype next = number.indexOf(QLatin1String("beta"), 0, Qt::CaseInsensitive);
    if (next >= 0)
        number.truncate(next);
    return number.trimmed();
}

QByteArray encodePart(const QString& text) {
    // Blanks are exempted here so that the next step can turn them into "+". A plus sign in the
    // text has become "%2B" by then, so the two stay distinct: "a b+c" ends as "a+b%2Bc".
    QByteArray encoded = text.toUtf8().toPercentEncoding(QByteArrayLiteral(" "));
    encoded.replace(' ', '+');
    return encoded;
}

} // namespace

QUrl serverUrl(const QString& base, const char* path) {
    QString address = base.trimmed();
    // Both path constants begin with "/", so one left on the base would double it. An empty base
    // gives a URL with no host.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return QUrl(address + QLatin1String(path));
}

QByteArray encodeForm(const FormFields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // After the first pair the body is never empty, since "=" is added even for an empty name
        // and value; the test therefore skips the "&" only once.
        if (!body.isEmpty())
            body += '&';
        body += encodePart(name) + '=' + encodePart(value);
    }
    return body;
}

FormFields updateRequestFields(const QString& runningVersion, const QDateTime& now) {
    const QLocale locale = QLocale::system();
    // Worded by the system's locale, so the text differs between computers and is no fixed format
    // to parse.
    const QString time = locale.toString(now.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                         locale.toString(now.time(), QLocale::LongFormat);
    return {
        {QStringLiteral("sProNum"), QStringLiteral("2")},
        {QStringLiteral("sUTime"), time},
        {QStringLiteral("sUMs1"), QStringLiteral("mac X")},
        {QStringLiteral("sUMs2"), runningVersion},
        {QStringLiteral("sUMs3"), QStringLiteral("empty")},
    };
}

FormFields feedbackFields(const FeedbackForm& form) {
    static const char* const kinds[] = {"Feature Request", "Bug Report", "Comment"};
    // The index is checked before it reaches the array: 0 to 2 pick a kind, while -1 or 3 gives
    // "Other". The bound must grow with the array.
    const QString kind = form.typeIndex >= 0 && form.typeIndex < 3
                             ? QLatin1String(kinds[form.typeIndex])
                             : QStringLiteral("Other");
    return {
        {QStringLiteral("User_name"), form.name},
        {QStringLiteral("User_email"), form.email},
        {QStringLiteral("User_country"), form.country},
        {QStringLiteral("Support_Type"), kind},
        {QStringLiteral("User_OS"), QStringLiteral("MacOSX")},
        {QStringLiteral("User_QuickTime"),
         form.quickTimeInstalled ? QStringLiteral("Installed") : QStringLiteral("Not Installed")},
        {QStringLiteral("Aut"), form.marker},
        {QStringLiteral("App_main"), QStringLiteral("Merxly Pro")},
        {QStringLiteral("App_version"), form.version},
        {QStringLiteral("User_comment"), form.comment},
    };
}

bool feedbackAddressGiven(const QString& email) {
    return !email.trimmed().isEmpty();
}

QString tagValue(const QString& body, const QString& tag) {
    // The brackets are part of the search, so "version" does not match inside "<beta version>".
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype at = body.indexOf(open, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QString value = body.mid(at + open.size());
    // Cut at a repeated opening tag before looking for the closing one, so that an unclosed value
    // does not swallow its successor: "<a>1<a>2</a>" gives "1" for "a".
    const qsizetype again = value.indexOf(open, 0, Qt::CaseInsensitive);
    if (again >= 0)
        value.truncate(again);
    const qsizetype end = value.indexOf(close, 0, Qt::CaseInsensitive);
    if (end >= 0)
        value.truncate(end);
    return value.trimmed();
}

UpdateOffer parseUpdateReply(const QString& body) {
    // Each lookup searches the whole body afresh, so the order of the tags in the reply does not
    // matter, and a missing one leaves its field empty.
    const auto tag = [&](const char* name) { return tagValue(body, QLatin1String(name)); };
    UpdateOffer offer;
    offer.version = tag("version");
    offer.download = tag("OSX");
    offer.page = tag("URL");
    offer.changes = tag("changes");
    offer.betaVersion = tag("beta version");
    offer.betaPage = tag("beta URL");
    offer.betaDownload = tag("beta OSX");
    offer.betaChanges = tag("beta changes");
    return offer;
}

bool releaseIsNewer(const QString& running, const QString& offered) {
    // The first two fields may be equal, but the third must sort strictly later: from "2.1.3" to
    // "2.1.4" it is "3" against "4" that decides.
    return compareText(offered, running) != 0 && notGreater(field(running, 1), field(offered, 1)) &&
           notGreater(field(running, 2), field(offered, 2)) &&
           compareText(field(running, 3), field(offered, 3)) < 0;
}

bool betaIsNewer(const QString& running, const QString& offered) {
    // From "2.1.0beta1" to "2.1.0beta2" the third fields pass as text and "1" against "2" decides.
    // An offered version without a beta number is never newer, as nothing sorts before the empty
    // text.
    return compareText(offered, running) != 0 && notGreater(field(running, 1), field(offered, 1)) &&
           notGreater(field(running, 2), field(offered, 2)) &&
           notGreater(field(running, 3), field(offered, 3)) &&
           compareText(betaNumber(running), betaNumber(offered)) < 0;
}

QString updateMessage(const QString& running, const UpdateOffer& offer) {
    if (offer.version.isEmpty())
        return {};
    QString message;
    if (releaseIsNewer(running, offer.version))
        message = QStringLiteral("A new released version is available");
    // betaVersion needs no check for being empty, because betaIsNewer() is false for it. Both
    // tests can hold at once, and then the two sentences are joined.
    if (betaIsNewer(running, offer.betaVersion)) {
        if (!message.isEmpty())
            message += QStringLiteral("\rand ");
        message += QStringLiteral("A new beta version is available");
    }
    return message;
}

bool isWebAddress(const QString& address) {
    // Strict mode rejects a malformed address instead of repairing it. The blanks are trimmed for
    // the test only; the caller's text keeps them.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

FormPoster::FormPoster(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

FormPoster::~FormPoster() {
    // Cuts the reply off while the members still exist; the manager, a child object, is deleted
    // later by QObject's destructor.
    abort();
}

void FormPoster::post(const QUrl& url, const FormFields& fields) {
    abort();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // Read at this point, so setTimeout() has to be called before the post it is meant for.
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = manager_->post(request, encodeForm(fields));
    reply_ = reply;
    // The lambda holds its own reply rather than reading reply_, which lets finish() recognise one
    // that is no longer current.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void FormPoster::abort() {
    if (QNetworkReply* reply = reply_.data()) {
        reply_ = nullptr;
        // Must come before the abort below, which emits finished() itself; a dropped post would
        // otherwise call back into finish().
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

namespace {

// What went wrong, in the words a user can act on; the network library's
// own text for the rarer cases.
QString failureReason(const QNetworkReply& reply, int timeoutMs) {
    const QString server =
        reply.url().host().isEmpty() ? QStringLiteral("the server") : reply.url().host();
    switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The name %1 could not be looked up. Check that this computer is "
                              "online and that its name server answers.")
            .arg(server);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("%1 refused the connection: the server does not take requests "
                              "at this address now.")
            .arg(server);
    // A post is only ever aborted here after it was disconnected, so a
    // cancelled one that reports is one the transfer timeout stopped.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: {
        // Rounds up to whole seconds: 1500 ms gives 2, and 1000 ms gives 1 with the singular word.
        const int seconds = (timeoutMs + 999) / 1000;
        return QStringLiteral("%1 did not answer within %2 %3.")
            .arg(server)
            .arg(seconds)
            .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
    }
    case QNetworkReply::SslHandshakeFailedError:
        // Both texts go in with one call, so a "%1" inside the library's error text is not taken
        // for a placeholder.
        return QStringLiteral("No secure connection to %1 could be made: %2")
            .arg(server, reply.errorString());
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("The proxy between this computer and %1 failed: %2")
            .arg(server, reply.errorString());
    default:
        return reply.errorString();
    }
}

} // namespace

void FormPoster::finish(QNetworkReply* reply) {
    if (reply != reply_)
        return;
    // Cleared before either signal goes out, so a slot sees busy() as false and can start the next
    // post at once. The deferred deletion keeps the reply readable for the rest of this method.
    reply_ = nullptr;
    reply->deleteLater();
    // An answer with any status counts; only a transfer that brought no
    // answer at all is a failure.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        Q_EMIT received(QString::fromUtf8(reply->readAll()));
    else
        Q_EMIT failed(failureReason(*reply, timeoutMs_));
}

} // namespace merxly::project
