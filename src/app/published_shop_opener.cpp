#include "app/published_shop_opener.h"

#include "platform/user_interaction.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace merxly::app {

PublishedShopOpener::PublishedShopOpener(QString php, QString userFolder, UrlOpener openUrl)
    : server_(std::move(php), std::move(userFolder)), openUrl_(std::move(openUrl)) {
    if (!openUrl_)
        openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void PublishedShopOpener::open(const QString& indexPage) {
    const QFileInfo page(indexPage);
    if (!server_.available()) {
        openFromDisk(indexPage, {});
        return;
    }
    const bool wasServing = server_.running() && server_.root() == page.absolutePath();
    QString problem;
    QUrl address = server_.serve(page.absolutePath(), &problem);
    if (address.isEmpty()) {
        openFromDisk(indexPage, problem);
        return;
    }
    address.setPath(QLatin1Char('/') + page.fileName());
    openUrl_(address);
    if (wasServing)
        return;
    platform::interaction().tell(
        platform::UserInteraction::MessageKind::Information,
        QStringLiteral("Your shop opens in the browser from a web server on this computer (") +
            server_.address().toString() +
            QStringLiteral("), so its cart and order pages work as they do on the web. The "
                           "server runs until Merxly Professional quits.\n\nThe mails the shop "
                           "sends are not sent: each one is kept as a file in the folder ") +
            QDir::toNativeSeparators(server_.mailFolder()) +
            QStringLiteral("; File > Open Test Mails Folder opens it."));
}

bool PublishedShopOpener::openMailFolder() {
    const QString folder = server_.mailFolder();
    if (QFileInfo(folder).isDir())
        return openUrl_(QUrl::fromLocalFile(folder));
    platform::interaction().tell(
        platform::UserInteraction::MessageKind::Information,
        QStringLiteral("No test mail has been kept yet. When Publish serves your shop from this "
                       "computer, each mail the shop sends is kept as a file in the folder ") +
            QDir::toNativeSeparators(folder) + QStringLiteral("."));
    return true;
}

void PublishedShopOpener::openFromDisk(const QString& indexPage, const QString& problem) {
    openUrl_(QUrl::fromLocalFile(indexPage));
    if (diskNoticeShown_ && problem.isEmpty())
        return;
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
}

} // namespace merxly::app
