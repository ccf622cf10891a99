#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace merxly::platform {

enum class FileAccess { Normal, OwnerOnly };

struct WriteResult {
    bool ok = false;
    QString error; // the system's reason when ok is false
    explicit operator bool() const { return ok; }
};

// Writes the whole file through a temporary one that replaces it only once
// complete, so a failure leaves the old file untouched. OwnerOnly files are
// created readable and writable by their owner alone.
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

} // namespace merxly::platform
