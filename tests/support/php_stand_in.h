#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

namespace merxly::test {

// The maker's server played by `php -S` on a free local port: "/ver/update.php"
// and "/ver/feedback.php" record the fields posted to them and answer with
// the reply the test set. A second, silent server takes connections and
// never answers.
class PhpStandIn {
public:
    PhpStandIn();
    ~PhpStandIn();

    bool running() const { return running_; }
    // The base address to give the program ("http://127.0.0.1:port").
    QString base() const;
    // A base address under which nothing answers in time.
    QString slowBase() const;
    // A base address where no server listens.
    static QString closedBase();

    // The body the next answers of a script carry ("update" or "feedback").
    void setReply(const QString& script, const QByteArray& body);
    // The fields of the last post a script received; empty before any.
    QJsonObject posted(const QString& script) const;
    // How many posts a script has received.
    int postCount(const QString& script) const;

private:
    QTemporaryDir root_;
    QProcess server_;
    QTcpServer silent_;
    quint16 port_ = 0;
    bool running_ = false;
};

// Runs the event loop until the signal of sender fires, or a generous guard
// against a hang runs out; true when the signal came.
template <typename Sender, typename Signal> bool waitForSignal(Sender* sender, Signal signal);

} // namespace merxly::test

#include <QEventLoop>
#include <QTimer>

template <typename Sender, typename Signal>
bool merxly::test::waitForSignal(Sender* sender, Signal signal) {
    QEventLoop loop;
    bool fired = false;
    const auto connection = QObject::connect(sender, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return fired;
}
