#include "site/images/picture_record.h"

#include "build_version.h"
#include "imaging/product_pictures.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/watermark.h"
#include "settings/watermark_settings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly::site::images {
namespace {

// Raised whenever the picture work would make other bytes from the same
// sources and settings, so that no record from before is trusted.
constexpr int kPictureWork = 1;
// The record file's own layout: the magic, the version and the site's root
// folder, then per entry its length, its bytes (the image path and what was
// made for it) and their SHA-256 digest.
constexpr quint32 kRecordMagic = 0x4d585052; // "MXPR"
constexpr quint32 kRecordVersion = 2;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// Far above what an entry holds (two paths, a digest, a few numbers): a
// larger length is a record out of step, read no further.
constexpr quint32 kMaxEntryBytes = 64 * 1024;
constexpr int kDigestBytes = 32;
// The records of output folders no run has published into for this long
// are removed: folders given up, moved or deleted.
constexpr qint64 kRecordLifetimeDays = 90;

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

void addPicture(QCryptographicHash& hash, const QImage& picture) {
    const QByteArray shape = QByteArray::number(picture.width()) + 'x' +
                             QByteArray::number(picture.height()) + ':' +
                             QByteArray::number(int(picture.format())) + ';';
    hash.addData(shape);
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)),
                                    qsizetype(picture.bytesPerLine())));
}

void writeStamp(QDataStream& out, const std::optional<PictureRecord::Stamp>& stamp) {
    out << bool(stamp);
    if (stamp)
        out << stamp->size << stamp->modified << stamp->file;
}

void readStamp(QDataStream& in, std::optional<PictureRecord::Stamp>& stamp) {
    bool present = false;
    in >> present;
    stamp.reset();
    if (present) {
        PictureRecord::Stamp read;
        in >> read.size >> read.modified >> read.file;
        stamp = read;
    }
}

} // namespace

// For the record's table, which Qt streams by these.
QDataStream& operator<<(QDataStream& out, const PictureRecord::Entry& entry) {
    out << entry.key << entry.thumbnailPath;
    writeStamp(out, entry.full);
    writeStamp(out, entry.thumbnail);
    return out << qint32(entry.fullSize) << qint32(entry.entry) << entry.scaledPath
               << entry.thumbnailDue << entry.pictureSize << entry.thumbnailSize;
}

QDataStream& operator>>(QDataStream& in, PictureRecord::Entry& entry) {
    qint32 fullSize = 0, kind = 0;
    in >> entry.key >> entry.thumbnailPath;
    readStamp(in, entry.full);
    readStamp(in, entry.thumbnail);
    in >> fullSize >> kind >> entry.scaledPath >> entry.thumbnailDue >> entry.pictureSize >>
        entry.thumbnailSize;
    entry.fullSize = fullSize;
    entry.entry = kind;
    return in;
}

std::optional<QByteArray> pictureKey(const QString& sourcePath, const QString& rotation,
                                     const QString& imageName, const QByteArray& settingsDigest) {
    struct stat source;
    if (::stat(QFile::encodeName(sourcePath).constData(), &source) != 0 || !S_ISREG(source.st_mode))
        return std::nullopt;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The change time moves whenever the file's bytes or its times are
    // set, so a file put back with its old modification time still counts
    // as changed; the device and inode tell a file replaced by another.
    out << sourcePath << rotation << imageName << settingsDigest << qint64(source.st_size)
        << nanoseconds(source.st_mtim) << nanoseconds(source.st_ctim) << quint64(source.st_dev)
        << quint64(source.st_ino);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray pictureSettingsDigest(const settings::Settings& s) {
    namespace k = settings::keys;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPictureWork << QByteArray(qVersion()) << build::kVersionMajor << build::kVersionMinor
        << build::kVersionPatch;
    out << s.get(k::prefs::ImgHeight) << s.get(k::prefs::ImgHeightSize)
        << s.get(k::prefs::ThumbField) << s.get(k::shoppingcart::CreateHTMLOnly)
        << s.get(k::shoppingcart::WATERMARKBox) << s.get(k::shoppingcart::WatermarkFullsize);
    // The watermark and frame whole, whether marking is on or not: the
    // dates given to the written files are among them.
    out << settings::WaterVars::CreateSaveSettingXML(s);
    out << s.get(k::FrameVars::Frame_Type) << s.get(k::FrameVars::Frame_border_width)
        << s.get(k::FrameVars::Frame_border_color) << s.get(k::FrameVars::Frame_transparency)
        << s.get(k::FrameVars::Matte_width) << s.get(k::FrameVars::Matte_color)
        << s.get(k::FrameVars::single_image_scaleup);
    hash.addData(bytes);
    addPicture(hash, s.picture(k::WaterVars::WIpicture));
    addPicture(hash, s.picture(k::FrameVars::Single_image_frame));
    return hash.result();
}

namespace {

// A path an entry names, relative to the root and inside it.
bool insideRoot(const QString& relativePath) {
    return !relativePath.isEmpty() && !relativePath.startsWith(u'/') &&
           !relativePath.startsWith(QStringLiteral("../")) &&
           !relativePath.contains(QStringLiteral("/../")) && relativePath != u".." &&
           !relativePath.endsWith(QStringLiteral("/.."));
}

bool plausible(const QSize& size) {
    constexpr int kLargest = 1 << 20;
    return size.width() >= -1 && size.height() >= -1 && size.width() <= kLargest &&
           size.height() <= kLargest;
}

// What an entry says is possible at all: its paths inside the site, its
// kinds among those the picture work gives and its sizes pictures' sizes.
bool plausible(const QString& imagePath, const PictureRecord::Entry& entry) {
    using Pictures = imaging::ProductPictures;
    return insideRoot(imagePath) && insideRoot(entry.thumbnailPath) &&
           entry.fullSize >= int(Pictures::FullSize::None) &&
           entry.fullSize <= int(Pictures::FullSize::Jpeg) &&
           entry.entry >= int(Pictures::Entry::None) &&
           entry.entry <= int(Pictures::Entry::Sizes) && plausible(entry.pictureSize) &&
           plausible(entry.thumbnailSize);
}

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

PictureRecord::PictureRecord(const QString& rootFolder, const QString& recordFile)
    : root_(QDir::cleanPath(QDir(rootFolder).absolutePath())), file_(recordFile) {
    if (recordFile.isEmpty())
        return;
    // A FIFO, a device, a folder or a link in its place is never waited on
    // nor read.
    const int fd = platform::openPlainFile(recordFile, platform::Links::Refused);
    if (fd < 0)
        return;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0;
    QString root;
    in >> magic >> version;
    if (magic != kRecordMagic || version != kRecordVersion)
        return;
    in >> root;
    if (in.status() != QDataStream::Ok || root != root_)
        return;
    // Entries are taken one by one, and only those that may serve a later
    // run are kept: a record grown large costs its reading, not memory.
    QByteArray bytes, digest(kDigestBytes, '\0');
    while (true) {
        quint32 length = 0;
        in >> length;
        if (in.status() != QDataStream::Ok || length == 0 || length > kMaxEntryBytes)
            break;
        bytes.resize(length);
        if (in.readRawData(bytes.data(), int(length)) != int(length) ||
            in.readRawData(digest.data(), kDigestBytes) != kDigestBytes)
            break;
        QDataStream entryIn(bytes);
        entryIn.setVersion(kStreamVersion);
        QString imagePath;
        entryIn >> imagePath;
        // Stale entries, of files or folders the site no longer has, are
        // told apart before their digests, which they never need.
        if (entryIn.status() != QDataStream::Ok || !insideRoot(imagePath) || !listed(imagePath))
            continue;
        Entry entry;
        entryIn >> entry;
        if (entryIn.status() != QDataStream::Ok || !entryIn.atEnd() ||
            !plausible(imagePath, entry) || !filesAsLeft(imagePath, entry) ||
            digestOf(bytes) != digest)
            continue;
        entries_.insert(imagePath, entry);
    }
    folders_.clear();
}

bool PictureRecord::listed(const QString& relativePath) const {
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : relativePath.left(slash);
    auto known = folders_.constFind(folder);
    if (known == folders_.cend()) {
        // One listing of the folder answers for all its entries: a stale
        // record names far more files than the site has.
        std::optional<QSet<QString>> names;
        struct stat info;
        if (::lstat(QFile::encodeName(root_ + u'/' + folder).constData(), &info) == 0 &&
            S_ISDIR(info.st_mode)) {
            const QStringList files =
                QDir(root_ + u'/' + folder)
                    .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
            names.emplace(files.cbegin(), files.cend());
        }
        known = folders_.insert(folder, std::move(names));
    }
    return *known && (*known)->contains(relativePath.mid(slash + 1));
}

bool PictureRecord::filesAsLeft(const QString& imagePath, const Entry& entry) const {
    for (const auto& [path, stamp] :
         {std::pair{imagePath, entry.full}, std::pair{entry.thumbnailPath, entry.thumbnail}}) {
        if (stamp && stampOf(path) != stamp)
            return false;
    }
    return true;
}

QString PictureRecord::recordFileFor(const QString& rootFolder) {
    const QString folder = platform::AppPaths::cacheFolder();
    if (folder.isEmpty())
        return {};
    const QByteArray root = QDir::cleanPath(QDir(rootFolder).absolutePath()).toUtf8();
    return QDir(folder).filePath(
        QStringLiteral("published-pictures/") +
        QString::fromLatin1(QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex()));
}

std::optional<PictureRecord::Stamp> PictureRecord::stampOf(const QString& relativePath) const {
    struct stat file;
    if (::lstat(QFile::encodeName(root_ + u'/' + relativePath).constData(), &file) != 0 ||
        !S_ISREG(file.st_mode))
        return std::nullopt;
    return Stamp{qint64(file.st_size), nanoseconds(file.st_mtim),
                 quint64(file.st_dev) * 0x9E3779B97F4A7C15ull ^ quint64(file.st_ino)};
}

bool PictureRecord::sizesAsFiles(const QString& imagePath, const Entry& entry) const {
    // The pages give the sizes the record holds: they are those of the
    // files in place, or the record is not trusted.
    if (entry.entry != int(imaging::ProductPictures::Entry::Sizes))
        return true;
    const auto sizeOf = [this](const QString& path) {
        QImageReader reader(root_ + u'/' + path);
        reader.setDecideFormatFromContent(true);
        return reader.size();
    };
    if (entry.thumbnail && sizeOf(entry.thumbnailPath) != entry.thumbnailSize)
        return false;
    // A copied photo is its source at its own size; a made one may be
    // larger than the size the pages give (a frame round it).
    return !entry.full || entry.fullSize != int(imaging::ProductPictures::FullSize::Copy) ||
           sizeOf(imagePath) == entry.pictureSize;
}

std::optional<imaging::ProductPictures> PictureRecord::kept(const QString& imagePath,
                                                            const QByteArray& key) const {
    const auto found = entries_.constFind(imagePath);
    if (found == entries_.cend() || found->key != key)
        return std::nullopt;
    const Entry& entry = *found;
    if (!filesAsLeft(imagePath, entry) || !sizesAsFiles(imagePath, entry))
        return std::nullopt;
    imaging::ProductPictures pictures;
    pictures.scaledPath = entry.scaledPath;
    pictures.thumbnailDue = entry.thumbnailDue;
    pictures.entry = imaging::ProductPictures::Entry(entry.entry);
    pictures.pictureSize = entry.pictureSize;
    pictures.thumbnail = entry.thumbnailSize;
    return pictures;
}

void PictureRecord::made(const QString& imagePath, const QString& thumbnailPath,
                         const QByteArray& key, const imaging::ProductPictures& pictures,
                         bool fullWritten, bool thumbnailWritten) {
    Entry entry;
    entry.key = key;
    entry.thumbnailPath = thumbnailPath;
    entry.fullSize = int(pictures.fullSize);
    entry.entry = int(pictures.entry);
    entry.scaledPath = pictures.scaledPath;
    entry.thumbnailDue = pictures.thumbnailDue;
    entry.pictureSize = pictures.pictureSize;
    entry.thumbnailSize = pictures.thumbnail;
    // A stamp of size -1 marks a file written, looked at when saved.
    if (fullWritten)
        entry.full = Stamp{};
    if (thumbnailWritten)
        entry.thumbnail = Stamp{};
    made_.insert(imagePath, entry);
}

void PictureRecord::keptAgain(const QString& imagePath) {
    if (const auto before = entries_.constFind(imagePath); before != entries_.cend())
        made_.insert(imagePath, *before);
}

void PictureRecord::categoryWritten(const QString& folder) {
    categoriesWritten_.insert(folder);
}

void PictureRecord::categoryDropped(const QString& folder) {
    const QString prefix = folder + u'/';
    made_.removeIf([&](const auto& item) { return item.key().startsWith(prefix); });
}

QString PictureRecord::save() {
    if (file_.isEmpty())
        return {};
    for (const QString& folder : std::as_const(categoriesWritten_)) {
        const QString prefix = folder + u'/';
        entries_.removeIf([&](const auto& item) { return item.key().startsWith(prefix); });
    }
    // What the site no longer has, or has as other files, is dropped.
    entries_.removeIf([&](const auto& item) { return !filesAsLeft(item.key(), item.value()); });
    for (auto made = made_.begin(); made != made_.end(); ++made) {
        Entry& entry = made.value();
        bool whole = true;
        for (auto [path, stamp] : {std::pair{made.key(), &entry.full},
                                   std::pair{entry.thumbnailPath, &entry.thumbnail}}) {
            if (!*stamp || (*stamp)->size >= 0)
                continue;
            *stamp = stampOf(path);
            whole = whole && bool(*stamp);
        }
        if (whole)
            entries_.insert(made.key(), entry);
        else
            entries_.remove(made.key());
    }
    made_.clear();
    categoriesWritten_.clear();

    const QString folder = QFileInfo(file_).path();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder of ") + file_ + QStringLiteral(" could not be made.");
    removeOldRecords(folder);
    // Whatever stands where the record goes and is no file of ours (a FIFO,
    // a link) would be written through or waited on: it goes first.
    const QByteArray path = QFile::encodeName(file_);
    struct stat info;
    if (::lstat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        ::unlink(path.constData());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kRecordMagic << kRecordVersion << root_;
    for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry) {
        QByteArray entryBytes;
        QDataStream entryOut(&entryBytes, QIODevice::WriteOnly);
        entryOut.setVersion(kStreamVersion);
        entryOut << entry.key() << entry.value();
        out << quint32(entryBytes.size());
        out.writeRawData(entryBytes.constData(), int(entryBytes.size()));
        const QByteArray digest = digestOf(entryBytes);
        out.writeRawData(digest.constData(), int(digest.size()));
    }
    return platform::writeFileAtomically(file_, bytes).error;
}

void PictureRecord::removeOldRecords(const QString& folder) const {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (now - qint64(info.st_mtim.tv_sec) > kRecordLifetimeDays * 24 * 60 * 60)
            ::unlink(path.constData());
    }
}

} // namespace merxly::site::images
