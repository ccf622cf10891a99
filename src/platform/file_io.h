#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace merxly::platform {

enum class FileAccess { Normal, OwnerOnly };

struct WriteResult {
    bool ok = false;
    // When ok is false: the step that failed and the system's reason, e.g.
    // "writing failed: No space left on device"; the caller names the file.
    QString error;
    explicit operator bool() const { return ok; }
};

// Writes the whole file through a temporary one that replaces it only once
// complete, so a failure (a full disk included) leaves the old file
// untouched. OwnerOnly files are created readable and writable by their
// owner alone; a file written over keeps its mode, whatever the access.
WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes,
                                FileAccess access = FileAccess::Normal);
// The text as UTF-8 without byte-order mark.
WriteResult writeTextAtomically(const QString& path, const QString& text,
                                FileAccess access = FileAccess::Normal);

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// Latin-1 otherwise.
QString decodeText(const QByteArray& bytes);

// The file's bytes decoded by decodeText; nothing when it cannot be read.
std::optional<QString> readTextFile(const QString& path);
std::optional<QByteArray> readFileBytes(const QString& path);

struct ReadResult {
    std::optional<QByteArray> bytes; // nothing when the file was not read
    QString error;                   // then why, e.g. "it is not a regular file"
};

enum class Links { Followed, Refused };

// Opens a file for reading only when it is a regular file, or gives -1:
// a FIFO, a device or a folder at the name is never waited on nor read,
// and with Links::Refused neither is a link. The caller closes the handle.
int openPlainFile(const QString& path, Links links);

// Reads a file that the project names, which may name anything: only a
// regular file of at most maxBytes is read, so that a pipe cannot block the
// caller and a device such as /dev/zero cannot fill the memory.
ReadResult readNamedFile(const QString& path, qint64 maxBytes, Links links = Links::Followed);

// Whether `path` lies inside `folder` once every symbolic link among the
// parts of either that exist is followed, with ".." taken as the disk takes
// it. A link that leads nowhere counts as outside: where a write through it
// lands cannot be told.
bool isInsideFolder(const QString& path, const QString& folder);

} // namespace merxly::platform
