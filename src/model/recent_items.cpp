/*
 * Keeps project paths as absolute text and asks the disk about them only when they are used, so an
 * entry whose file is gone stays listed but yields nothing and is not saved. Add is the single way
 * in: setData passes each restored path through it, which applies the duplicate check and the
 * limit there too. The limit must therefore be set before readRecentItems, because with a limit of
 * 0 each Add leaves the list empty.
 */
#include "model/recent_items.h"

#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/mac_file_types.h"
#include "platform/user_interaction.h"

#include <QFileInfo>
#include <QtEndian>
#include <sys/stat.h>

namespace merxly::model {
namespace {

std::optional<QString> resolve(const QString& reference) {
    if (reference.isEmpty())
        return std::nullopt;
    const QFileInfo file(reference);
    if (!file.isAbsolute() || !file.exists())
        return std::nullopt;
    return file.absoluteFilePath();
}

// Compares device and inode, so a folder reached through a link matches its real path. A folder
// that cannot be examined matches nothing.
bool sameFolder(const QFileInfo& a, const QFileInfo& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a.absolutePath()).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b.absolutePath()).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

void RecentItemsManager::Add(const QString& file) {
    entries_.prepend(QFileInfo(file).absoluteFilePath());
    // Starts at 1 to spare the new entry. After a removal i stays put, as the next entry has moved
    // into its place.
    for (qsizetype i = 1; i < entries_.size();) {
        if (Equals(file, entries_.at(i)))
            entries_.removeAt(i);
        else
            ++i;
    }
    while (entries_.size() > limit_)
        entries_.removeLast();
}

bool RecentItemsManager::Equals(const QString& a, const QString& b) {
    // Made absolute first, since resolve refuses relative paths.
    const auto first = resolve(QFileInfo(a).absoluteFilePath());
    const auto second = resolve(QFileInfo(b).absoluteFilePath());
    if (!first || !second)
        return false;
    const QFileInfo one(*first), two(*second);
    return one.fileName().compare(two.fileName(), Qt::CaseInsensitive) == 0 && sameFolder(one, two);
}

std::optional<QString> RecentItemsManager::File(int index) const {
    if (index < 0 || index >= entries_.size())
        return std::nullopt;
    return resolve(entries_.at(index));
}

QByteArray RecentItemsManager::Data() const {
    QByteArray data;
    // Backwards, because setData prepends: the list B, A is written as A, B and comes back as B,
    // A.
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        if (!File(int(i)))
            continue;
        const QByteArray reference = entries_.at(i).toUtf8();
        char length[4];
        // Counts UTF-8 bytes, not characters: "/é" gives 00 00 00 03.
        qToBigEndian(quint32(reference.size()), length);
        data.append(length, 4);
        data.append(reference);
    }
    return data;
}

void RecentItemsManager::setData(const QByteArray& data) {
    qsizetype position = 0;
    while (data.size() - position >= 4) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + position);
        position += 4;
        // A length beyond the data is cut to what is left, which also ends the loop.
        const qsizetype taken = std::min<qsizetype>(length, data.size() - position);
        const QString reference = QString::fromUtf8(data.mid(position, taken));
        position += taken;
        if (const auto file = resolve(reference))
            Add(*file);
    }
}

QString RecentItemsFile() {
    return platform::AppPaths::configFile(QStringLiteral("Open Recent"));
}

void readRecentItems(RecentItemsManager& items) {
    const QString path = RecentItemsFile();
    // No file yet is no error, so no message is shown.
    if (!QFileInfo::exists(path))
        return;
    const auto data = platform::readFileBytes(path);
    if (!data) {
        platform::showMessage(QStringLiteral("I couldn't build the Recent Items menu."));
        return;
    }
    items.setData(*data);
}

bool writeRecentItems(const RecentItemsManager& items) {
    const QString path = RecentItemsFile();
    // The folder must exist before the write; if it cannot be made, no write is tried.
    if (!platform::AppPaths::ensureConfigFolder() ||
        !platform::writeFileAtomically(path, items.Data(), platform::FileAccess::OwnerOnly)) {
        platform::showMessage(QStringLiteral("I couldn't save the Recent Items menu."));
        return false;
    }
    platform::setMacTypeAndCreator(path, QStringLiteral("TEXT"), QStringLiteral("MXPO"));
    return true;
}

} // namespace merxly::model
