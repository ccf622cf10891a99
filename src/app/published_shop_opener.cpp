#include "app/published_shop_opener.h"

#include "platform/user_interaction.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace merxly::app {

PublishedShopOpener::PublishedShopOpener(QString php, QString userFolder, UrlOpener openUrl)
    : server_(std::move(php), std::move(userFolder)), openUrl_(std::move(openUrl)) {
    if (!openUrl_)
        openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void PublishedShopOpener::open(const QString& indexPage, bool takesOrders) {
    const QFileInfo page(indexPage);
    if (!server_.available()) {
        openFromDisk(indexPage, {});
        return;
    }
    QString problem;
    const QUrl shop = server_.serve(page.absolutePath(), &problem);
    if (shop.isEmpty()) {
        openFromDisk(indexPage, problem);
        return;
    }
    QUrl address = shop;
    address.setPath(QLatin1Char('/') + page.fileName());
    // Its tab is open already, on this very address.
    if (opened_.contains(address))
        return;
    // The note comes once per shop: a shop has its host for the session.
    const bool told = std::any_of(opened_.cbegin(), opened_.cend(),
                                  [&shop](const QUrl& url) { return url.host() == shop.host(); });
    opened_.insert(address);
    // The note is read before the browser opens over the program's windows,
    // where a note behind it would leave the program seeming frozen.
    if (told) {
        openUrl_(address);
        return;
    }
    // After a restart the shop is back at the address its tab had: a tab
    // still open shows the new pages when reloaded, and a second tab of the
    // same shop would only be one more to close.
    if (server_.servedAtKeptAddress(page.absolutePath())) {
        const auto answer = platform::interaction().askChoice(
            QStringLiteral("Your shop is served again from this computer at ") + shop.toString() +
                QStringLiteral(", the address it had before. If its tab is still open in the "
                               "browser, reload that tab to see the new pages; otherwise open "
                               "the shop in a new tab.\n\nThe mails the shop sends are kept in "
                               "the folder\n") +
                QDir::toNativeSeparators(server_.mailFolder()) +
                QStringLiteral("\n(File > Open Test Mails Folder opens it)."),
            QStringLiteral("My tab is open"), QStringLiteral("Open a new tab"));
        if (answer == platform::UserInteraction::Answer::No)
            openUrl_(address);
        return;
    }
    // Without an order method the order form sends its orders nowhere, and
    // the first order tried would seem lost with its mail.
    const QString orders =
        takesOrders
            ? QString()
            : QStringLiteral("\n\nNo order method is chosen yet, so an order placed in this shop "
                             "goes nowhere and no order mail is kept: choose one under Options > "
                             "Cart and HTML options > Order Processing (PHP Email mails each "
                             "order) and publish again.");
    platform::interaction().tell(
        platform::UserInteraction::MessageKind::Information,
        QStringLiteral("Your shop opens in the browser from a web server on this computer (") +
            shop.toString() +
            QStringLiteral("), so its cart and order pages work as they do on the web. The "
                           "shop keeps this address in every later run of Merxly Professional "
                           "(its server stops when Merxly Professional quits and starts again "
                           "with the next publish), and each shop you publish gets an address "
                           "of its own, so their carts stay apart. After a later publish of this "
                           "shop, reload its tab in the "
                           "browser to see the new pages.\n\nThe mails the shop sends are not "
                           "sent: each one is kept in the folder\n") +
            // On a line of its own: a path that starts in the middle of a
            // line is broken after its first "/".
            QDir::toNativeSeparators(server_.mailFolder()) +
            QStringLiteral("\nas a mail file (.eml) with a text copy (.txt) beside it that a "
                           "browser or text editor shows. File > Open Test Mails Folder opens "
                           "it.") +
            orders);
    openUrl_(address);
}

bool PublishedShopOpener::openMailFolder() {
    const QString folder = server_.mailFolder();
    if (QFileInfo(folder).isDir()) {
        // The desktop's file manager can take several seconds to come up:
        // the note says what is on its way. It is read before the folder
        // opens, as a note shown after it would stay behind the file
        // manager's window and leave the program seeming frozen.
        const QString shown = QDir::toNativeSeparators(folder);
        platform::interaction().tell(
            platform::UserInteraction::MessageKind::Information,
            QStringLiteral("The test mails folder opens in your file manager when you press OK, "
                           "which can take a few seconds:\n") +
                shown +
                QStringLiteral("\nEach mail is kept there as a mail file (.eml) with a text "
                               "copy (.txt) beside it."));
        const bool asked = openUrl_(QUrl::fromLocalFile(folder));
        if (!asked)
            platform::showMessage(QStringLiteral("The file manager could not be opened on the "
                                                 "test mails folder. Open it yourself:\n") +
                                  shown);
        return asked;
    }
    platform::interaction().tell(
        platform::UserInteraction::MessageKind::Information,
        QStringLiteral("No test mail has been kept yet. When Publish serves your shop from this "
                       "computer, each mail the shop sends is kept in the folder\n") +
            QDir::toNativeSeparators(folder) +
            QStringLiteral("\nas a mail file (.eml) with a text copy (.txt) beside it."));
    return true;
}

void PublishedShopOpener::openFromDisk(const QString& indexPage, const QString& problem) {
    if (diskNoticeShown_ && problem.isEmpty()) {
        openUrl_(QUrl::fromLocalFile(indexPage));
        return;
    }
    diskNoticeShown_ = true;
    const QFileInfo page(indexPage);
    QString text;
    if (!problem.isEmpty())
        text = problem + QStringLiteral("\n\n");
    text +=
        QStringLiteral(
            "Your shop was opened from the disk. Some browsers keep no cookies for pages "
            "opened that way, so its cart may not work there. To try the shop as it works on the "
            "web, serve the output folder from a local web server: for example, run \"php -S "
            "localhost:8000\" in the folder ") +
        QDir::toNativeSeparators(page.absolutePath()) +
        QStringLiteral(" and open http://localhost:8000/") + page.fileName() +
        QStringLiteral(". With PHP installed, Merxly Professional does this for you after "
                       "every publish. This also affects coupons.");
    platform::interaction().tell(platform::UserInteraction::MessageKind::Information, text);
    openUrl_(QUrl::fromLocalFile(indexPage));
}

} // namespace merxly::app
