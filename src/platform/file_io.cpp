#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly::platform {
namespace {

// The reason for the call on `file` that just failed. Qt leaves some
// failures (a short write, a failed flush) at its "Unknown error"; the
// system's error number then says what happened.
QString failureReason(const QFileDevice& file, int errorNumber) {
    static const QString unknown = QFile().errorString();
    const QString reported = file.errorString();
    if (file.error() != QFileDevice::NoError && !reported.isEmpty() && reported != unknown)
        return reported;
    if (errorNumber != 0)
        return qt_error_string(errorNumber);
    return reported.isEmpty() ? unknown : reported;
}

WriteResult writeFailed(QSaveFile& file, const char* step, int errorNumber) {
    const QString reason =
        QString::fromLatin1(step) + QStringLiteral(": ") + failureReason(file, errorNumber);
    file.cancelWriting();
    return {false, reason};
}

QString byteCount(qint64 bytes) {
    constexpr qint64 mb = 1024 * 1024;
    if (bytes >= mb && bytes % mb == 0)
        return QString::number(bytes / mb) + QStringLiteral(" MB");
    return QString::number(bytes) + QStringLiteral(" bytes");
}

// The path as the disk resolves it: every existing link followed, "." and
// ".." taken part by part; nothing when a link leads nowhere.
std::optional<QString> resolvedPath(const QString& path) {
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    QString current = QStringLiteral("/");
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            // `current` has no links left in it, so its parent is the disk's.
            current = QFileInfo(current).path();
            continue;
        }
        const QString next =
            current.endsWith(u'/') ? current + part : QString(current + u'/' + part);
        const QFileInfo info(next);
        if (info.isSymLink()) {
            current = info.canonicalFilePath();
            if (current.isEmpty())
                return std::nullopt;
        } else {
            current = next;
        }
    }
    return current;
}

} // namespace

namespace {

// The file a link names, followed as far as links go, as QSaveFile follows
// them: the write replaces the file, and the link stays.
QString linkedFile(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

// Where a write is made before it replaces `target`: beside it, under a
// name of its own. QSaveFile names its temporary after the file it is
// given with six random characters, which a process killed at that moment
// leaves behind (at the least between its link and its rename), and which
// no later write could tell from a file of the merchant's; the temporaries
// of this name are the writes' own, and the next write clears them.
QString pendingFile(const QString& target) {
    const QFileInfo file(target);
    return file.dir().filePath(QStringLiteral(".") + file.fileName() +
                               QStringLiteral(".merxly-save"));
}

// What a write killed before its end left of `pending`: the finished file
// it did not get to rename, and QSaveFile's own temporary beside it.
void clearKilledWrites(const QString& pending) {
    const QFileInfo file(pending);
    const QString prefix = file.fileName() + u'.';
    QStringList names =
        file.dir().entryList({prefix + QStringLiteral("??????")},
                             QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    names.append(file.fileName());
    for (const QString& name : names) {
        const QByteArray native = QFile::encodeName(file.dir().filePath(name));
        struct stat status {};
        if (::lstat(native.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(native.constData());
    }
}

} // namespace

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access) {
    const QString target = linkedFile(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    // The new file takes the mode of the one it replaces: a file its owner
    // made readable to others (a chmod, a shared folder) stays so.
    struct stat before {};
    const bool replacing = ::stat(nativeTarget.constData(), &before) == 0;
    // A file its owner may not write stays as it is, though its folder
    // would let it be replaced.
    if (replacing && ::access(nativeTarget.constData(), W_OK) != 0)
        return {false, QStringLiteral("creating failed: ") + qt_error_string(errno)};
    const QString pending = pendingFile(target);
    clearKilledWrites(pending);
    QSaveFile file(pending);
    errno = 0;
    // Unbuffered, so that the disk's refusal shows at the write that meets
    // it: a failed flush inside commit() would still replace the old file
    // with a cut-off one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int openError = errno;
        return {false, QStringLiteral("creating failed: ") + failureReason(file, openError)};
    }
    errno = 0;
    if (replacing ? ::fchmod(file.handle(), before.st_mode & 07777) != 0
                  : access == FileAccess::OwnerOnly &&
                        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return writeFailed(file, "setting its permissions failed", errno);
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        // A short write is followed by one that gives the reason.
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return writeFailed(file, "writing failed", errno);
        written += count;
    }
    errno = 0;
    if (!file.commit()) {
        const QString reason = failureReason(file, errno);
        clearKilledWrites(pending);
        return {false, QStringLiteral("replacing the file failed: ") + reason};
    }
    if (::rename(QFile::encodeName(pending).constData(), nativeTarget.constData()) != 0) {
        const int renameError = errno;
        clearKilledWrites(pending);
        return {false,
                QStringLiteral("replacing the file failed: ") + qt_error_string(renameError)};
    }
    return {true, {}};
}

WriteResult writeTextAtomically(const QString& path, const QString& text, FileAccess access) {
    return writeFileAtomically(path, text.toUtf8(), access);
}

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return QString::fromLatin1(bytes);
}

std::optional<QByteArray> readFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

namespace {

// Hands the pages of a fresh buffer to the process in one call: faulted in
// one at a time as they are first written, a large project's text costs
// more in faults than in decoding. Huge pages, where the system gives them
// on request, cut the count of those pages by 512.
void populate(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = (std::uintptr_t(begin) + bytes) & ~(page - 1);
    if (last <= first)
        return;
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

// How much of a file is read at a time.
constexpr qint64 kPiece = 1 << 20;

// The bytes of [data, data + size) that end no UTF-8 sequence midway: a
// sequence the piece cuts is left for the next one.
qint64 wholeSequences(const char* data, qint64 size) {
    for (qint64 back = 1; back <= 3 && back <= size; ++back) {
        const auto c = uchar(data[size - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qint64 length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

// The text is decoded piece by piece straight into its own buffer: the file
// is never held whole as bytes beside it.
std::optional<QString> readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.isSequential())
        return decodeText(file.readAll());
    // A UTF-8 or Latin-1 text has no more UTF-16 units than bytes; the
    // decoder asks for a little room beyond.
    QString text(qsizetype(std::max<qint64>(file.size(), 0)) + 16, Qt::Uninitialized);
    populate(text.data(), std::size_t(text.size()) * sizeof(QChar));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    qint64 carried = 0; // bytes of a cut sequence at the piece's start
    qsizetype used = 0;
    for (;;) {
        const qint64 count = file.read(piece.get() + carried, kPiece - carried);
        if (count < 0)
            return std::nullopt;
        const qint64 available = carried + count;
        // At the end a cut sequence is decoded as it is, and is invalid.
        const qint64 whole = count == 0 ? available : wholeSequences(piece.get(), available);
        // The file may have grown since its size was taken.
        if (const qsizetype room = used + utf8.requiredSpace(whole); room > text.size())
            text.resize(std::max(room, text.size() + text.size() / 2));
        used = utf8.appendToBuffer(text.data() + used, QByteArrayView(piece.get(), whole)) -
               text.constData();
        if (utf8.hasError()) {
            if (!file.seek(0))
                return std::nullopt;
            return QString::fromLatin1(file.readAll());
        }
        carried = available - whole;
        std::memmove(piece.get(), piece.get() + whole, std::size_t(carried));
        if (count == 0)
            break;
    }
    text.resize(used);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

int openPlainFile(const QString& path, Links links) {
    // Without waiting: opening a FIFO would wait for a writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(),
               O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refused ? O_NOFOLLOW : 0));
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

ReadResult readNamedFile(const QString& path, qint64 maxBytes, Links links) {
    const QFileInfo info(path);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("it does not exist")};
    // What stands at the name is looked at once it is open, so nothing put
    // there after a look can be read in its place.
    const int fd = openPlainFile(path, links);
    const int openError = errno;
    if (fd < 0) {
        if (!info.isFile())
            return {std::nullopt, QStringLiteral("it is not a regular file")};
        if (links == Links::Refused && info.isSymLink())
            return {std::nullopt, QStringLiteral("it is a link")};
        return {std::nullopt, qt_error_string(openError)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {std::nullopt, file.errorString()};
    }
    const QString tooLarge = QStringLiteral("it is larger than ") + byteCount(maxBytes);
    if (file.size() > maxBytes)
        return {std::nullopt, tooLarge};
    // One byte more than allowed tells a file that grew since it was looked at.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, file.errorString()};
    if (bytes.size() > maxBytes)
        return {std::nullopt, tooLarge};
    return {std::move(bytes), {}};
}

bool isInsideFolder(const QString& path, const QString& folder) {
    const std::optional<QString> resolvedFolder = resolvedPath(folder);
    const std::optional<QString> resolved = resolvedPath(path);
    if (!resolvedFolder || !resolved)
        return false;
    const QString prefix =
        resolvedFolder->endsWith(u'/') ? *resolvedFolder : QString(*resolvedFolder + u'/');
    return resolved->startsWith(prefix) && resolved->size() > prefix.size();
}

} // namespace merxly::platform
