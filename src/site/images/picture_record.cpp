#include "site/images/picture_record.h"

#include "build_version.h"
#include "imaging/product_pictures.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
#include "settings/watermark_settings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace merxly::site::images {
namespace {

// Raised whenever the picture work would make other bytes from the same
// sources and settings, so that no record from before is trusted.
constexpr int kPictureWork = 1;
// The record file's own layout.
constexpr quint32 kRecordMagic = 0x4d585052; // "MXPR"
constexpr quint32 kRecordVersion = 1;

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

PictureRecord::PictureRecord(const QString& rootFolder, const QString& recordFile)
    : root_(QDir::cleanPath(QDir(rootFolder).absolutePath())), file_(recordFile) {
    QFile file(recordFile);
    if (recordFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&file);
    quint32 magic = 0, version = 0;
    QString root;
    in >> magic >> version >> root;
    if (magic != kRecordMagic || version != kRecordVersion || root != root_)
        return;
    QHash<QString, Entry> entries;
    in >> entries;
    // A record cut short or garbled holds nothing rather than half.
    if (in.status() == QDataStream::Ok)
        entries_ = std::move(entries);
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

std::optional<imaging::ProductPictures> PictureRecord::kept(const QString& imagePath,
                                                            const QByteArray& key) const {
    const auto found = entries_.constFind(imagePath);
    if (found == entries_.cend() || found->key != key)
        return std::nullopt;
    const Entry& entry = *found;
    for (const auto& [path, stamp] :
         {std::pair{imagePath, entry.full}, std::pair{entry.thumbnailPath, entry.thumbnail}}) {
        if (stamp && stampOf(path) != stamp)
            return std::nullopt;
    }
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

QString PictureRecord::save() {
    if (file_.isEmpty())
        return {};
    for (const QString& folder : std::as_const(categoriesWritten_)) {
        const QString prefix = folder + u'/';
        entries_.removeIf([&](const auto& item) { return item.key().startsWith(prefix); });
    }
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

    if (!QDir().mkpath(QFileInfo(file_).path()))
        return QStringLiteral("The folder of ") + file_ + QStringLiteral(" could not be made.");
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kRecordMagic << kRecordVersion << root_ << entries_;
    return platform::writeFileAtomically(file_, bytes).error;
}

} // namespace merxly::site::images
