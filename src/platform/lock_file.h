#pragma once

#include <QString>

namespace merxly::platform {

// An advisory lock (flock) on a file, held while this object lives. The
// kernel lets it go with the process that held it, however that ended, so a
// lock left behind is never mistaken for a holder at work.
//
// Whatever stands at the name is opened without waiting and taken only when
// it is a plain file: a FIFO would hold the open until a writer came, and a
// folder or a link cannot be locked, so the caller would go on unlocked
// beside another.
class LockFile {
public:
    enum class State {
        Held,
        // Another holds it (only without waiting).
        Busy,
        // Something other than a plain file stands at the name.
        NotAFile,
        // The file cannot be made or locked.
        Unavailable,
    };
    enum class Wait { No, Yes };

    // `permissions` are those a file made here is given (before the umask).
    LockFile(const QString& path, Wait wait, int permissions);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }

    // Removes the file while it is still held and lets it go: a holder that
    // opened the file meanwhile finds its lock on a name that is gone, and
    // makes the file again.
    void removeAndRelease();

private:
    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace merxly::platform
