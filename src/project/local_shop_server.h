#pragma once

#include <QString>
#include <QUrl>
#include <memory>

class QProcess;

namespace merxly::project {

// A published shop served the way it works on the web, on this computer:
// PHP's built-in server on a loopback port, rooted at the output folder, so
// that the browser keeps the cart's cookies and the order scripts run. The
// mails those scripts send are not sent: a small capture script written
// into the per-user folder keeps each one as a file in mailFolder(). A
// router script beside it keeps the files the site's ".htaccess" keeps from
// the web (the coupon list, the order counters, dot-files) from being
// served. The server belongs to this object and ends with it.
class LocalShopServer {
public:
    // `php` is the PHP command line program (empty: none is installed);
    // `userFolder` the per-user folder the capture script and the mail
    // folder go into.
    LocalShopServer(QString php, QString userFolder);
    ~LocalShopServer();
    LocalShopServer(const LocalShopServer&) = delete;
    LocalShopServer& operator=(const LocalShopServer&) = delete;

    // The installed PHP program, or empty.
    static QString findPhp();

    // Whether a server can be started at all.
    bool available() const { return !php_.isEmpty(); }
    // Serves `root`, starting the server (again) when it serves another
    // folder or is not running; returns the address it answers at ("http://
    // 127.0.0.1:PORT"), or an empty URL with the reason in `problem`.
    QUrl serve(const QString& root, QString* problem = nullptr);
    // Ends the server; nothing happens when none runs.
    void stop();

    bool running() const;
    QUrl address() const { return address_; }
    QString root() const { return root_; }
    // Where the captured mails are kept, one file each.
    QString mailFolder() const;
    // The server's process id, 0 when none runs.
    qint64 processId() const;

private:
    bool writeCaptureScript(QString* problem) const;
    bool writeRouter(QString* problem) const;
    QString captureScript() const;
    QString routerScript() const;

    QString php_;
    QString userFolder_;
    QString root_;
    QUrl address_;
    std::unique_ptr<QProcess> process_;
};

} // namespace merxly::project
