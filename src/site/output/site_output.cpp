#include "site/output/site_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool inside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + u'/');
}

} // namespace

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

MaybeProblem FolderOutput::target(const QString& relativePath, QString& absolutePath) const {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, root_, cleaned))
        return problem;
    if (!QDir().mkpath(root_))
        return problemFor(relativePath, QStringLiteral("the output folder could not be made"));
    const QString canonicalRoot = QFileInfo(root_).canonicalFilePath();
    // A link inside the site may point anywhere inside it; one that leads
    // out, or nowhere, would have the site written over other files.
    QString walked = root_;
    for (const QString& name : cleaned.split(u'/')) {
        walked += u'/' + name;
        const QFileInfo info(walked);
        if (info.isSymLink()) {
            const QString resolved = info.canonicalFilePath();
            if (resolved.isEmpty() || !inside(resolved, canonicalRoot))
                return outside(relativePath, root_,
                               QStringLiteral("a link in the output folder leads out of it"));
        } else if (!info.exists()) {
            break;
        }
    }
    absolutePath = root_ + u'/' + cleaned;
    return std::nullopt;
}

MaybeProblem FolderOutput::write(const QString& relativePath, const QByteArray& bytes,
                                 LineEnds lineEnds) {
    return save(relativePath, withLineEnds(bytes, lineEnds));
}

MaybeProblem FolderOutput::save(const QString& relativePath, const QByteArray& bytes) {
    const QMutexLocker lock(&mutex_);
    if (!stopReason_.isEmpty())
        return afterStop(relativePath);
    QString path;
    if (auto problem = target(relativePath, path))
        return problem;
    // A link inside the site is written through, as the file it names.
    if (const QFileInfo info(path); info.isSymLink())
        path = info.canonicalFilePath();
    const QString folder = QFileInfo(path).path();
    errno = 0;
    if (!QDir().mkpath(folder))
        return errno != 0
                   ? refused(relativePath, errno)
                   : problemFor(relativePath, QStringLiteral("its folder could not be made"));
    enterFolder(folder);

    // The new content goes into a file of its own, which replaces the old
    // one only once it is whole: a refusal of the disk at any step leaves
    // the old file as it was.
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(folder + u'/' + temporaryName());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return refused(relativePath, errno);
    auto giveUp = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return refused(relativePath, error);
    };
    // A replaced file keeps the permissions the merchant gave it.
    struct stat old;
    if (::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        return giveUp(errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, data, size_t(left));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return giveUp(errno);
        }
        if (count == 0)
            return giveUp(ENOSPC);
        data += count;
        left -= count;
    }
    // Some file systems only tell at close that the data found no room.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return refused(relativePath, error);
    }
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return refused(relativePath, error);
    }
    return std::nullopt;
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
    errno = 0;
    if (!QDir().mkpath(path))
        return errno != 0
                   ? refused(relativePath, errno)
                   : problemFor(relativePath, QStringLiteral("the folder could not be made"));
    enterFolder(path);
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
        return problemFor(relativePath, QStringLiteral("its source \"") + sourceFile +
                                            QStringLiteral("\" could not be read: ") +
                                            source.errorString());
    return save(relativePath, source.readAll());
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
        return problemFor(relativePath, QStringLiteral("its source \"") + sourceFile +
                                            QStringLiteral("\" could not be read: ") +
                                            source.errorString());
    return write(relativePath, source.readAll());
}

} // namespace merxly::site
