/*
 * Checks that a lock file has one holder at a time, is handed on when that holder goes, and is
 * refused when the name is not a plain file. The outcome is settled in the constructor, so most
 * checks read the state of a temporary that is gone by the next statement.
 */
#include "platform/lock_file.h"
#include "support/temp_home.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace merxly::platform {
namespace {

using LockFileTest = test::TempHomeTest;
using State = LockFile::State;

TEST_F(LockFileTest, OneHolderAtATimeAndTheNextAfterTheFileIsRemoved) {
    const QString name = path("run.lock");
    auto first = std::make_unique<LockFile>(name, LockFile::Wait::No, 0600);
    ASSERT_EQ(first->state(), State::Held);
    EXPECT_EQ(LockFile(name, LockFile::Wait::No, 0600).state(), State::Busy);
    // The object outlives this call, so the Held below comes from the release itself and not from
    // the destructor.
    first->removeAndRelease();
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_EQ(LockFile(name, LockFile::Wait::No, 0600).state(), State::Held);
}

TEST_F(LockFileTest, AWaitingHolderGetsTheLockWhenTheOtherGoes) {
    const QString name = path("hosts.lock");
    auto first = std::make_unique<LockFile>(name, LockFile::Wait::Yes, 0600);
    ASSERT_TRUE(first->held());
    // Atomic because the main thread reads it while the waiter may be writing it.
    std::atomic<bool> taken = false;
    std::thread waiter([&] {
        const LockFile second(name, LockFile::Wait::Yes, 0600);
        taken = second.held();
    });
    // Gives the waiter time to block in its constructor; a slow start cannot make the check below
    // fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken);
    // Must come before the join, which would otherwise wait forever on a thread blocked by this
    // lock.
    first.reset();
    waiter.join();
    EXPECT_TRUE(taken);
}

// Nothing put at the name holds the caller or is taken for the lock.
TEST_F(LockFileTest, OnlyAPlainFileIsTaken) {
    const QString pipe = path("pipe.lock");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(LockFile(pipe, LockFile::Wait::Yes, 0600).state(), State::NotAFile);

    const QString link = path("link.lock");
    ASSERT_TRUE(QFile::link(path("elsewhere"), link));
    EXPECT_EQ(LockFile(link, LockFile::Wait::Yes, 0600).state(), State::NotAFile);
    // The link dangles, so a file here would mean the lock was created through it.
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere")));

    EXPECT_EQ(LockFile(path("missing/x.lock"), LockFile::Wait::No, 0600).state(),
              State::Unavailable);
}

} // namespace
} // namespace merxly::platform
