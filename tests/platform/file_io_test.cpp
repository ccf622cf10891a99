#include "platform/file_io.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <ostream>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace merxly::platform {
namespace {

using FileIoTest = test::TempHomeTest;

TEST_F(FileIoTest, WritesWholeFileAndReplacesOldContent) {
    const QString file = path("project.txt");
    test::writeBytes(file, "old content that is longer");
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(test::readBytes(file), QByteArray("new"));
}

TEST_F(FileIoTest, FailedWriteLeavesOldFileWhole) {
    // The temporary file's longer name cannot be created beside a file whose
    // name is already at the file system's limit, so the write fails before
    // the old file is touched, whatever rights the test runs with.
    const QString file = path(QString(250, u'n'));
    test::writeBytes(file, "keep me");

    const WriteResult result = writeFileAtomically(file, "replacement");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(test::readBytes(file), QByteArray("keep me"));
}

// Lets files of this process grow to `bytes` at most while it lives: the
// disk then refuses writes beyond it as a full one would, without needing
// a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        // The refusal is an error number instead of the signal that ends
        // the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileIoTest, AWriteTheDiskRefusesSaysWhyAndKeepsTheOldFile) {
    const struct {
        rlim_t limit;
        qsizetype size;
    } cases[] = {
        {0, 10},         // nothing fits
        {4096, 5000},    // cut off partway, less than a buffer
        {4096, 100'000}, // cut off partway, many buffers
    };
    const QString file = path("index.html");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        test::writeBytes(file, "old page");
        WriteResult result;
        {
            const FileSizeLimit limit(c.limit);
            result = writeFileAtomically(file, QByteArray(c.size, 'x'));
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "writing failed: " + qt_error_string(EFBIG));
        EXPECT_EQ(test::readBytes(file), QByteArray("old page"));
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{"index.html"});
    }
}

TEST_F(FileIoTest, MissingFolderIsReportedNotCreated) {
    const WriteResult result = writeFileAtomically(path("no/such/folder/file.txt"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST_F(FileIoTest, OwnerOnlyFilesAreNotReadableByOthers) {
    const QString file = path("main_prefs");
    ASSERT_TRUE(writeTextAtomically(file, QStringLiteral("secret"), FileAccess::OwnerOnly));
    const auto permissions = QFileInfo(file).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_FALSE(permissions & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// A file written over keeps the mode its owner gave it, owner-only or
// not; only a file made by the write is owner-only.
TEST_F(FileIoTest, AFileWrittenOverKeepsItsModeAndANewOwnerOnlyOneIsTheOwnersAlone) {
    const struct {
        const char* name;
        int mode; // -1: no file before
        FileAccess access;
        int expected;
    } cases[] = {
        {"shared project saved", 0644, FileAccess::OwnerOnly, 0644},
        {"group project saved", 0640, FileAccess::OwnerOnly, 0640},
        {"owner-only project saved", 0600, FileAccess::OwnerOnly, 0600},
        {"new project", -1, FileAccess::OwnerOnly, 0600},
        {"shared copy saved", 0644, FileAccess::Normal, 0644},
    };
    const mode_t mask = ::umask(022);
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("shop %1.txt").arg(QLatin1String(c.name)));
        if (c.mode >= 0) {
            test::writeBytes(file, "before");
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(c.mode)), 0);
        }
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(writeTextAtomically(file, QStringLiteral("after"), c.access)) << c.name;
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
            EXPECT_EQ(int(status.st_mode & 0777), c.expected) << c.name << " save " << save;
        }
        EXPECT_EQ(test::readBytes(file), "after");
    }
    ::umask(mask);
}

// The names in a folder, hidden ones too.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// What a write killed part-way leaves beside the file (the finished new
// file it did not get to rename, and the temporary it wrote it in) is
// cleared by the next write; a merchant's own files of like names stay.
TEST_F(FileIoTest, TheNextWriteClearsWhatAKilledWriteLeftAndNothingElse) {
    QDir().mkpath(path("shop"));
    const QString file = path("shop/shop.txt");
    test::writeBytes(file, "old");
    test::writeBytes(path("shop/.shop.txt.merxly-save"), QByteArray(1 << 20, 'n'));
    test::writeBytes(path("shop/.shop.txt.merxly-save.Xa9bQ2"), QByteArray(1 << 20, 'n'));
    const QStringList mine = {"shop.txt.Backup", "shop.txt.old", "Xshop.txt.merxly-save.abcdef",
                              ".Shop.txt.merxly-save.abcdef"};
    for (const QString& name : mine)
        test::writeBytes(path("shop/" + name), "mine");
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(test::readBytes(file), "new");
    QStringList expected = mine;
    expected.append("shop.txt");
    expected.sort();
    EXPECT_EQ(namesIn(path("shop")), expected);
}

// Saves killed at the moment a temporary name stands beside the file (the
// save traced and killed as it asks for its first, second, ... rename, as
// a machine that loses power there leaves it): the file is whole, old or
// new, and after the next save it stands alone in its folder.
TEST_F(FileIoTest, ASaveKilledAtEachRenameLeavesNothingAfterTheNext) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the save is stopped at its system calls by their x86-64 numbers";
#else
    QDir().mkpath(path("shop"));
    const QString file = path("shop/shop.txt");
    const QByteArray older(1 << 20, 'o'), newer(1 << 20, 'n');
    ASSERT_TRUE(writeFileAtomically(file, older));
    int leftBehind = 0;
    for (int renames = 1; renames <= 4; ++renames) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            for (int i = 0; i < 4; ++i)
                writeFileAtomically(file, i % 2 ? older : newer);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSTOPPED(status));
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                 reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
        // Stops at every system call's entry and exit; the rename asked for
        // the given time is never made.
        int met = 0;
        bool entering = true;
        for (;;) {
            ASSERT_EQ(::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr), 0);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status) || WIFSIGNALED(status))
                break;
            if (!(WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)))
                continue;
            user_regs_struct registers{};
            ::ptrace(PTRACE_GETREGS, child, nullptr, &registers);
            const auto call = long(registers.orig_rax);
            if (entering && (call == SYS_rename || call == SYS_renameat || call == SYS_renameat2) &&
                ++met == renames) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            entering = !entering;
        }
        if (namesIn(path("shop")) != QStringList{"shop.txt"})
            ++leftBehind;
        const QByteArray now = test::readBytes(file);
        EXPECT_TRUE(now == older || now == newer) << renames;
        ASSERT_TRUE(writeFileAtomically(file, older));
        EXPECT_EQ(namesIn(path("shop")), QStringList{"shop.txt"}) << renames;
    }
    std::printf("%d of 4 killed saves left a file beside the project, each cleared by the next\n",
                leftBehind);
    EXPECT_GT(leftBehind, 0) << "no kill met a temporary: the test no longer reaches the moment";
#endif
}

TEST_F(FileIoTest, TextIsWrittenAsUtf8WithoutByteOrderMark) {
    const QString file = path("t.txt");
    ASSERT_TRUE(writeTextAtomically(file, QStringLiteral("Caf\u00e9\r")));
    EXPECT_EQ(test::readBytes(file), QByteArray("Caf\xc3\xa9\r"));
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

void PrintTo(const DecodeCase& decodeCase, std::ostream* out) {
    *out << decodeCase.name;
}

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, DecodesUtf8ElseLatin1) {
    EXPECT_EQ(decodeText(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTextTest,
    ::testing::Values(DecodeCase{"ascii", "plain\rtext", QStringLiteral("plain\rtext")},
                      DecodeCase{"utf8", "Caf\xc3\xa9", QStringLiteral("Caf\u00e9")},
                      DecodeCase{"utf8Bom", "\xef\xbb\xbfok", QStringLiteral("ok")},
                      DecodeCase{"latin1", "Caf\xe9 cr\xe8me",
                                 QStringLiteral("Caf\u00e9 cr\u00e8me")},
                      DecodeCase{"empty", "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileIoTest, OnlyRegularFilesOfAllowedSizeAreReadWhenTheProjectNamesThem) {
    test::writeBytes(path("page.html"), "<html>");
    test::writeBytes(path("big.html"), QByteArray(65, 'x'));
    QDir(home()).mkpath("folder");
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("page.html"), path("link.html")));
    ASSERT_TRUE(QFile::link(path("pipe"), path("link-to-pipe")));
    const struct {
        QString path;
        std::optional<QByteArray> bytes;
        QString error;
        Links links = Links::Followed;
    } cases[] = {
        {path("page.html"), QByteArray("<html>"), {}},
        {path("big.html"), std::nullopt, "it is larger than 64 bytes"},
        {path("missing.html"), std::nullopt, "it does not exist"},
        {path("folder"), std::nullopt, "it is not a regular file"},
        // Reading either would block or never end.
        {path("pipe"), std::nullopt, "it is not a regular file"},
        {"/dev/zero", std::nullopt, "it is not a regular file"},
        {path("link-to-pipe"), std::nullopt, "it is not a regular file"},
        // The project may name a link; a record of the program's own is
        // never one.
        {path("link.html"), QByteArray("<html>"), {}},
        {path("link.html"), std::nullopt, "it is a link", Links::Refused},
        {path("page.html"), QByteArray("<html>"), {}, Links::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ReadResult result = readNamedFile(c.path, 64, c.links);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST_F(FileIoTest, PathsInsideAFolderAreToldFromPathsThatLeaveIt) {
    const QString out = path("site/out");
    QDir().mkpath(out);
    QDir().mkpath(path("elsewhere/deep"));
    QDir().mkpath(path("site/out2"));
    QFile::link(path("elsewhere/deep"), path("site/out/away"));
    QFile::link(path("site/out/cat0"), path("site/out/inner"));
    QDir().mkpath(path("site/out/cat0"));
    QFile::link(path("nowhere"), path("site/out/dangling"));
    QFile::link(out, path("via"));
    const struct {
        QString path;
        bool inside;
    } cases[] = {
        {out + "/index.html", true},
        {out + "/cat0/thumbnails/a.jpg", true},
        {out + "/new/../index.html", true},
        {out + "/inner/page.html", true},
        {path("via/index.html"), true},
        {out + "/../../x/.bashrc", false},
        {out + "/cat0/../../out2/x", false},
        {path("site/out2/index.html"), false},
        {out, false},
        // Links that lead out, also when ".." follows them on the disk.
        {out + "/away/index.html", false},
        {out + "/away/../index.html", false},
        {out + "/dangling", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isInsideFolder(c.path, out), c.inside) << c.path.toStdString();
        EXPECT_EQ(isInsideFolder(c.path, path("via")), c.inside) << c.path.toStdString();
    }
}

// A large file is read piece by piece: what it decodes to never depends on
// where a piece ends, a multi-byte character cut by the end of one included.
TEST_F(FileIoTest, AFileReadsAsItsBytesDecodeWhereverItsPiecesEnd) {
    const qsizetype piece = 1 << 20;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a character across the first piece's end", QByteArray(piece - 1, 'a') + "\xc3\xa9z"},
        {"a four-byte character across it", QByteArray(piece - 2, 'a') + "\xf0\x9f\x98\x80z"},
        {"a character ending the first piece", QByteArray(piece - 2, 'a') + "\xc3\xa9z"},
        {"a byte-order mark", "\xef\xbb\xbf" + QByteArray(piece + 5, 'b')},
        {"an invalid byte in the second piece", QByteArray(piece + 7, 'c') + "\xe9!"},
        {"a sequence cut by the file's end", QByteArray(piece, 'd') + "\xe2\x82"},
        {"a small file", "Caf\xc3\xa9"},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        test::writeBytes(path("text.txt"), c.bytes);
        const auto text = readTextFile(path("text.txt"));
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_TRUE(*text == decodeText(c.bytes)) << c.name;
    }
}

TEST_F(FileIoTest, ReadingAMissingFileGivesNothing) {
    EXPECT_FALSE(readTextFile(path("missing.txt")).has_value());
    test::writeBytes(path("l1.txt"), "na\xefve");
    EXPECT_EQ(readTextFile(path("l1.txt")).value(), QStringLiteral("na\u00efve"));
}

} // namespace
} // namespace merxly::platform
