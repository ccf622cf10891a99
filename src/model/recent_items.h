#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::model {

// The Open Recent list: the project files last read or written, newest
// first. An entry keeps the file's saved reference, its absolute path; it
// stands for a file only while that path exists. The submenu that shows the
// list is built from entries() by the window code.
class RecentItemsManager {
public:
    explicit RecentItemsManager(int limit = 0) { setLimit(limit); }

    // Puts the file first, drops every older entry for the same file and
    // cuts the list to the limit.
    void Add(const QString& file);

    // Both files exist, lie in the same folder (the same folder on disk, not
    // merely the same path text) and have names equal without regard to case.
    static bool Equals(const QString& a, const QString& b);

    int Limit() const { return limit_; }
    // Negative limits count as 0; a lowered limit shortens the list at the
    // next Add.
    void setLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }

    // The list as its file holds it: per entry, oldest first, the byte count
    // of the saved reference as a 4-byte big-endian number, then the
    // reference (the absolute path as UTF-8). Entries whose file is gone are
    // left out.
    QByteArray Data() const;
    // Reads entries in that form and adds those whose file exists, so the
    // order saved is the order restored. The list is not emptied first.
    void setData(const QByteArray& data);

    void Clear() { entries_.clear(); }
    int Count() const { return int(entries_.size()); }

    // The saved references, newest first.
    const QStringList& entries() const { return entries_; }
    // The file of entry index, or nothing when it no longer exists.
    std::optional<QString> File(int index) const;

private:
    QStringList entries_;
    int limit_ = 0;
};

// The Open Recent file in the per-user folder.
QString RecentItemsFile();

// Fills the list from the Open Recent file when there is one; a file that
// cannot be read gives "I couldn't build the Recent Items menu.".
void readRecentItems(RecentItemsManager& items);

// Replaces the Open Recent file with the list, atomically; the old file
// stays whole when that fails, and "I couldn't save the Recent Items menu."
// is shown. True when written.
bool writeRecentItems(const RecentItemsManager& items);

} // namespace merxly::model
