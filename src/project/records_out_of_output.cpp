/*
 * Moves two known folders of order records from the output folder to a new place under the keep
 * folder, and words the message about it. Each is renamed where the file system allows it, else
 * copied whole and then deleted at the source. A name that is missing, or is a link, is passed
 * over without a report. The outcomes gather in one MovedRecords, whose `moved` lines
 * movedRecordsMessage joins.
 */
#include "project/records_out_of_output.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace merxly::project {
namespace {

// Copies the folder whole (a move across file systems); false, with what
// was copied removed again, when any of it cannot be copied.
bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    // Hidden and system entries are asked for too, since the source is deleted after a full copy
    // and whatever was passed over here would be lost.
    QDirIterator found(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    const QDir source(from);
    while (found.hasNext()) {
        found.next();
        const QFileInfo entry = found.fileInfo();
        const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
        // The iterator names a folder before what lies in it, so a file's parent is there when its
        // turn comes. A link to a folder is not made as a folder.
        const bool copied = entry.isDir() && !entry.isSymLink()
                                ? QDir().mkpath(target)
                                : QFile::copy(entry.filePath(), target);
        if (!copied) {
            QDir(to).removeRecursively();
            return false;
        }
    }
    return true;
}

} // namespace

MovedRecords moveRecordsOutOfOutput(const QString& outputFolder, const QString& keepIn) {
    MovedRecords result;
    const QDir output(outputFolder);
    // The first 16 hex digits of the path's SHA-256 give a folder name without separators, the
    // same one at each run for the same absolute path.
    const QString site = QString::fromLatin1(
        QCryptographicHash::hash(QFileInfo(outputFolder).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16));
    // Dots stand between the hours, minutes and seconds because Windows takes no colon in a file
    // name.
    const QString moment =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss.zzz"));
    for (const QString& name :
         {QStringLiteral("order-records"), QStringLiteral("App_Data/order-records")}) {
        const QString from = output.filePath(name);
        const QFileInfo found(from);
        if (!found.isDir() || found.isSymLink())
            continue;
        // The slash in the name becomes a hyphen, so "App_Data/order-records" ends as the single
        // folder "App_Data-order-records" beside "order-records".
        const QString to =
            QDir(keepIn).filePath(QStringLiteral("Records From Sites/") + site + u'/' + moment +
                                  u'/' + QString(name).replace(u'/', u'-'));
        // Only the parent is made: a rename needs it to exist, and needs the target itself not to.
        QDir().mkpath(QFileInfo(to).path());
        // The source is removed only after copyFolder reports a whole copy; a failed copy leaves
        // it where it was.
        const bool moved =
            QDir().rename(from, to) || (copyFolder(from, to) && QDir(from).removeRecursively());
        if (moved)
            result.moved.append(name + QStringLiteral(" -> ") + QDir::toNativeSeparators(to));
        else
            result.problems.append(QStringLiteral("The order records in ") +
                                   QDir::toNativeSeparators(from) +
                                   QStringLiteral(" could not be moved out of the output folder; "
                                                  "do not upload them."));
    }
    return result;
}

QString movedRecordsMessage(const MovedRecords& moved) {
    if (moved.moved.isEmpty())
        return {};
    return QStringLiteral("Publishing moved these folders of order records out of the output "
                          "folder, so that no upload puts them over the records the shop keeps "
                          "on the server (its next orders would repeat numbers already given):"
                          "\n\n") +
           moved.moved.join(u'\n');
}

} // namespace merxly::project
