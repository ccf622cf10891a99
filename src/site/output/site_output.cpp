#include "site/output/site_output.h"

#include "platform/lock_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace merxly::site {
namespace {

Problem problemFor(const QString& relativePath, const QString& reason) {
    return {QStringLiteral("Could not write \"") + relativePath + QStringLiteral("\": ") + reason};
}

// A refusal names the output folder (when there is one on disk) and why the
// path leaves it.
Problem outside(const QString& relativePath, const QString& root, const QString& cause) {
    return problemFor(relativePath, QStringLiteral("it lies outside the output folder ") +
                                        (root.isEmpty() ? QString() : root + u' ') +
                                        QStringLiteral("(") + cause +
                                        QStringLiteral("); nothing was written there."));
}

// The path with "." and doubled separators folded away, or a problem when it
// names no file inside the root. Checked on the text alone.
MaybeProblem lexicalPath(const QString& relativePath, const QString& root, QString& cleaned) {
    if (relativePath.isEmpty())
        return problemFor(relativePath, QStringLiteral("the file has no name"));
    if (QDir::isAbsolutePath(relativePath))
        return outside(relativePath, root, QStringLiteral("the path is absolute"));
    if (leavesOutputFolder(relativePath))
        return outside(relativePath, root, QStringLiteral("the path climbs out of it"));
    cleaned = QDir::cleanPath(relativePath);
    return std::nullopt;
}

// From this size on a written file is sent to the disk at once.
constexpr off_t kEarlyWriteBytes = 256 * 1024;

// Whether the relative path lies in the relative folder, both cleaned.
bool within(const QString& folder, const QString& cleaned) {
    return !folder.isEmpty() && cleaned.startsWith(folder) &&
           (cleaned.size() == folder.size() || cleaned.at(folder.size()) == u'/');
}

bool inside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + u'/');
}

Problem unreadable(const QString& relativePath, const QString& sourceFile, const QString& reason) {
    return problemFor(relativePath, QStringLiteral("its source \"") + sourceFile +
                                        QStringLiteral("\" could not be read: ") + reason);
}

// An open file written whole from its start, read into memory first.
MaybeProblem copyByReading(SiteOutput& output, QFile& source, const QString& relativePath) {
    if (!source.seek(0))
        return unreadable(relativePath, source.fileName(), source.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return unreadable(relativePath, source.fileName(), source.errorString());
    return output.write(relativePath, bytes);
}

// 0, or the errno that stopped the writing.
int writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t count = ::write(fd, data, size_t(size));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return ENOSPC;
        data += count;
        size -= count;
    }
    return 0;
}

// Copies the whole of `in`, from its start and without moving its offset,
// to `out` at its offset. The kernel moves the bytes where both file systems
// let it; what it cannot do, or a file whose end it does not see (some
// report none), is finished through a buffer, which also tells a failing
// read from a failing write.
int copyBytes(int in, int out, bool& sourceFailed) {
    off_t at = 0;
    for (;;) {
        const ssize_t count = ::copy_file_range(in, &at, out, nullptr, std::size_t(1) << 30, 0);
        if (count > 0)
            continue;
        if (count < 0 && errno == EINTR)
            continue;
        break;
    }
    static constexpr qsizetype kBuffer = 1 << 17;
    const std::unique_ptr<char[]> buffer(new char[kBuffer]);
    for (;;) {
        const ssize_t count = ::pread(in, buffer.get(), kBuffer, at);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            sourceFailed = true;
            return errno;
        }
        if (count == 0)
            return 0;
        if (const int error = writeAll(out, buffer.get(), count))
            return error;
        at += count;
    }
}

// A file written only when committed, through the output's own calls.
class DeferredFile final : public ReadyFile {
public:
    explicit DeferredFile(std::function<MaybeProblem()> write) : write_(std::move(write)) {}
    MaybeProblem commit() override { return write_(); }

private:
    std::function<MaybeProblem()> write_;
};

// Reads up to `size` bytes at `at`, fewer only at the file's end; -1 when
// the file cannot be read.
ssize_t readAt(int fd, char* buffer, qsizetype size, off_t at) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t count = ::pread(fd, buffer + done, size_t(size - done), at + done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        done += count;
    }
    return done;
}

constexpr qsizetype kCompareChunk = qsizetype(1) << 17;

// Whether the file holds `size` bytes equal to the ones `next` gives, chunk
// by chunk: `next(at, length)` points at the expected bytes there, or is
// null when they cannot be had.
template <typename Next> bool fileHolds(int fd, qint64 size, Next next) {
    const std::unique_ptr<char[]> buffer(new char[std::min<qint64>(size, kCompareChunk)]);
    for (qint64 at = 0; at < size;) {
        const qsizetype length = qsizetype(std::min<qint64>(size - at, kCompareChunk));
        const char* expected = next(at, length);
        if (!expected || readAt(fd, buffer.get(), length, at) != length ||
            std::memcmp(buffer.get(), expected, size_t(length)) != 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace

// What a file of the site is to hold: its length, whether a file holds it
// already, and how it is written into a new file.
class FolderOutput::Content {
public:
    virtual ~Content() = default;
    // -1 when the length cannot be known before the bytes are read.
    virtual qint64 size() const = 0;
    // Whether the open file, `size()` bytes long, holds exactly this.
    virtual bool heldBy(int fd) const = 0;
    // Writes it into the new file: 0 or the errno that stopped it, with
    // `sourceFailed` set when reading rather than writing is what failed.
    virtual int fill(int fd, bool& sourceFailed) const = 0;
};

namespace {

class BytesContent final : public FolderOutput::Content {
public:
    explicit BytesContent(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 size() const override { return bytes_.size(); }
    bool heldBy(int fd) const override {
        return fileHolds(fd, bytes_.size(),
                         [this](qint64 at, qsizetype) { return bytes_.constData() + at; });
    }
    int fill(int fd, bool&) const override {
        return writeAll(fd, bytes_.constData(), bytes_.size());
    }

private:
    const QByteArray& bytes_;
};

// The whole of an open file, from its start whatever has been read of it.
class FileContent final : public FolderOutput::Content {
public:
    explicit FileContent(int fd) : fd_(fd) {
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
            size_ = info.st_size;
    }
    qint64 size() const override { return size_; }
    bool heldBy(int fd) const override {
        const std::unique_ptr<char[]> own(new char[std::min<qint64>(size_, kCompareChunk)]);
        return fileHolds(fd, size_, [&](qint64 at, qsizetype length) -> const char* {
            return readAt(fd_, own.get(), length, at) == length ? own.get() : nullptr;
        });
    }
    int fill(int fd, bool& sourceFailed) const override { return copyBytes(fd_, fd, sourceFailed); }

private:
    const int fd_;
    qint64 size_ = -1;
};

// Where a path lies: its device and, where the kernel tells it, its mount,
// which tells a folder bound into another (`mount --bind`) of the same disk.
struct Place {
    dev_t device = 0;
    quint64 mount = 0;
    bool operator==(const Place&) const = default;
};

bool placeOf(const QByteArray& path, Place& place) {
    struct statx info;
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) != 0)
        return false;
    place.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    place.mount = (info.stx_mask & STATX_MNT_ID) != 0 ? info.stx_mnt_id : 0;
    return true;
}

qint64 modifiedOf(const struct stat& info) {
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Removes the file, or the folder with all it holds, following no link and
// never leaving the disk the folder lies on: a folder of another disk or
// mount in it is left whole, and named in `left`.
void removeTree(const QByteArray& path, QByteArrayList& left, const Place* within = nullptr) {
    struct stat info;
    if (::lstat(path.constData(), &info) != 0)
        return;
    if (!S_ISDIR(info.st_mode)) {
        ::unlink(path.constData());
        return;
    }
    Place here;
    if (!placeOf(path, here) || (within && here != *within)) {
        left.append(path);
        return;
    }
    if (DIR* folder = ::opendir(path.constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                removeTree(path + '/' + name, left, &here);
        }
        ::closedir(folder);
    }
    ::rmdir(path.constData());
}

// The mirror met a folder of another disk or mount.
constexpr int kOtherDisk = -1;

// Fills the folder `to`, made already, with what the folder `from` holds:
// its files linked (copied where the file system links none), its links
// made again, its folders made with their permissions; the temporaries of
// a run are left out. Every folder must let this user remove what it
// holds, as the old folder is removed once the new one takes its place.
// What it made is noted in `made` by its path from `key` on, with what it
// was made from. A folder on another disk or mount stops it (kOtherDisk):
// that disk is the merchant's, and must stay where it is mounted.
// Returns 0, or the errno that stopped it with the path it met it at.
int mirrorTree(const QByteArray& from, const QByteArray& to, const QByteArray& key,
               const Place& disk, QHash<QByteArray, FolderOutput::Mirrored>& made, QByteArray& at) {
    if (::access(from.constData(), W_OK | X_OK) != 0) {
        at = from;
        return errno;
    }
    DIR* folder = ::opendir(from.constData());
    if (!folder) {
        at = from;
        return errno;
    }
    int error = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == ".." || FolderOutput::isTemporaryName(QFile::decodeName(name)))
            continue;
        const QByteArray source = from + '/' + name;
        const QByteArray target = to + '/' + name;
        const QByteArray path = key.isEmpty() ? name : key + '/' + name;
        struct stat info;
        if (::lstat(source.constData(), &info) != 0)
            continue;
        FolderOutput::Mirrored noted{info.st_ino, modifiedOf(info), qint64(info.st_size), 0};
        if (S_ISDIR(info.st_mode)) {
            Place place;
            if (!placeOf(source, place) || place != disk) {
                error = kOtherDisk;
                at = source;
                break;
            }
            if (::mkdir(target.constData(), info.st_mode & 07777) != 0) {
                error = errno;
                at = target;
                break;
            }
            made.insert(path, noted);
            if ((error = mirrorTree(source, target, path, disk, made, at)) != 0)
                break;
        } else if (S_ISLNK(info.st_mode)) {
            QByteArray link(info.st_size > 0 ? info.st_size + 1 : PATH_MAX, '\0');
            const ssize_t length = ::readlink(source.constData(), link.data(), link.size());
            if (length <= 0)
                continue;
            if (::symlink(link.left(length).constData(), target.constData()) != 0) {
                error = errno;
                at = target;
                break;
            }
            made.insert(path, noted);
        } else if (S_ISREG(info.st_mode)) {
            if (::link(source.constData(), target.constData()) == 0) {
                noted.aside = info.st_ino;
                made.insert(path, noted);
                continue;
            }
            // No link here (links refused): the bytes are copied.
            const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
            const int out =
                in < 0 ? -1
                       : ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                info.st_mode & 07777);
            bool sourceFailed = false;
            error = in < 0 || out < 0 ? errno : copyBytes(in, out, sourceFailed);
            struct stat copied;
            if (out >= 0 && ::fstat(out, &copied) == 0)
                noted.aside = copied.st_ino;
            if (out >= 0 && ::close(out) != 0 && error == 0)
                error = errno;
            if (in >= 0)
                ::close(in);
            if (error != 0) {
                at = target;
                break;
            }
            made.insert(path, noted);
        }
    }
    ::closedir(folder);
    return error;
}

// A swap or rename the file system cannot make at all, whatever the folder:
// an overlay's lower layer (EXDEV), a FAT or network disk without the call.
bool cannotSwapHere(int error) {
    return error == EXDEV || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EPERM || error == EINVAL;
}

// A file system that keeps no modes (FAT, some network disks) refuses to set one.
bool keepsNoModes(int error) {
    return error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM ||
           error == EINVAL;
}

} // namespace

std::unique_ptr<ReadyFile> SiteOutput::ready(const QString& relativePath, QByteArray bytes) {
    return std::make_unique<DeferredFile>(
        [this, relativePath, bytes = std::move(bytes)] { return write(relativePath, bytes); });
}

std::unique_ptr<ReadyFile> SiteOutput::readyCopy(std::shared_ptr<QFile> source,
                                                 const QString& relativePath) {
    return std::make_unique<DeferredFile>(
        [this, relativePath, source = std::move(source)] { return copy(*source, relativePath); });
}

bool leavesOutputFolder(const QString& relativePath) {
    if (QDir::isAbsolutePath(relativePath))
        return true;
    const QString cleaned = QDir::cleanPath(relativePath);
    return cleaned == u"." || cleaned == u".." || cleaned.startsWith(QStringLiteral("../"));
}

QByteArray withLineEnds(const QByteArray& bytes, LineEnds lineEnds) {
    if (lineEnds == LineEnds::AsGiven)
        return bytes;
    QByteArray result = bytes;
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    if (lineEnds == LineEnds::Cr)
        result.replace('\n', '\r');
    else if (lineEnds == LineEnds::CrLf)
        result.replace("\n", "\r\n");
    return result;
}

FolderOutput::FolderOutput(const QString& rootFolder)
    : root_(QDir::cleanPath(QDir(rootFolder).absolutePath())) {}

FolderOutput::~FolderOutput() {
    if (lock_)
        lock_->removeAndRelease();
}

FolderOutput::Hold FolderOutput::holdFolder() {
    const QMutexLocker lock(&mutex_);
    if (lock_ && lock_->held())
        return Hold::Held;
    if (!QDir().mkpath(root_))
        return Hold::Unavailable;
    auto taken = std::make_unique<platform::LockFile>(root_ + u'/' + kLockName,
                                                      platform::LockFile::Wait::No, 0666);
    switch (taken->state()) {
    case platform::LockFile::State::Held:
        lock_ = std::move(taken);
        clearLeftovers();
        return Hold::Held;
    case platform::LockFile::State::Busy:
        return Hold::Busy;
    case platform::LockFile::State::NotAFile:
        return Hold::NotAFile;
    case platform::LockFile::State::Unavailable:
        break;
    }
    return Hold::Unavailable;
}

MaybeProblem FolderOutput::writableTarget(const QString& relativePath, QString& absolutePath,
                                          QString* named) {
    if (!stopReason_.isEmpty())
        return afterStop(relativePath);
    return target(relativePath, absolutePath, named);
}

MaybeProblem FolderOutput::target(const QString& relativePath, QString& absolutePath,
                                  QString* named) {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, root_, cleaned))
        return problem;
    if (named)
        *named = cleaned;
    // The folder written aside takes the writes meant for it, once made.
    if (asideMade_ && inStaged(cleaned))
        cleaned = QStringView(stagedPath_).mid(root_.size() + 1) +
                  QStringView(cleaned).mid(staged_.size());
    if (canonicalRoot_.isEmpty()) {
        if (!QDir().mkpath(root_))
            return problemFor(relativePath, QStringLiteral("the output folder could not be made"));
        canonicalRoot_ = QFileInfo(root_).canonicalFilePath();
    }
    // A link inside the site may point anywhere inside it; one that leads
    // out, or nowhere, would have the site written over other files. A
    // folder of the site found to be no such link is not looked at again.
    QString walked = root_;
    const QStringList names = cleaned.split(u'/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        walked += u'/' + names.at(i);
        const bool folder = i + 1 < names.size();
        if (folder && checkedFolders_.contains(walked))
            continue;
        const QFileInfo info(walked);
        if (info.isSymLink()) {
            const QString resolved = info.canonicalFilePath();
            if (resolved.isEmpty() || !inside(resolved, canonicalRoot_))
                return outside(relativePath, root_,
                               QStringLiteral("a link in the output folder leads out of it"));
        } else if (!info.exists()) {
            break;
        }
        if (folder && info.isDir())
            checkedFolders_.insert(walked);
    }
    absolutePath = root_ + u'/' + cleaned;
    return std::nullopt;
}

MaybeProblem FolderOutput::write(const QString& relativePath, const QByteArray& bytes,
                                 LineEnds lineEnds) {
    const QByteArray content = withLineEnds(bytes, lineEnds);
    return save(relativePath, BytesContent(content));
}

bool FolderOutput::holds(const QByteArray& path, qint64 size, const Content& content) {
    if (content.size() != size)
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat now;
    const bool same =
        ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_size == size && content.heldBy(fd);
    ::close(fd);
    return same;
}

bool FolderOutput::holdsFilled(const PendingFile& file) {
    struct stat inPlace;
    const QByteArray path = QFile::encodeName(file.path_);
    return ::stat(path.constData(), &inPlace) == 0 && S_ISREG(inPlace.st_mode) &&
           holds(path, inPlace.st_size, FileContent(file.fd_));
}

MaybeProblem FolderOutput::save(const QString& relativePath, const Content& content,
                                const QString& sourceFile) {
    PendingFile file;
    if (auto problem = beginFile(relativePath, file, &content))
        return problem;
    // The file in place holds the content already.
    if (file.fd() < 0)
        return std::nullopt;
    bool sourceFailed = false;
    const int error = content.fill(file.fd(), sourceFailed);
    return commitFile(file, error, sourceFailed, sourceFile);
}

FolderOutput::PendingFile& FolderOutput::PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        temporary_ = std::move(other.temporary_);
        path_ = std::move(other.path_);
        relativePath_ = std::move(other.relativePath_);
        compared_ = std::exchange(other.compared_, false);
        unmirrored_ = std::exchange(other.unmirrored_, false);
    }
    return *this;
}

void FolderOutput::PendingFile::discard() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temporary_.constData());
    fd_ = -1;
    compared_ = false;
}

MaybeProblem FolderOutput::beginFile(const QString& relativePath, PendingFile& file) {
    return beginFile(relativePath, file, nullptr);
}

MaybeProblem FolderOutput::beginFile(const QString& relativePath, PendingFile& file,
                                     const Content* known) {
    file.discard();
    file.compared_ = false;
    file.unmirrored_ = false;
    file.relativePath_ = relativePath;
    const QMutexLocker lock(&mutex_);
    QString path, cleaned;
    if (auto problem = writableTarget(relativePath, path, &cleaned))
        return problem;
    // A file of the folder being staged: one that holds its bytes already
    // changes nothing, and the folder is mirrored only at the first that
    // does. A file whose bytes come later is filled beside the one in place
    // and compared at its commit.
    if (within(begun_, cleaned))
        stagedWrites_.insert(cleaned);
    if (unmirrored(cleaned)) {
        struct stat live;
        const QByteArray livePath = QFile::encodeName(path);
        const bool regular = ::lstat(livePath.constData(), &live) == 0 && S_ISREG(live.st_mode);
        if (regular && known && holds(livePath, live.st_size, *known))
            return std::nullopt;
        if (regular && !known) {
            file.unmirrored_ = true;
        } else {
            if (auto problem = makeAside())
                return problem;
            if (auto problem = writableTarget(relativePath, path))
                return problem;
        }
    }
    // A link inside the site is written through, as the file it names.
    struct stat old;
    bool exists = ::lstat(QFile::encodeName(path).constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        path = QFileInfo(path).canonicalFilePath();
        exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    }
    const QString folder = QFileInfo(path).path();
    // A folder written into before is there still, unless someone took it
    // away meanwhile: then the file cannot be made, and it is made again.
    if (!folders_.contains(folder)) {
        if (auto problem =
                makeAndEnter(folder, relativePath, QStringLiteral("its folder could not be made")))
            return problem;
    }

    // Content known before it is written is compared with the file in place
    // now, and a file that holds it has no temporary made at all.
    if (known) {
        if (exists && S_ISREG(old.st_mode) && holds(QFile::encodeName(path), old.st_size, *known))
            return std::nullopt;
        // A length known only once read is compared at the commit.
        file.compared_ = known->size() >= 0;
    }

    // The new content goes into a file of its own, which replaces the old
    // one only once it is whole: a refusal of the disk at any step leaves
    // the old file as it was.
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(folder + u'/' + temporaryName());
        // Readable too: the commit compares what was filled with the file in place.
        fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENOENT && attempt == 0 && QDir().mkpath(folder))
            continue;
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return refused(relativePath, errno);
    file.fd_ = fd;
    file.temporary_ = temporary;
    file.path_ = path;
    // A replaced file keeps the permissions the merchant gave it, where
    // its file system keeps any.
    if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0 &&
        !keepsNoModes(errno)) {
        const int error = errno;
        file.discard();
        return refused(relativePath, error);
    }
    return std::nullopt;
}

MaybeProblem FolderOutput::commitFile(PendingFile& file, int fillError, bool sourceFailed,
                                      const QString& sourceFile) {
    const QString relativePath = file.relativePath_;
    if (file.fd_ < 0)
        return problemFor(relativePath, QStringLiteral("it was never begun"));
    auto giveUp = [&](int error) {
        file.discard();
        return refused(relativePath, error);
    };
    if (fillError != 0) {
        const QMutexLocker lock(&mutex_);
        if (!sourceFailed)
            return giveUp(fillError);
        // The source is at fault, not the disk: the run goes on.
        file.discard();
        return unreadable(relativePath, sourceFile, qt_error_string(fillError));
    }
    // Nearly every file of a site published again holds what it held: it
    // is left alone, its time kept. Renaming over a file has some file
    // systems (ext4) send the new blocks to the disk at once, and the run
    // would wait for each. Read away from the lock, so that workers begin
    // their files meanwhile.
    if (!file.compared_ && holdsFilled(file)) {
        file.discard();
        return std::nullopt;
    }
    const QMutexLocker lock(&mutex_);
    // Another file met the disk's refusal while this one was filled.
    if (!stopReason_.isEmpty()) {
        file.discard();
        return afterStop(relativePath);
    }
    // Begun before the staged folder's mirror was made: it changes the
    // folder, so the mirror is made now, and the file goes there.
    if (file.unmirrored_ && !staged_.isEmpty()) {
        if (MaybeProblem problem = makeAside()) {
            file.discard();
            return problem;
        }
        QString aside;
        if (MaybeProblem problem = writableTarget(relativePath, aside)) {
            file.discard();
            return problem;
        }
        if (aside != file.path_) {
            if (MaybeProblem problem =
                    makeAndEnter(QFileInfo(aside).path(), relativePath,
                                 QStringLiteral("its folder could not be made"))) {
                file.discard();
                return problem;
            }
            file.path_ = aside;
        }
    }
    const int fd = std::exchange(file.fd_, -1);
    // A large file (a picture) starts on its way to the disk now rather
    // than at the run's end, where makeDurable() would wait for all of it.
    if (struct stat written; ::fstat(fd, &written) == 0 && written.st_size >= kEarlyWriteBytes)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // Some file systems only tell at close that the data found no room.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(file.temporary_.constData());
        return refused(relativePath, error);
    }
    if (::rename(file.temporary_.constData(), QFile::encodeName(file.path_).constData()) != 0) {
        const int error = errno;
        ::unlink(file.temporary_.constData());
        return refused(relativePath, error);
    }
    return std::nullopt;
}

namespace {

// A temporary filled away from the output's lock, or the problem that kept
// it from being made.
class FilledFile final : public ReadyFile {
public:
    FilledFile(FolderOutput& output, FolderOutput::PendingFile file, MaybeProblem problem,
               int error, bool sourceFailed, QString sourceFile)
        : output_(output), file_(std::move(file)), problem_(std::move(problem)), error_(error),
          sourceFailed_(sourceFailed), sourceFile_(std::move(sourceFile)) {}

    MaybeProblem commit() override {
        if (problem_)
            return problem_;
        return output_.commitFile(file_, error_, sourceFailed_, sourceFile_);
    }

private:
    FolderOutput& output_;
    FolderOutput::PendingFile file_;
    MaybeProblem problem_;
    int error_;
    bool sourceFailed_;
    QString sourceFile_;
};

} // namespace

std::unique_ptr<ReadyFile> FolderOutput::filled(const QString& relativePath, const Content& content,
                                                const QString& sourceFile) {
    PendingFile file;
    if (MaybeProblem problem = beginFile(relativePath, file))
        return std::make_unique<FilledFile>(*this, PendingFile(), std::move(problem), 0, false,
                                            sourceFile);
    bool sourceFailed = false;
    const int error = content.fill(file.fd(), sourceFailed);
    return std::make_unique<FilledFile>(*this, std::move(file), std::nullopt, error, sourceFailed,
                                        sourceFile);
}

std::unique_ptr<ReadyFile> FolderOutput::ready(const QString& relativePath, QByteArray bytes) {
    return filled(relativePath, BytesContent(bytes));
}

std::unique_ptr<ReadyFile> FolderOutput::readyCopy(std::shared_ptr<QFile> source,
                                                   const QString& relativePath) {
    const int in = source->handle();
    // Compiled-in files have no descriptor.
    if (in < 0)
        return SiteOutput::readyCopy(std::move(source), relativePath);
    return filled(relativePath, FileContent(in), source->fileName());
}

bool FolderOutput::isTemporaryName(QStringView fileName) {
    return fileName.startsWith(kTemporaryPrefix);
}

QString FolderOutput::temporaryName() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = kTemporaryPrefix.toString();
    for (int i = 0; i < 12; ++i)
        name +=
            QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

MaybeProblem FolderOutput::makeAndEnter(const QString& folder, const QString& relativePath,
                                        const QString& failure) {
    errno = 0;
    if (!QDir().mkpath(folder))
        return errno != 0 ? refused(relativePath, errno) : problemFor(relativePath, failure);
    enterFolder(folder);
    return std::nullopt;
}

void FolderOutput::enterFolder(const QString& folder) {
    if (folders_.contains(folder))
        return;
    folders_.insert(folder);
    // What a run that was killed left half written is never part of the
    // site; the first write of this run into a folder the hold did not
    // clear clears it away. Only the output holding the folder may: the
    // files of one writing there now look the same.
    if (!lock_ || cleared_.contains(folder))
        return;
    clearFolder(folder);
}

void FolderOutput::clearFolder(const QString& folder) {
    cleared_.insert(folder);
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kTemporaryPrefix.toString() + u'*'},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        if (isTemporaryName(name) && !(folder == root_ && name == kLockName))
            QFile::remove(dir.filePath(name));
    }
}

void FolderOutput::clearLeftovers() {
    // Every folder of the site, whether this run writes into it or not: a
    // category removed from the project, or skipped as unchanged, keeps its
    // folder. Only the site's own folders are entered, never what else the
    // output folder holds, and no link is followed.
    static const QRegularExpression siteFolder(QStringLiteral("^(cat[0-9]+|includes)$"));
    settleKilledSwaps();
    // A folder a killed run was writing aside, or had not yet removed.
    for (const QString& name :
         QDir(root_).entryList({kTemporaryPrefix + u'*'},
                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        removeOurs(QFile::encodeName(root_ + u'/' + name));
    clearFolder(root_);
    QStringList pending;
    for (const QString& name :
         QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (siteFolder.match(name).hasMatch())
            pending.append(root_ + u'/' + name);
    while (!pending.isEmpty()) {
        const QString folder = pending.takeLast();
        clearFolder(folder);
        for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::NoSymLinks))
            pending.append(folder + u'/' + name);
    }
}

MaybeProblem FolderOutput::refused(const QString& relativePath, int error) {
    const QString reason = qt_error_string(error);
    // The disk takes nothing more, or not from this user: the run stops
    // here, and the files not yet written keep their old content.
    if (error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO || error == EACCES ||
        error == EPERM)
        stopReason_ = reason;
    return problemFor(relativePath, reason);
}

MaybeProblem FolderOutput::afterStop(const QString& relativePath) const {
    Problem problem = problemFor(relativePath, stopReason_);
    problem.followsStop = true;
    return problem;
}

MaybeProblem FolderOutput::beginFolder(const QString& relativeFolder) {
    const QMutexLocker lock(&mutex_);
    if (!stopReason_.isEmpty())
        return afterStop(relativeFolder);
    // One folder at a time is written aside.
    removeStaged();
    QString path;
    if (auto problem = target(relativeFolder, path))
        return problem;
    const QString name = QDir(root_).relativeFilePath(path);
    begun_ = name;
    struct stat old;
    const QByteArray inPlace = QFile::encodeName(path);
    const bool exists = ::lstat(inPlace.constData(), &old) == 0;
    // A link, or a file in the folder's way, is met by the writes as before;
    // so is every folder once the file system has shown it cannot swap one.
    if (name.contains(u'/') || (exists && !S_ISDIR(old.st_mode)) || !inPlace_.isEmpty())
        return std::nullopt;
    // Refused before anything of the folder is written, as its mirror would be.
    if (exists && ::access(inPlace.constData(), W_OK | X_OK) != 0)
        return refused(name, errno);
    staged_ = name;
    stagedPath_ = root_ + u'/' + kTemporaryPrefix.toString() + name;
    // Whether the folder is written aside or in place is known before its
    // first write, so that the run prices its pages as they will stand.
    probeLinks();
    if (!inPlace_.isEmpty()) {
        clearStaged();
    } else if (const QString mount = exists ? mountInside(name) : QString(); !mount.isEmpty()) {
        notes_.append(otherDiskNote(mount));
        clearStaged();
    }
    return std::nullopt;
}

bool FolderOutput::inStaged(const QString& cleaned) const {
    return within(staged_, cleaned);
}

bool FolderOutput::unmirrored(const QString& cleaned) const {
    return !asideMade_ && inStaged(cleaned);
}

void FolderOutput::probeLinks() {
    if (linksProbed_)
        return;
    linksProbed_ = true;
    const QByteArray probe = QFile::encodeName(root_ + u'/' + temporaryName());
    const QByteArray linked = QFile::encodeName(root_ + u'/' + temporaryName());
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        if (::link(probe.constData(), linked.constData()) != 0 &&
            (cannotSwapHere(errno) || errno == EMLINK))
            writeInPlaceFromNow(QStringLiteral("it links no files: ") + qt_error_string(errno));
        ::unlink(linked.constData());
        ::unlink(probe.constData());
    }
}

QString FolderOutput::mountInside(const QString& name) const {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (canonicalRoot_.isEmpty() || !table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray folder = QFile::encodeName(canonicalRoot_ + u'/' + name) + '/';
    QString found;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        QByteArray point;
        const QByteArray& text = fields.at(4);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == '\\' && i + 3 < text.size()) {
                point += char(text.mid(i + 1, 3).toInt(nullptr, 8));
                i += 3;
            } else {
                point += text.at(i);
            }
        }
        if (!point.startsWith(folder))
            continue;
        const QString where = QDir(canonicalRoot_).relativeFilePath(QFile::decodeName(point));
        if (found.isEmpty() || where.size() < found.size())
            found = where;
    }
    return found;
}

QString FolderOutput::otherDiskNote(const QString& where) const {
    return QStringLiteral("The folder ") + where +
           QStringLiteral(" is another disk or share mounted inside the category folder ") +
           staged_ +
           QStringLiteral(", so that category was written in place, with nothing on that disk "
                          "touched: a publish stopped part-way may leave it partly old and partly "
                          "new.");
}

bool FolderOutput::writesInPlace() const {
    const QMutexLocker lock(&mutex_);
    return !begun_.isEmpty() && staged_.isEmpty();
}

MaybeProblem FolderOutput::makeAside() {
    if (asideProblem_) {
        Problem again = *asideProblem_;
        again.followsStop = true;
        return again;
    }
    if (asideMade_ || staged_.isEmpty())
        return std::nullopt;
    // A file system that links no files (FAT, some network disks) could
    // have a folder written aside only by copying it whole, and some such
    // (FAT through FUSE) lose what a renamed folder holds: its folders are
    // written in place, as every folder is once one could not be swapped.
    probeLinks();
    if (!inPlace_.isEmpty()) {
        clearStaged();
        return std::nullopt;
    }
    const QString inPlace = root_ + u'/' + staged_;
    const QByteArray from = QFile::encodeName(inPlace);
    removeOurs(QFile::encodeName(stagedPath_));
    // What cannot be removed there (another disk mounted in what a killed
    // run left) stays; the folder is written aside under another name.
    if (QFileInfo::exists(stagedPath_) || QFileInfo(stagedPath_).isSymLink())
        stagedPath_ = root_ + u'/' + temporaryName() + u'-' + staged_;
    const QByteArray aside = QFile::encodeName(stagedPath_);
    struct stat old;
    const bool exists = ::lstat(from.constData(), &old) == 0 && S_ISDIR(old.st_mode);
    mirrored_.clear();
    Place disk;
    if (exists && !placeOf(from, disk))
        return asideProblem_ = refused(staged_, errno);
    if (::mkdir(aside.constData(), exists ? old.st_mode & 07777 : 0777) != 0)
        return asideProblem_ = refused(staged_, errno);
    if (exists) {
        QByteArray at;
        if (const int error = mirrorTree(from, aside, {}, disk, mirrored_, at)) {
            mirrored_.clear();
            removeOurs(aside);
            const QString where = QDir(root_).relativeFilePath(QFile::decodeName(at));
            if (error == kOtherDisk) {
                // Swapped away, the folder would take the disk mounted in
                // it along, out of the site: it is written where it is.
                notes_.append(otherDiskNote(where));
                clearStaged();
                return std::nullopt;
            }
            QString named = where;
            if (named.startsWith(kTemporaryPrefix))
                named.remove(0, kTemporaryPrefix.size());
            return asideProblem_ = refused(named, error);
        }
    }
    asideMade_ = true;
    return std::nullopt;
}

QStringList FolderOutput::changedMeanwhile(const QSet<QString>& files) const {
    QStringList changed;
    const QString inPlace = root_ + u'/';
    for (const QString& written : files) {
        const QByteArray key = QFile::encodeName(written.mid(staged_.size() + 1));
        const auto noted = mirrored_.constFind(key);
        struct stat aside, live;
        // Only a file this run changed meets the merchant's.
        if (::lstat(QFile::encodeName(stagedPath_ + written.mid(staged_.size())).constData(),
                    &aside) != 0 ||
            (noted != mirrored_.cend() && aside.st_ino == noted->aside))
            continue;
        if (::lstat(QFile::encodeName(inPlace + written).constData(), &live) != 0)
            continue;
        if (noted == mirrored_.cend() || live.st_ino != noted->ino ||
            modifiedOf(live) != noted->modified || qint64(live.st_size) != noted->size)
            changed.append(written);
    }
    changed.sort();
    return changed;
}

MaybeProblem FolderOutput::finishFolder() {
    QMutexLocker lock(&mutex_);
    begun_.clear();
    const QSet<QString> written = std::exchange(stagedWrites_, {});
    if (staged_.isEmpty())
        return std::nullopt;
    const QString name = staged_;
    const QString aside = stagedPath_;
    const QString inPlace = root_ + u'/' + name;
    // Every file held its bytes already: there is nothing to swap.
    if (!asideMade_ || asideProblem_) {
        const bool failed = asideProblem_.has_value();
        clearStaged();
        if (failed)
            removeOurs(QFile::encodeName(aside));
        return std::nullopt;
    }
    forgetFolders(aside);
    forgetFolders(inPlace);
    const QByteArray from = QFile::encodeName(aside);
    const QByteArray to = QFile::encodeName(inPlace);
    const QByteArray stepAside = from + "-old";
    // A file the merchant put where this run writes one, while it ran: the
    // category keeps its old pages, and both files are kept.
    struct stat there;
    const bool inSite = ::lstat(to.constData(), &there) == 0;
    if (const QStringList changed = inSite ? changedMeanwhile(written) : QStringList();
        !changed.isEmpty()) {
        removeOurs(from);
        clearStaged();
        return problemFor(name, QStringLiteral("while it was published, these files were put "
                                               "into it or changed where the publish writes: ") +
                                    changed.join(QStringLiteral(", ")) +
                                    QStringLiteral(". They are kept, and the category keeps its "
                                                   "old pages until it is published again."));
    }
    // From the swap until the old folder is settled, the merchant's files
    // put into it meanwhile lie in a hidden folder: the record tells a run
    // that follows a kill which of its files they are.
    if (inSite) {
        struct stat made;
        MaybeProblem unrecorded;
        if (::lstat(from.constData(), &made) != 0)
            unrecorded = refused(name, errno);
        else
            unrecorded = writeSwapRecord(name, made.st_ino, there.st_ino);
        if (unrecorded) {
            removeOurs(from);
            clearStaged();
            return unrecorded;
        }
        if (swapHook_)
            swapHook_(SwapMoment::Recorded, name);
    }
    int error = 0;
    QByteArray old; // where the old folder lies once swapped
    bool writeHere = false;
    if (!inSite) {
        if (::rename(from.constData(), to.constData()) != 0)
            error = errno;
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) ==
               0) {
        old = from;
    } else {
        error = errno;
        // A file system that cannot swap two names in one step: the old
        // folder steps aside first, and the site lacks it for that moment.
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP) {
            error = 0;
            if (::rename(to.constData(), stepAside.constData()) != 0) {
                error = errno;
            } else if (::rename(from.constData(), to.constData()) != 0) {
                error = errno;
                ::rename(stepAside.constData(), to.constData());
            } else {
                old = stepAside;
            }
        }
        // One that cannot rename the folder at all (an overlay's lower
        // layer, a disk without the call) has it written in place.
        writeHere = error != 0 && cannotSwapHere(error);
    }
    if (!old.isEmpty() && swapHook_)
        swapHook_(SwapMoment::Swapped, name);
    MaybeProblem problem;
    if (writeHere) {
        writeInPlaceFromNow(QStringLiteral("it cannot swap or rename a category's folder: ") +
                            qt_error_string(error));
        // The run learns it before the first file goes in; what it writes
        // into the folder meanwhile goes into its place.
        if (inPlaceHook_) {
            const QString saved = std::exchange(staged_, {});
            const QString savedPath = std::exchange(stagedPath_, {});
            const bool made = std::exchange(asideMade_, false);
            lock.unlock();
            inPlaceHook_(name);
            lock.relock();
            staged_ = saved;
            stagedPath_ = savedPath;
            asideMade_ = made;
        }
        problem = writeInPlace(from, to, {}, name);
        if (!problem)
            for (const QByteArray& key : std::as_const(removedAside_)) {
                const auto noted = mirrored_.constFind(key);
                struct stat live;
                const QByteArray file = to + '/' + key;
                if (noted != mirrored_.cend() && ::lstat(file.constData(), &live) == 0 &&
                    !S_ISDIR(live.st_mode) && live.st_ino == noted->ino)
                    ::unlink(file.constData());
            }
        error = 0;
    } else if (!old.isEmpty()) {
        QStringList kept;
        QSet<QByteArray> seen;
        bool whole = true;
        // A file whose writer found the folder before the swap may land in
        // the old one while it is walked: it is walked again for those.
        for (int pass = 0; pass < 3; ++pass) {
            settle(old, to, {}, kept, seen, whole);
            if (::rmdir(old.constData()) == 0 || errno != ENOTEMPTY)
                break;
        }
        // A file the mirror took that was taken away meanwhile stays away,
        // unless this run wrote one there; only a folder walked whole tells.
        if (whole)
            for (auto it = mirrored_.cbegin(); it != mirrored_.cend(); ++it) {
                struct stat now;
                const QByteArray file = to + '/' + it.key();
                if (it->aside != 0 && !seen.contains(it.key()) &&
                    ::lstat(file.constData(), &now) == 0 && S_ISREG(now.st_mode) &&
                    now.st_ino == it->aside)
                    ::unlink(file.constData());
            }
        if (!kept.isEmpty())
            notes_.append(QStringLiteral("While the category ") + name +
                          QStringLiteral(" was published, these files were put where its new "
                                         "pages were written, and were kept in their place: ") +
                          kept.join(QStringLiteral(", ")) + u'.');
    }
    // The old folder holds nothing more but what could not be moved, which
    // stays; what was written aside and not put in place goes.
    if (!old.isEmpty())
        ::rmdir(old.constData());
    if (old != from)
        removeOurs(from);
    if (inSite)
        ::unlink(swapRecordPath(name).constData());
    clearStaged();
    if (problem)
        return problem;
    if (error != 0)
        return refused(name, error);
    return std::nullopt;
}

namespace {

constexpr char kSwapRecordHead[] = "merxly swap record 1";

QByteArray encodedName(const QByteArray& name) {
    return name.toPercentEncoding();
}

} // namespace

QByteArray FolderOutput::swapRecordPath(const QString& name) const {
    return QFile::encodeName(root_ + u'/' + kTemporaryPrefix.toString() + QStringLiteral("swap-") +
                             name);
}

MaybeProblem FolderOutput::writeSwapRecord(const QString& name, ino_t aside, ino_t old) {
    QByteArray text = kSwapRecordHead;
    text += '\n' + encodedName(QFile::encodeName(name)) + '\n' +
            encodedName(QFile::encodeName(QFileInfo(stagedPath_).fileName())) + '\n' +
            QByteArray::number(quint64(aside)) + ' ' + QByteArray::number(quint64(old)) + '\n';
    for (auto it = mirrored_.cbegin(); it != mirrored_.cend(); ++it)
        text += QByteArray::number(quint64(it->ino)) + ' ' + QByteArray::number(it->modified) +
                ' ' + QByteArray::number(it->size) + ' ' + QByteArray::number(quint64(it->aside)) +
                ' ' + encodedName(it.key()) + '\n';
    // Whole or not at all: a kill while it is written leaves a temporary,
    // which the next run clears.
    const QByteArray temporary = QFile::encodeName(root_ + u'/' + temporaryName());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return refused(name, errno);
    int error = writeAll(fd, text.constData(), text.size());
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), swapRecordPath(name).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return refused(name, error);
    }
    return std::nullopt;
}

void FolderOutput::settleKilledSwaps() {
    const QString prefix = kTemporaryPrefix.toString() + QStringLiteral("swap-");
    for (const QString& recordName :
         QDir(root_).entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray recordPath = QFile::encodeName(root_ + u'/' + recordName);
        QFile file(QFile::decodeName(recordPath));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        const QList<QByteArray> inodes = lines.value(3).split(' ');
        const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(lines.value(1)));
        const QByteArray asideName = QByteArray::fromPercentEncoding(lines.value(2));
        if (lines.value(0) != kSwapRecordHead || name != recordName.mid(prefix.size()) ||
            name.isEmpty() || name.contains(u'/') || asideName.isEmpty() ||
            asideName.contains('/') || inodes.size() != 2) {
            // Not one this output wrote whole: the folders it may name are
            // left to the merchant.
            continue;
        }
        const ino_t asideIno = ino_t(inodes.at(0).toULongLong());
        const ino_t oldIno = ino_t(inodes.at(1).toULongLong());
        QHash<QByteArray, Mirrored> mirrored;
        for (qsizetype i = 4; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).split(' ');
            if (fields.size() != 5)
                continue;
            mirrored.insert(QByteArray::fromPercentEncoding(fields.at(4)),
                            {ino_t(fields.at(0).toULongLong()), fields.at(1).toLongLong(),
                             fields.at(2).toLongLong(), ino_t(fields.at(3).toULongLong())});
        }
        const QByteArray inPlace = QFile::encodeName(root_ + u'/' + name);
        const QByteArray aside = QFile::encodeName(root_) + '/' + asideName;
        const QByteArray stepAside = aside + "-old";
        const auto inode = [](const QByteArray& path) -> ino_t {
            struct stat info;
            return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) ? info.st_ino : 0;
        };
        const ino_t live = inode(inPlace);
        if (live != 0 && live == asideIno) {
            // Swapped: the old folder is settled as the swap would have.
            const QByteArray old = inode(aside) == oldIno       ? aside
                                   : inode(stepAside) == oldIno ? stepAside
                                                                : QByteArray();
            if (!old.isEmpty()) {
                staged_ = name;
                mirrored_ = mirrored;
                QStringList kept, carried;
                QSet<QByteArray> seen;
                bool whole = true;
                settle(old, inPlace, {}, kept, seen, whole, &carried);
                ::rmdir(old.constData());
                clearStaged();
                if (!carried.isEmpty()) {
                    carried.sort();
                    notes_.append(QStringLiteral("A publish stopped while the category ") + name +
                                  QStringLiteral(" took its new folder's place; the files put "
                                                 "into that folder while it ran were carried "
                                                 "into its place now: ") +
                                  carried.join(QStringLiteral(", ")) + u'.');
                }
            }
        } else if (live == 0 && inode(aside) == asideIno && inode(stepAside) == oldIno) {
            // Stopped between the old folder's step aside and the new one's
            // taking its place: the old one comes back.
            ::rename(stepAside.constData(), inPlace.constData());
        }
        ::unlink(recordPath.constData());
    }
}

void FolderOutput::settle(const QByteArray& from, const QByteArray& to, const QByteArray& key,
                          QStringList& kept, QSet<QByteArray>& seen, bool& whole,
                          QStringList* carried) {
    const QByteArray here = key.isEmpty() ? from : from + '/' + key;
    DIR* folder = ::opendir(here.constData());
    if (!folder) {
        whole = false;
        return;
    }
    Place disk;
    placeOf(here, disk);
    QByteArrayList names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(folder);
    const auto siteName = [this](const QByteArray& path) {
        return QFile::decodeName(QByteArray(QFile::encodeName(staged_) + '/' + path));
    };
    for (const QByteArray& name : std::as_const(names)) {
        const QByteArray path = key.isEmpty() ? name : key + '/' + name;
        const QByteArray source = from + '/' + path;
        const QByteArray target = to + '/' + path;
        struct stat info;
        if (::lstat(source.constData(), &info) != 0)
            continue;
        seen.insert(path);
        const auto noted = mirrored_.constFind(path);
        const bool mirrored = noted != mirrored_.cend() && noted->ino == info.st_ino;
        if (S_ISDIR(info.st_mode)) {
            Place place;
            if (!placeOf(source, place) || place != disk) {
                // Mounted while the run wrote: left whole where it is.
                noteOtherDisk(source);
                continue;
            }
            struct stat now;
            if (!mirrored && ::lstat(target.constData(), &now) != 0 &&
                ::rename(source.constData(), target.constData()) == 0) {
                if (carried)
                    carried->append(siteName(path));
                continue; // a folder made meanwhile, moved whole
            }
            settle(from, to, path, kept, seen, whole, carried);
            ::rmdir(source.constData());
            continue;
        }
        if (FolderOutput::isTemporaryName(QFile::decodeName(name))) {
            ::unlink(source.constData());
            continue;
        }
        // What the mirror took, as it was: the new folder has it, or what
        // this run wrote in its place.
        if (mirrored && (S_ISLNK(info.st_mode) || (noted->modified == modifiedOf(info) &&
                                                   noted->size == qint64(info.st_size)))) {
            ::unlink(source.constData());
            continue;
        }
        // Put into the folder, or changed there, while the run wrote.
        struct stat now;
        const bool taken = ::lstat(target.constData(), &now) == 0;
        if (taken && now.st_ino == info.st_ino) {
            ::unlink(source.constData()); // changed in place, linked in the new one too
            continue;
        }
        if (taken && !(noted != mirrored_.cend() && now.st_ino == noted->aside))
            kept.append(siteName(path));
        QDir().mkpath(QFile::decodeName(target.left(target.lastIndexOf('/'))));
        if (::rename(source.constData(), target.constData()) == 0 && carried)
            carried->append(siteName(path));
    }
}

MaybeProblem FolderOutput::writeInPlace(const QByteArray& from, const QByteArray& to,
                                        const QByteArray& key, const QString& name) {
    const QByteArray here = key.isEmpty() ? from : from + '/' + key;
    DIR* folder = ::opendir(here.constData());
    if (!folder)
        return refused(name, errno);
    QByteArrayList names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray entryName(entry->d_name);
        if (entryName != "." && entryName != ".." && !isTemporaryName(QFile::decodeName(entryName)))
            names.append(entryName);
    }
    ::closedir(folder);
    for (const QByteArray& entryName : std::as_const(names)) {
        const QByteArray path = key.isEmpty() ? entryName : key + '/' + entryName;
        const QByteArray source = from + '/' + path;
        const QByteArray target = to + '/' + path;
        struct stat info;
        if (::lstat(source.constData(), &info) != 0)
            continue;
        const auto noted = mirrored_.constFind(path);
        const QString site = name + u'/' + QFile::decodeName(path);
        if (S_ISDIR(info.st_mode)) {
            struct stat now;
            if (::lstat(target.constData(), &now) != 0 &&
                ::mkdir(target.constData(), info.st_mode & 07777) != 0)
                return refused(site, errno);
            if (auto problem = writeInPlace(from, to, path, name))
                return problem;
            continue;
        }
        // Untouched since the mirror made it.
        if (noted != mirrored_.cend() && (S_ISLNK(info.st_mode) || noted->aside == info.st_ino))
            continue;
        if (::rename(source.constData(), target.constData()) == 0)
            continue;
        // Some file systems (an overlay in a user's namespace) refuse to
        // move the file across: its bytes are copied beside the one in
        // place, which the copy then replaces.
        const QByteArray copy =
            QFile::encodeName(QFileInfo(QFile::decodeName(target)).path() + u'/' + temporaryName());
        const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
        const int out = in < 0 ? -1
                               : ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                        info.st_mode & 07777);
        bool sourceFailed = false;
        int error = in < 0 || out < 0 ? errno : copyBytes(in, out, sourceFailed);
        if (out >= 0 && ::close(out) != 0 && error == 0)
            error = errno;
        if (in >= 0)
            ::close(in);
        if (error == 0 && ::rename(copy.constData(), target.constData()) != 0)
            error = errno;
        if (error != 0) {
            ::unlink(copy.constData());
            return refused(site, error);
        }
    }
    return std::nullopt;
}

QStringList FolderOutput::writtenInFolder() const {
    const QMutexLocker lock(&mutex_);
    QStringList written(stagedWrites_.cbegin(), stagedWrites_.cend());
    written.sort();
    return written;
}

QStringList FolderOutput::takeNotes() {
    const QMutexLocker lock(&mutex_);
    QStringList notes = std::exchange(notes_, {});
    notes.removeDuplicates();
    return notes;
}

void FolderOutput::removeOurs(const QByteArray& path) {
    QByteArrayList left;
    removeTree(path, left);
    for (const QByteArray& other : std::as_const(left))
        noteOtherDisk(other);
}

void FolderOutput::writeInPlaceFromNow(const QString& why) {
    if (!inPlace_.isEmpty())
        return;
    inPlace_ = why;
    notes_.append(QStringLiteral("The file system of the output folder ") + root_ +
                  QStringLiteral(" cannot hold a category's new folder beside the old one until "
                                 "it takes its place (") +
                  why +
                  QStringLiteral("), so the categories are written into their folders in place: a "
                                 "publish stopped part-way there may leave a category partly old "
                                 "and partly new until it is published again."));
}

void FolderOutput::noteOtherDisk(const QByteArray& path) {
    notes_.append(QStringLiteral("The folder ") +
                  QDir(root_).relativeFilePath(QFile::decodeName(path)) +
                  QStringLiteral(" is another disk or share mounted where the publish was "
                                 "removing an old copy of a category; nothing on it was "
                                 "touched, and it stays mounted there."));
}

void FolderOutput::clearStaged() {
    staged_.clear();
    stagedPath_.clear();
    mirrored_.clear();
    asideMade_ = false;
    asideProblem_.reset();
    removedAside_.clear();
}

void FolderOutput::dropFolder() {
    const QMutexLocker lock(&mutex_);
    removeStaged();
}

void FolderOutput::removeStaged() {
    begun_.clear();
    stagedWrites_.clear();
    if (staged_.isEmpty())
        return;
    const QString aside = stagedPath_;
    const bool made = asideMade_ || asideProblem_;
    clearStaged();
    forgetFolders(aside);
    if (made)
        removeOurs(QFile::encodeName(aside));
}

void FolderOutput::forgetFolders(const QString& path) {
    const auto under = [&path](const QString& folder) {
        return folder == path || folder.startsWith(path + u'/');
    };
    folders_.removeIf(under);
    cleared_.removeIf(under);
    checkedFolders_.removeIf(under);
}

QString FolderOutput::stopReason() const {
    const QMutexLocker lock(&mutex_);
    return stopReason_;
}

MaybeProblem FolderOutput::makeDurable() {
    const QMutexLocker lock(&mutex_);
    // One flush per file system written to: far cheaper than one per file,
    // and the renamed names go with it.
    QSet<dev_t> flushed;
    // The root too: the folders written into may have been renamed away.
    QSet<QString> folders = folders_;
    folders.insert(root_);
    for (const QString& folder : std::as_const(folders)) {
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && !flushed.contains(info.st_dev)) {
            flushed.insert(info.st_dev);
            if (::syncfs(fd) != 0) {
                const int error = errno;
                ::close(fd);
                return Problem{QStringLiteral("The site in \"") + root_ +
                               QStringLiteral("\" could not be saved to the disk: ") +
                               qt_error_string(error)};
            }
        }
        ::close(fd);
    }
    return std::nullopt;
}

MaybeProblem FolderOutput::makeFolder(const QString& relativePath) {
    const QMutexLocker lock(&mutex_);
    QString path, cleaned;
    if (auto problem = writableTarget(relativePath, path, &cleaned))
        return problem;
    // A folder the staged one has already changes nothing.
    if (unmirrored(cleaned)) {
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            return std::nullopt;
        if (auto problem = makeAside())
            return problem;
        if (auto problem = writableTarget(relativePath, path))
            return problem;
    }
    return makeAndEnter(path, relativePath, QStringLiteral("the folder could not be made"));
}

MaybeProblem FolderOutput::remove(const QString& relativePath) {
    const QMutexLocker lock(&mutex_);
    QString path;
    if (auto problem = writableTarget(relativePath, path))
        return problem;
    // Only a file, or a link in its place, is taken away; a folder of that
    // name is the merchant's.
    struct stat info;
    QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    QString cleaned;
    if (staged_.size() > 0 && !lexicalPath(relativePath, root_, cleaned) && inStaged(cleaned)) {
        if (!asideMade_) {
            if (auto problem = makeAside())
                return problem;
            if (auto problem = writableTarget(relativePath, path))
                return problem;
            name = QFile::encodeName(path);
            if (::lstat(name.constData(), &info) != 0 || S_ISDIR(info.st_mode))
                return std::nullopt;
        }
        if (asideMade_)
            removedAside_.insert(QFile::encodeName(cleaned.mid(staged_.size() + 1)));
    }
    if (::unlink(name.constData()) != 0) {
        const int error = errno;
        if (error != ENOENT)
            return refused(relativePath, error);
    }
    return std::nullopt;
}

MaybeProblem FolderOutput::copy(const QString& sourceFile, const QString& relativePath) {
    if (const QString reason = stopReason(); !reason.isEmpty()) {
        Problem problem = problemFor(relativePath, reason);
        problem.followsStop = true;
        return problem;
    }
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return unreadable(relativePath, sourceFile, source.errorString());
    return copy(source, relativePath);
}

MaybeProblem FolderOutput::copy(QFile& source, const QString& relativePath) {
    const int in = source.handle();
    // Compiled-in files have no descriptor.
    if (in < 0)
        return copyByReading(*this, source, relativePath);
    return save(relativePath, FileContent(in), source.fileName());
}

MaybeProblem MemoryOutput::write(const QString& relativePath, const QByteArray& bytes,
                                 LineEnds lineEnds) {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, {}, cleaned))
        return problem;
    files_.insert(cleaned, withLineEnds(bytes, lineEnds));
    return std::nullopt;
}

MaybeProblem MemoryOutput::makeFolder(const QString& relativePath) {
    QString cleaned;
    return lexicalPath(relativePath, {}, cleaned);
}

MaybeProblem MemoryOutput::remove(const QString& relativePath) {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, {}, cleaned))
        return problem;
    files_.remove(cleaned);
    return std::nullopt;
}

MaybeProblem MemoryOutput::copy(const QString& sourceFile, const QString& relativePath) {
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return unreadable(relativePath, sourceFile, source.errorString());
    return copy(source, relativePath);
}

MaybeProblem MemoryOutput::copy(QFile& source, const QString& relativePath) {
    return copyByReading(*this, source, relativePath);
}

} // namespace merxly::site
