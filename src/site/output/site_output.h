#pragma once

#include "site/output/problems.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace merxly::platform {
class LockFile;
}

namespace merxly::site {

// How the line ends of a text file are written. AsGiven leaves the bytes
// alone; the others turn every CR, LF and CR LF into the one named.
enum class LineEnds { AsGiven, Cr, Lf, CrLf };

QByteArray withLineEnds(const QByteArray& bytes, LineEnds lineEnds);

// The relative path, read as text, names nothing inside the root: it is
// absolute or climbs out with "..".
bool leavesOutputFolder(const QString& relativePath);

// A file made ready away from the thread that writes the site, which puts it
// in place with commit(), in its own order. One never committed leaves
// nothing behind.
class ReadyFile {
public:
    virtual ~ReadyFile() = default;
    virtual MaybeProblem commit() = 0;
};

// Every file of the published site is written through this, by its path
// relative to the site's root folder ("cat0/pages/p001.html", "/" between
// names). A path that would leave the root is refused.
class SiteOutput {
public:
    virtual ~SiteOutput() = default;

    virtual MaybeProblem write(const QString& relativePath, const QByteArray& bytes,
                               LineEnds lineEnds = LineEnds::AsGiven) = 0;
    // The source file's bytes as they are, under the relative path.
    virtual MaybeProblem copy(const QString& sourceFile, const QString& relativePath) = 0;
    // The bytes of a file already open for reading, from its start whatever
    // has been read of it: what was read from it and what is copied are the
    // same file, even when the name has been given to another one since.
    virtual MaybeProblem copy(QFile& source, const QString& relativePath) = 0;
    // A folder of the site that stays even when nothing is written into it.
    virtual MaybeProblem makeFolder(const QString& relativePath) = 0;
    // Takes away a file an earlier publish wrote and this one replaces;
    // nothing happens when there is none.
    virtual MaybeProblem remove(const QString& relativePath) = 0;

    // The bytes, or an open source's bytes from its start, made ready for
    // the relative path on the calling thread, which may be any: an output
    // on disk writes them into their temporary now. The file takes its
    // place at commit(), called on the thread that writes the rest.
    virtual std::unique_ptr<ReadyFile> ready(const QString& relativePath, QByteArray bytes);
    virtual std::unique_ptr<ReadyFile> readyCopy(std::shared_ptr<QFile> source,
                                                 const QString& relativePath);

    // Text as UTF-8.
    MaybeProblem write(const QString& relativePath, const QString& text,
                       LineEnds lineEnds = LineEnds::AsGiven) {
        return write(relativePath, text.toUtf8(), lineEnds);
    }
};

// The site written into a folder on disk. Each file is replaced whole or not
// at all: its content goes into a temporary file beside it (a hidden name
// beginning with kTemporaryPrefix), which takes the file's place once it is
// written and closed without error. A file that already holds exactly the
// bytes to be written is left as it is, neither written nor renamed.
// Folders are made as needed. A path is refused when it is empty, absolute,
// climbs out with "..", or passes through a symbolic link (a folder or the
// file itself) that leads out of the root.
//
// One output at a time, in any process, holds the folder (holdFolder()); the
// one holding it removes the temporary files a run that was killed left in
// any folder of the site (the root, "includes" and the category folders
// with all below them), and in any other folder at its first write there. When the disk refuses a
// write because it takes nothing more (full, over quota, read-only, failing)
// or the folder refuses it to this user, every later write is refused too;
// those later problems are marked `followsStop`, so the reason is told once.
// Files are not flushed one by one: the run calls makeDurable() once at its
// end. A copy moves the bytes inside the kernel where the file systems allow
// it, and through a buffer where they do not.
class FolderOutput : public SiteOutput {
public:
    static constexpr QStringView kTemporaryPrefix = u".merxly-writing-";
    // The file in the root that the output holding the folder keeps locked.
    static constexpr QStringView kLockName = u".merxly-writing-lock";

    explicit FolderOutput(const QString& rootFolder);
    ~FolderOutput() override;

    enum class Hold {
        Held,        // this output has the folder to itself until it is gone
        Busy,        // another output, of this process or another, holds it
        Unavailable, // no lock can be made there (a folder this user cannot
                     // write into, a file system without locks)
        NotAFile,    // something other than a plain file (a folder, a link,
                     // a FIFO, a device) stands at the lock's name
    };
    // Takes the folder for this output alone, without waiting. The lock goes
    // with the output, or with its process, however that ends.
    Hold holdFolder();

    // What a file is to hold, as the writing compares it with the file in
    // place (defined with the output).
    class Content;

    // Whether a file name is one of the temporary files this output writes.
    static bool isTemporaryName(QStringView fileName);

    using SiteOutput::write;
    MaybeProblem write(const QString& relativePath, const QByteArray& bytes,
                       LineEnds lineEnds = LineEnds::AsGiven) override;
    MaybeProblem copy(const QString& sourceFile, const QString& relativePath) override;
    MaybeProblem copy(QFile& source, const QString& relativePath) override;
    MaybeProblem makeFolder(const QString& relativePath) override;
    MaybeProblem remove(const QString& relativePath) override;
    std::unique_ptr<ReadyFile> ready(const QString& relativePath, QByteArray bytes) override;
    std::unique_ptr<ReadyFile> readyCopy(std::shared_ptr<QFile> source,
                                         const QString& relativePath) override;

    const QString& root() const { return root_; }

    // A file of the site being filled: the temporary beside it that will
    // take its place. Destroyed before commitFile(), it is removed.
    class PendingFile {
    public:
        PendingFile() = default;
        PendingFile(PendingFile&& other) noexcept { *this = std::move(other); }
        PendingFile& operator=(PendingFile&& other) noexcept;
        ~PendingFile() { discard(); }

        // Open for writing; -1 once committed or discarded.
        int fd() const { return fd_; }
        const QString& relativePath() const { return relativePath_; }

    private:
        friend class FolderOutput;
        void discard();

        int fd_ = -1;
        QByteArray temporary_;
        QString path_; // the file it replaces
        QString relativePath_;
        bool compared_ = false; // with the file in place, before filling
        // Begun over a file of the staged folder before its mirror was
        // made: its place is decided at the commit.
        bool unmirrored_ = false;
    };

    // Makes the temporary for the file at relativePath, which the caller
    // fills through its descriptor on any thread, away from the output's
    // lock, and then hands to commitFile().
    MaybeProblem beginFile(const QString& relativePath, PendingFile& file);
    // Puts the filled file in its place, as every file of the output is
    // put; a file in place that holds the same bytes is kept as it is, and
    // the temporary dropped. `fillError` is 0, or the errno that stopped the filling;
    // `sourceFailed` when reading the source, `sourceFile`, is what failed.
    MaybeProblem commitFile(PendingFile& file, int fillError = 0, bool sourceFailed = false,
                            const QString& sourceFile = {});

    // A folder of the site ("cat2") written aside and put in place whole:
    // from its first write that changes anything, its writes go into a
    // hidden folder beside it, which starts as the folder is (its files
    // linked, not copied), and the folder the site holds stays as it was.
    // finishFolder() swaps the two in one step; dropFolder() removes what
    // was written aside. Either way the site never holds the folder half
    // old and half new, and a folder whose every file holds what it is to
    // hold is neither copied nor swapped. After the swap the old folder is
    // taken away, but only what was mirrored from it: what was put into
    // the folder meanwhile, or changed there, is carried into the new one,
    // and nothing on another disk mounted in it is touched. A folder that
    // is a link, or no folder, is written in place; so is one that holds
    // another disk, and every folder from the first that its file system
    // cannot swap or rename (notes() tells why). Returns the problem, which
    // stops the run like a refused write.
    MaybeProblem beginFolder(const QString& relativeFolder);
    MaybeProblem finishFolder();
    void dropFolder();
    // Whether the folder begun is written into its place file by file, as
    // far as is known before its first write (one found to hold another
    // disk only as it is mirrored is written in place too).
    bool writesInPlace() const;
    // The paths of the files written into the folder begun, those found
    // to hold their bytes already among them, by the site's names.
    QStringList writtenInFolder() const;

    // The moments of finishFolder() a test may stop a run at: the record
    // of the mirror is written and the folders are not yet swapped; they
    // are swapped and what the merchant put into the old one meanwhile is
    // not yet carried over.
    enum class SwapMoment { Recorded, Swapped };
    // Called at those moments, with the folder's name; for tests that kill
    // the process there.
    void setSwapHook(std::function<void(SwapMoment, const QString& folder)> hook) {
        swapHook_ = std::move(hook);
    }

    // Called, with the output's lock let go, when a folder written aside
    // meets a file system that cannot swap it and is about to be written
    // into its place file by file: writes into it then go into its place.
    void setInPlaceHook(std::function<void(const QString& folder)> hook) {
        inPlaceHook_ = std::move(hook);
    }

    // What the run is to tell the merchant, each once: categories written
    // in place and why, other disks found in a folder it removed. Taken
    // away as it is read.
    QStringList takeNotes();

    // A file, link or folder of a staged folder as its mirror found it:
    // the one in place (its modification time in nanoseconds) and the
    // file written aside for it (the same, when linked).
    struct Mirrored {
        ino_t ino = 0;
        qint64 modified = 0;
        qint64 size = 0;
        ino_t aside = 0;
    };

    // The system's reason once the disk refused to take more; empty before.
    QString stopReason() const;
    // Flushes what was written to the disks holding it, once for the run.
    MaybeProblem makeDurable();

private:
    // The absolute path for the relative one, or a problem.
    // `named` takes the cleaned relative path, as the site names it.
    MaybeProblem target(const QString& relativePath, QString& absolutePath,
                        QString* named = nullptr);
    // target(), once the disk has not stopped taking files; called with
    // the output's lock held.
    MaybeProblem writableTarget(const QString& relativePath, QString& absolutePath,
                                QString* named = nullptr);
    // Writes the file with the content, unless the file in place holds it
    // already; `sourceFile` names where the content is read from, for the
    // problem when reading it fails. The filling holds no lock.
    MaybeProblem save(const QString& relativePath, const Content& content,
                      const QString& sourceFile = {});
    // A file filled with the content now, put in place at its commit().
    std::unique_ptr<ReadyFile> filled(const QString& relativePath, const Content& content,
                                      const QString& sourceFile = {});
    // beginFile(), with the content when it is known before it is written:
    // a file in place that holds it is left as it is, and `file` stays
    // without a temporary.
    MaybeProblem beginFile(const QString& relativePath, PendingFile& file, const Content* known);
    // Whether the regular file at the path, `size` bytes long by its last
    // look, holds exactly the content.
    static bool holds(const QByteArray& path, qint64 size, const Content& content);
    // Whether the file a pending one would replace holds what was filled.
    static bool holdsFilled(const PendingFile& file);
    static QString temporaryName();
    // Makes a folder (and those above it) and enters it; `failure` tells
    // why when the system gives no reason.
    MaybeProblem makeAndEnter(const QString& folder, const QString& relativePath,
                              const QString& failure);
    // Notes a folder written into, clearing what a killed run left there.
    void enterFolder(const QString& folder);
    // Removes the temporaries a killed run left in one folder, or in every
    // folder of the site once the folder is held.
    void clearFolder(const QString& folder);
    void clearLeftovers();
    // The problem for a failed system call; marks the stop when the disk is
    // what refused.
    MaybeProblem refused(const QString& relativePath, int error);
    MaybeProblem afterStop(const QString& relativePath) const;

    QString root_;
    mutable QMutex mutex_;
    QSet<QString> folders_;        // written into
    QSet<QString> cleared_;        // their leftovers cleared
    QString canonicalRoot_;        // once the root is made
    QSet<QString> checkedFolders_; // of the site, found to be no link out
    QString stopReason_;
    std::unique_ptr<platform::LockFile> lock_; // while the folder is held
    QString staged_;                           // the folder written aside, as the site names it
    QString stagedPath_;                       // where it is written meanwhile
    QHash<QByteArray, Mirrored> mirrored_;
    bool asideMade_ = false;        // the staged folder's mirror is made
    MaybeProblem asideProblem_;     // why it could not be made
    QString begun_;                 // the folder begun, staged or written in place
    QSet<QString> stagedWrites_;    // the site's paths written into it
    QSet<QByteArray> removedAside_; // paths inside it this run took away
    QString inPlace_;               // why folders are written in place now
    bool linksProbed_ = false;      // whether the root's disk links files
    // Whether the root's disk links files, tried once: one that does not
    // has every folder written in place.
    void probeLinks();
    // The shortest mount point inside the folder of the site, by its path
    // from the root; empty when there is none.
    QString mountInside(const QString& name) const;
    QString otherDiskNote(const QString& where) const;
    // Has every folder from now on written in place, saying why once.
    void writeInPlaceFromNow(const QString& why);
    QStringList notes_;
    // Whether the cleaned path lies inside the staged folder.
    bool inStaged(const QString& cleaned) const;
    // Whether the cleaned relative path lies inside the staged folder
    // whose mirror is not made yet.
    bool unmirrored(const QString& cleaned) const;
    // Makes the staged folder's mirror, at the first change to it; with a
    // problem, every later write into it meets the same.
    MaybeProblem makeAside();
    // The old folder `from`, now out of the site, taken away but for what
    // is not the mirror's: that is moved into `to`. Paths from `key` on;
    // those met go into `seen`, and `whole` turns false where a folder
    // could not be read.
    // `carried` takes the site's names of the files moved, when given.
    void settle(const QByteArray& from, const QByteArray& to, const QByteArray& key,
                QStringList& kept, QSet<QByteArray>& seen, bool& whole,
                QStringList* carried = nullptr);
    // The record of a swap about to be made, in the root until the old
    // folder is settled: which folders are which and what the mirror took.
    QByteArray swapRecordPath(const QString& name) const;
    MaybeProblem writeSwapRecord(const QString& name, ino_t aside, ino_t old);
    // A run killed between a swap and the settling of the old folder left
    // the merchant's files there: they are carried into the folder in
    // place now, by the record, before any leftover folder is removed. One
    // killed before its swap has the old folder put back where a step
    // aside took it away.
    void settleKilledSwaps();
    std::function<void(SwapMoment, const QString&)> swapHook_;
    std::function<void(const QString&)> inPlaceHook_;
    // The files written aside put into the folder in place one by one.
    MaybeProblem writeInPlace(const QByteArray& from, const QByteArray& to, const QByteArray& key,
                              const QString& name);
    // Files the run wrote whose place in the folder in place was taken
    // meanwhile, by the site's names.
    QStringList changedMeanwhile(const QSet<QString>& files) const;
    // Removes a folder of this output's with all it holds, never what lies
    // on another disk mounted in it, which is noted.
    void removeOurs(const QByteArray& path);
    void noteOtherDisk(const QByteArray& path);
    void clearStaged();
    // Forgets the folders under `path`, which is no longer what it was.
    void forgetFolders(const QString& path);
    // Removes the folder written aside, with the lock held.
    void removeStaged();
};

// The site kept in memory, path to bytes, for tests that compare whole sites.
// It refuses the same paths as the folder does, but has no links to follow.
class MemoryOutput : public SiteOutput {
public:
    using SiteOutput::write;
    MaybeProblem write(const QString& relativePath, const QByteArray& bytes,
                       LineEnds lineEnds = LineEnds::AsGiven) override;
    MaybeProblem copy(const QString& sourceFile, const QString& relativePath) override;
    MaybeProblem copy(QFile& source, const QString& relativePath) override;
    // Checks the path only: the map holds files.
    MaybeProblem makeFolder(const QString& relativePath) override;
    MaybeProblem remove(const QString& relativePath) override;

    const QMap<QString, QByteArray>& files() const { return files_; }

private:
    QMap<QString, QByteArray> files_;
};

} // namespace merxly::site
