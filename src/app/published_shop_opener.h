#pragma once

#include "project/local_shop_server.h"

#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

namespace merxly::app {

// Opens a freshly published shop in the browser the way it works: served
// from this computer by PHP's web server when PHP is installed (the
// application's own servers, one address per shop, stopped on quit, mails
// kept in a folder), and otherwise from the disk with a word on why its cart
// may not work there and how to serve it.
class PublishedShopOpener {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // `php` empty: no server is started. The default opener is the desktop's.
    PublishedShopOpener(QString php, QString userFolder, UrlOpener openUrl = {});

    // The main index page a publish run wrote, in the output folder. A shop
    // opened once in this session is not opened again while its address
    // holds: its tab shows the new pages when it is reloaded, and the
    // browser gets no second tab of the same shop. A shop served again at
    // the address an earlier run gave it asks first whether its tab is
    // still open. A shop that takes no orders (no order method chosen) is
    // said to, in the note that first opens it.
    void open(const QString& indexPage, bool takesOrders = true);
    // Shows the folder the served shops' mails are kept in; says where it
    // will be while no mail has been kept.
    bool openMailFolder();
    // Ends the servers (quit).
    void stop() { server_.stop(); }

    project::LocalShopServer& server() { return server_; }
    void setUrlOpener(UrlOpener openUrl) { openUrl_ = std::move(openUrl); }

private:
    void openFromDisk(const QString& indexPage, const QString& problem);

    project::LocalShopServer server_;
    UrlOpener openUrl_;
    // The pages opened in the browser from a server, by their address.
    QSet<QUrl> opened_;
    bool diskNoticeShown_ = false;
};

} // namespace merxly::app
