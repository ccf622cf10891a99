#pragma once

#include <QDateTime>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace merxly::project {

// The two form posts to the maker's server: the update check and the
// feedback form. Both go to paths under one base address (a setting).
inline constexpr char kUpdatePath[] = "/ver/update.php";
inline constexpr char kFeedbackPath[] = "/ver/feedback.php";

// Name and value pairs in the order they are added.
using FormFields = QList<QPair<QString, QString>>;

// The base address (scheme and host, with or without a trailing "/")
// followed by one of the paths above.
QUrl serverUrl(const QString& base, const char* path);

// application/x-www-form-urlencoded: names and values percent-encoded,
// blanks as "+", pairs joined by "&".
QByteArray encodeForm(const FormFields& fields);

// The update request for the running version text (sent untrimmed).
FormFields updateRequestFields(const QString& runningVersion, const QDateTime& now);

// What the user typed into the feedback form and the facts added to it.
struct FeedbackForm {
    QString name;
    QString email;
    QString country;
    int typeIndex = 0;
    QString comment;
    QString version;
    QString marker;
    bool quickTimeInstalled = false;
};
FormFields feedbackFields(const FeedbackForm& form);
// Whether the form may be sent: the e-mail address holds more than blanks.
bool feedbackAddressGiven(const QString& email);

// The value of one tag of the update reply: the text after the first
// opening tag of that name up to its closing tag, a second opening tag or
// the end, trimmed. Names match without regard to case; empty when missing.
QString tagValue(const QString& body, const QString& tag);

// The eight values the update check reads from a reply.
struct UpdateOffer {
    QString version, changes, download, page;
    QString betaVersion, betaChanges, betaDownload, betaPage;
};
UpdateOffer parseUpdateReply(const QString& body);

// The version tests, field by field and as text (so "10" sorts before "9").
// running is the trimmed running version.
bool releaseIsNewer(const QString& running, const QString& offered);
bool betaIsNewer(const QString& running, const QString& offered);
// The message for an offer, empty when nothing newer is offered (or the
// offer names no release version).
QString updateMessage(const QString& running, const UpdateOffer& offer);

// Only web addresses from a reply are ever handed to the desktop.
bool isWebAddress(const QString& address);

// One asynchronous form post at a time: a new post drops the one under
// way. The outcome arrives later on the event loop as received() (any
// answer, whatever its status) or failed(reason) (no connection, a broken
// transfer, or no answer within the transfer timeout).
class FormPoster : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit FormPoster(QObject* parent = nullptr);
    ~FormPoster() override;

    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    void post(const QUrl& url, const FormFields& fields);
    // Drops the post under way, if any; nothing is reported for it.
    void abort();
    bool busy() const { return reply_ != nullptr; }

Q_SIGNALS:
    void received(const QString& body);
    // `reason` says in a sentence why no answer came (the server's name
    // not found, the connection refused, no answer in time, ...).
    void failed(const QString& reason);

private:
    void finish(QNetworkReply* reply);

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    int timeoutMs_ = kDefaultTimeoutMs;
};

} // namespace merxly::project
