/*
 * Keeps the folder of saved watermark setups and lists the setups in it by name. Listing goes
 * through the folder check first, so merely asking for the names creates a missing folder.
 */
#include "imaging/watermark/saved_setups.h"

#include "platform/app_paths.h"

#include <QDir>
#include <QFileInfo>

namespace merxly::imaging {

QString watermarkFolder() {
    return platform::AppPaths::configFile(QStringLiteral("watermark"));
}

bool CheckForWatermarkFolder(const QString& folder, QString* message) {
    if (QFileInfo::exists(folder))
        return true;
    if (QDir().mkpath(folder))
        return true;
    if (message)
        *message =
            QStringLiteral("unable to open watermark folder, make sure writeable,  aborting");
    return false;
}

SetupListing SavedSetupsLoad(const QString& folder) {
    SetupListing listing;
    if (!CheckForWatermarkFolder(folder, &listing.message))
        return listing;
    const QDir dir(folder);
    // A plain file of this name passes the check above, which asks only whether something exists
    // there; it is turned away here, with the names left unset.
    if (!dir.exists()) {
        listing.message = QStringLiteral("error in SavedSetupLoad");
        return listing;
    }
    QStringList names;
    const QFileInfoList items =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        const QString extension = name.mid(name.lastIndexOf(u'.') + 1);
        if (item.isDir() || extension.compare(u"fwmss", Qt::CaseInsensitive) != 0)
            continue;
        // A file named only "fwmss" has no dot, passes the test above and keeps its full name;
        // "a.fwmss.fwmss" is cut at the first match to "a".
        const qsizetype cut = name.indexOf(QStringLiteral(".fwmss"), 0, Qt::CaseInsensitive);
        names << (cut < 0 ? name : name.left(cut));
    }
    listing.names = names;
    return listing;
}

} // namespace merxly::imaging
