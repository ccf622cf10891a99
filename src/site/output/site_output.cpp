#include "site/output/site_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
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

MaybeProblem FolderOutput::target(const QString& relativePath, QString& absolutePath) {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, root_, cleaned))
        return problem;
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
    return save(relativePath, [&content](int fd, bool&) {
        return writeAll(fd, content.constData(), content.size());
    });
}

MaybeProblem FolderOutput::save(const QString& relativePath,
                                const std::function<int(int fd, bool& sourceFailed)>& fill,
                                const QString& sourceFile) {
    PendingFile file;
    if (auto problem = beginFile(relativePath, file))
        return problem;
    bool sourceFailed = false;
    const int error = fill(file.fd(), sourceFailed);
    return commitFile(file, error, sourceFailed, sourceFile);
}

FolderOutput::PendingFile& FolderOutput::PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        temporary_ = std::move(other.temporary_);
        path_ = std::move(other.path_);
        relativePath_ = std::move(other.relativePath_);
    }
    return *this;
}

void FolderOutput::PendingFile::discard() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temporary_.constData());
    fd_ = -1;
}

MaybeProblem FolderOutput::beginFile(const QString& relativePath, PendingFile& file) {
    file.discard();
    file.relativePath_ = relativePath;
    const QMutexLocker lock(&mutex_);
    if (!stopReason_.isEmpty())
        return afterStop(relativePath);
    QString path;
    if (auto problem = target(relativePath, path))
        return problem;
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

    // The new content goes into a file of its own, which replaces the old
    // one only once it is whole: a refusal of the disk at any step leaves
    // the old file as it was.
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(folder + u'/' + temporaryName());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    // A replaced file keeps the permissions the merchant gave it.
    if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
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
    const QMutexLocker lock(&mutex_);
    auto giveUp = [&](int error) {
        file.discard();
        return refused(relativePath, error);
    };
    if (fillError != 0) {
        if (!sourceFailed)
            return giveUp(fillError);
        // The source is at fault, not the disk: the run goes on.
        file.discard();
        return unreadable(relativePath, sourceFile, qt_error_string(fillError));
    }
    // Another file met the disk's refusal while this one was filled.
    if (!stopReason_.isEmpty()) {
        file.discard();
        return afterStop(relativePath);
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

std::unique_ptr<ReadyFile>
FolderOutput::filled(const QString& relativePath,
                     const std::function<int(int fd, bool& sourceFailed)>& fill,
                     const QString& sourceFile) {
    PendingFile file;
    if (MaybeProblem problem = beginFile(relativePath, file))
        return std::make_unique<FilledFile>(*this, PendingFile(), std::move(problem), 0, false,
                                            sourceFile);
    bool sourceFailed = false;
    const int error = fill(file.fd(), sourceFailed);
    return std::make_unique<FilledFile>(*this, std::move(file), std::nullopt, error, sourceFailed,
                                        sourceFile);
}

std::unique_ptr<ReadyFile> FolderOutput::ready(const QString& relativePath, QByteArray bytes) {
    return filled(relativePath, [&bytes](int fd, bool&) {
        return writeAll(fd, bytes.constData(), bytes.size());
    });
}

std::unique_ptr<ReadyFile> FolderOutput::readyCopy(std::shared_ptr<QFile> source,
                                                   const QString& relativePath) {
    const int in = source->handle();
    // Compiled-in files have no descriptor.
    if (in < 0)
        return SiteOutput::readyCopy(std::move(source), relativePath);
    return filled(
        relativePath,
        [in](int out, bool& sourceFailed) { return copyBytes(in, out, sourceFailed); },
        source->fileName());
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
    // site; the first write of this run into the folder clears it away.
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kTemporaryPrefix.toString() + u'*'},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        if (isTemporaryName(name))
            QFile::remove(dir.filePath(name));
    }
}

MaybeProblem FolderOutput::refused(const QString& relativePath, int error) {
    const QString reason = qt_error_string(error);
    // The disk takes nothing more: the run stops here, and the files not
    // yet written keep their old content.
    if (error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO)
        stopReason_ = reason;
    return problemFor(relativePath, reason);
}

MaybeProblem FolderOutput::afterStop(const QString& relativePath) const {
    Problem problem = problemFor(relativePath, stopReason_);
    problem.followsStop = true;
    return problem;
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
    for (const QString& folder : std::as_const(folders_)) {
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
    if (!stopReason_.isEmpty())
        return afterStop(relativePath);
    QString path;
    if (auto problem = target(relativePath, path))
        return problem;
    return makeAndEnter(path, relativePath, QStringLiteral("the folder could not be made"));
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
    return save(
        relativePath,
        [in](int out, bool& sourceFailed) { return copyBytes(in, out, sourceFailed); },
        source.fileName());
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
