#pragma once

#include <QHostAddress>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>
#include <utility>

class QLockFile;
class QProcess;

namespace merxly::project {

// Published shops served the way they work on the web, on this computer:
// PHP's built-in server, rooted at the output folder, so that the browser
// keeps the cart's cookies and the order scripts run. Each folder gets a
// loopback address of its own (127.0.0.1 for the first ever served,
// 127.0.0.2 for the next, ...) and keeps it in every run and every copy of
// the program: browsers keep cookies by host and not by port, and a cart
// cookie lives for days, so only a host of its own, for good, keeps one
// shop's cart out of another's. Its port is kept with the host and taken
// again in a later run where it is still free, so a tab left open on the
// shop finds it after a restart. The hosts are kept in hostsFile(), in the
// per-user folder, read and written under a lock so that two copies of the
// program never give two folders one host. Every server goes on running
// when another folder is served, so a tab opened on a shop keeps working.
//
// The mails the scripts send are not sent: a small capture script written
// into the per-user folder keeps each one as a file in mailFolder(), and a
// plain text copy beside it ("mail-....txt": From, To, Subject, Date and the
// text of its body) that any text viewer shows. A router script beside it
// keeps the files the site's ".htaccess" keeps from the web (the coupon
// list, the order counters, dot-files) from being served. The servers
// belong to this object and end with it.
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
    // Serves `root` from its own address, starting its server when it is
    // not running (again on the address it had, when that port is still
    // free); returns the address ("http://127.0.0.N:PORT"), or an empty URL
    // with the reason in `problem`.
    QUrl serve(const QString& root, QString* problem = nullptr);
    // Ends every server; nothing happens when none runs. Each folder keeps
    // its host for the next time it is served.
    void stop();

    // Whether the folder's server runs; without a folder, whether any does.
    bool running(const QString& root = {}) const;
    // The address the folder was last served from; empty when it never was.
    QUrl address(const QString& root) const;
    // The folder is served at the very address an earlier run (or another
    // copy) kept for it, so a tab left open on it may show it again.
    bool servedAtKeptAddress(const QString& root) const;
    // Where the captured mails are kept, each with its text copy.
    QString mailFolder() const;
    // Where the order scripts of the folder's shop keep their records while
    // it is served here: a folder of its own in the per-user folder, not
    // "order-records" in the site.
    QString recordsFolder(const QString& folder) const;
    // The list of the folders served on this computer and their hosts.
    QString hostsFile() const;
    // The process id of the folder's server, 0 when none runs.
    qint64 processId(const QString& root) const;

private:
    struct Shop {
        QHostAddress host;
        // The port the list keeps for it from an earlier run; 0: none.
        quint16 keptPort = 0;
        QUrl address;
        std::unique_ptr<QProcess> process;
        // Marks the address as served by this copy while its server runs,
        // so another copy serving the folder meanwhile leaves its port in
        // the list.
        std::unique_ptr<QLockFile> serving;
        Shop();
        ~Shop();
        Shop(Shop&&) noexcept;
        Shop& operator=(Shop&&) noexcept;
    };

    bool writeCaptureScripts(QString* problem) const;
    bool writeRouter(QString* problem) const;
    QString captureScript() const;
    QString mailTextScript() const;
    QString routerScript() const;
    bool start(Shop& shop, const QString& folder, QString* problem) const;
    const Shop* find(const QString& root) const;
    // The host the folder (an absolute path) is served from, given it now
    // when it has none, and the port it was last served on (0: none).
    std::pair<QHostAddress, quint16> hostFor(const QString& folder) const;
    // Keeps the port the shop is served on with its host in the list,
    // unless another running copy of the program serves the folder on the
    // port the list keeps: its tabs keep their address after a restart.
    void keepPort(const QString& folder, const Shop& shop) const;
    // The mark of a server of this or another copy on host and port.
    QString servingMark(const QHostAddress& host, quint16 port) const;

    QString php_;
    QString userFolder_;
    // By the folder's absolute path.
    std::map<QString, Shop> shops_;
};

} // namespace merxly::project
