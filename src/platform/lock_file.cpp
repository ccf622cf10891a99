/*
 * Holds an exclusive flock on a named file until destruction or removeAndRelease(). The
 * constructor opens or creates the file, locks it, then confirms that the name still leads to the
 * locked inode; state_ records the outcome, and fd_ takes the descriptor only on success.
 */
#include "platform/lock_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly::platform {

LockFile::LockFile(const QString& path, Wait wait, int permissions) : path_(path) {
    const QByteArray name = QFile::encodeName(path);
    const int operation = wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB;
    // A holder that removes the file as it lets go leaves this one locking a
    // name that is gone; it opens the file again, a few times at the most.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_NOFOLLOW makes a symbolic link fail here; O_NONBLOCK keeps a FIFO without a writer
        // from stalling the open.
        const int fd =
            ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                   static_cast<mode_t>(permissions));
        if (fd < 0) {
            struct stat there;
            state_ = ::lstat(name.constData(), &there) == 0 && !S_ISREG(there.st_mode)
                         ? State::NotAFile
                         : State::Unavailable;
            return;
        }
        struct stat opened;
        if (::fstat(fd, &opened) != 0) {
            ::close(fd);
            state_ = State::Unavailable;
            return;
        }
        if (!S_ISREG(opened.st_mode)) {
            ::close(fd);
            state_ = State::NotAFile;
            return;
        }
        int locked = -1;
        // A signal interrupting a blocking wait restarts it.
        while ((locked = ::flock(fd, operation)) != 0 && errno == EINTR && wait == Wait::Yes) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            state_ = error == EWOULDBLOCK || error == EINTR ? State::Busy : State::Unavailable;
            return;
        }
        // If the name now leads to a new inode, another process could lock that one too, and both
        // would believe they hold the lock.
        struct stat named;
        if (::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
    }
    state_ = State::Busy;
}

LockFile::~LockFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Unlinks while still locked: closing first would let a waiter pass its inode check, then lose the
// name.
void LockFile::removeAndRelease() {
    if (fd_ < 0)
        return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
    state_ = State::Unavailable;
}

} // namespace merxly::platform
