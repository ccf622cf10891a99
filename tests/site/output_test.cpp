#include "site/output/site_output.h"

#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace merxly::site {
namespace {

class FolderOutputTest : public ::testing::Test {
protected:
    FolderOutputTest() {
        QDir(dir_.path()).mkpath(QStringLiteral("site"));
        QDir(dir_.path()).mkpath(QStringLiteral("elsewhere"));
    }
    QString site(const QString& name = {}) const { return dir_.filePath("site/" + name); }
    QString elsewhere(const QString& name = {}) const { return dir_.filePath("elsewhere/" + name); }

    QTemporaryDir dir_;
};

TEST_F(FolderOutputTest, WritesIntoNewFoldersAndReplacesOldFiles) {
    FolderOutput output(site());
    EXPECT_FALSE(output.write(QStringLiteral("cat0/pages/p001.html"), QByteArray("first")));
    EXPECT_EQ(test::readBytes(site("cat0/pages/p001.html")), "first");
    EXPECT_FALSE(output.write(QStringLiteral("cat0/pages/p001.html"), QByteArray("second")));
    EXPECT_EQ(test::readBytes(site("cat0/pages/p001.html")), "second");
    EXPECT_FALSE(output.write(QStringLiteral("./index.html"), QStringLiteral("caf\u00e9")));
    EXPECT_EQ(test::readBytes(site("index.html")), "caf\xc3\xa9");
    // A folder the run has not made yet is made, the root included.
    FolderOutput fresh(site("new/root"));
    EXPECT_FALSE(fresh.write(QStringLiteral("list.js"), QByteArray("x")));
    EXPECT_EQ(test::readBytes(site("new/root/list.js")), "x");
}

// The output remembers the folders it made; one taken away meanwhile, the
// root included, is made again rather than the file refused.
TEST_F(FolderOutputTest, AFolderTakenAwayMeanwhileIsMadeAgain) {
    FolderOutput output(site("shop"));
    ASSERT_FALSE(output.write(QStringLiteral("cat0/pages/p001.html"), QByteArray("first")));
    ASSERT_TRUE(QDir(site("shop")).removeRecursively());
    EXPECT_FALSE(output.write(QStringLiteral("cat0/pages/p002.html"), QByteArray("second")));
    EXPECT_EQ(test::readBytes(site("shop/cat0/pages/p002.html")), "second");
    ASSERT_TRUE(QDir(site("shop")).removeRecursively());
    test::writeBytes(elsewhere("pic.jpg"), "picture");
    EXPECT_FALSE(output.copy(elsewhere("pic.jpg"), QStringLiteral("cat0/pages/pic.jpg")));
    EXPECT_EQ(test::readBytes(site("shop/cat0/pages/pic.jpg")), "picture");
}

TEST_F(FolderOutputTest, AppliesTheLineEndsAFileAsksFor) {
    const std::pair<LineEnds, QByteArray> cases[] = {
        {LineEnds::AsGiven, "a\rb\nc\r\nd"},
        {LineEnds::Cr, "a\rb\rc\rd"},
        {LineEnds::Lf, "a\nb\nc\nd"},
        {LineEnds::CrLf, "a\r\nb\r\nc\r\nd"},
    };
    FolderOutput output(site());
    for (const auto& [lineEnds, expected] : cases) {
        ASSERT_FALSE(output.write(QStringLiteral("f.txt"), QByteArray("a\rb\nc\r\nd"), lineEnds));
        EXPECT_EQ(test::readBytes(site("f.txt")), expected);
    }
}

TEST_F(FolderOutputTest, CopiesBytesAndNamesAMissingSource) {
    test::writeBytes(elsewhere("pic.jpg"), QByteArray("\xff\xd8\r\n\x00", 5));
    FolderOutput output(site());
    EXPECT_FALSE(output.copy(elsewhere("pic.jpg"), QStringLiteral("cat0/images/pic.jpg")));
    EXPECT_EQ(test::readBytes(site("cat0/images/pic.jpg")), QByteArray("\xff\xd8\r\n\x00", 5));

    const MaybeProblem missing = output.copy(elsewhere("gone.jpg"), QStringLiteral("gone.jpg"));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->text.contains(QStringLiteral("gone.jpg"))) << missing->text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(site("gone.jpg")));
}

// A copy of a file open for reading is of that file, whole, whatever was
// read of it and whatever now bears its name, and wherever it lies: on the
// site's own disk, on another file system, or compiled in.
TEST_F(FolderOutputTest, CopiesAnOpenFileWholeFromWhereverItLies) {
    // Larger than any one buffer, and of no round size.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char((i * 7919) >> 3);
    QTemporaryDir shm(QStringLiteral("/dev/shm/merxly-output-XXXXXX"));
    struct Case {
        const char* what;
        QString source;
        QByteArray bytes; // written to the source first, unless empty
        qint64 readFirst;
        bool renamedOver;
    };
    const Case cases[] = {
        {"small", elsewhere("small.jpg"), QByteArray("\xff\xd8\r\n\x00", 5), 0, false},
        {"large, half read", elsewhere("large.jpg"), large, large.size() / 2, false},
        {"read to its end", elsewhere("end.jpg"), large, large.size(), false},
        {"renamed over", elsewhere("moved.jpg"), large, 10, true},
        {"another file system", shm.isValid() ? shm.filePath("pic.jpg") : QString(), large, 0,
         false},
        {"compiled in", QStringLiteral(":/site/templates/page.html"), {}, 5, false},
    };
    FolderOutput output(site());
    for (const Case& c : cases) {
        if (c.source.isEmpty())
            continue; // no second file system here
        if (!c.bytes.isEmpty())
            test::writeBytes(c.source, c.bytes);
        QFile source(c.source);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << c.what;
        const QByteArray expected = c.bytes.isEmpty() ? source.readAll() : c.bytes;
        ASSERT_TRUE(source.seek(0));
        source.read(c.readFirst);
        if (c.renamedOver) {
            test::writeBytes(elsewhere("new.jpg"), "another picture");
            ASSERT_TRUE(QFile::remove(c.source) && QFile::rename(elsewhere("new.jpg"), c.source));
        }
        EXPECT_FALSE(output.copy(source, QStringLiteral("cat0/images/copy.jpg"))) << c.what;
        EXPECT_EQ(test::readBytes(site("cat0/images/copy.jpg")), expected) << c.what;
    }
    EXPECT_EQ(QDir(site("cat0/images")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("copy.jpg")});
}

// A source that gives no bytes is its own problem: the file there stays as
// it was, and the run goes on writing.
TEST_F(FolderOutputTest, ASourceThatCannotBeReadLeavesTheOldFileAndStopsNothing) {
    FolderOutput output(site());
    ASSERT_FALSE(output.write(QStringLiteral("pic.jpg"), QByteArray("old picture")));
    test::writeBytes(elsewhere("pic.jpg"), "new picture");
    QFile source(elsewhere("pic.jpg"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Append)); // its reads fail
    const MaybeProblem problem = output.copy(source, QStringLiteral("pic.jpg"));
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->followsStop);
    EXPECT_TRUE(
        problem->text.startsWith(QStringLiteral("Could not write \"pic.jpg\": its source \"") +
                                 elsewhere("pic.jpg") + QStringLiteral("\" could not be read: ")))
        << problem->text.toStdString();
    EXPECT_EQ(test::readBytes(site("pic.jpg")), "old picture");
    EXPECT_EQ(output.stopReason(), QString());
    EXPECT_FALSE(output.write(QStringLiteral("index.html"), QByteArray("fine")));
    EXPECT_EQ(QDir(site()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("index.html"), QStringLiteral("pic.jpg")}));
}

TEST_F(FolderOutputTest, RefusesEveryPathThatLeavesTheFolder) {
    // Links inside the site are fine; links out are not.
    ASSERT_TRUE(QFile::link(elsewhere(), site("outdir")));
    ASSERT_TRUE(QFile::link(elsewhere("victim.txt"), site("outfile.txt")));
    ASSERT_TRUE(QFile::link(dir_.filePath("nowhere"), site("dangling")));
    test::writeBytes(elsewhere("victim.txt"), "keep");
    QDir(site()).mkpath(QStringLiteral("real"));
    ASSERT_TRUE(QFile::link(site("real"), site("inner")));

    const char* refused[] = {
        "",         "../x",          "a/../../x",         "..",
        "/tmp/x",   "outdir/x.html", "outdir/new/x.html", "outfile.txt",
        "dangling", "dangling/x",
    };
    FolderOutput output(site());
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        const MaybeProblem problem = output.write(QString::fromUtf8(path), QByteArray("bad"));
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->text.contains(QString::fromUtf8(path)));
        const MaybeProblem copied = output.copy(elsewhere("victim.txt"), QString::fromUtf8(path));
        EXPECT_TRUE(copied);
        EXPECT_TRUE(output.makeFolder(QString::fromUtf8(path)));
        EXPECT_TRUE(output.remove(QString::fromUtf8(path)));
        // The refusal names the output folder, for the merchant to find.
        if (*path) {
            EXPECT_TRUE(problem->text.contains("outside the output folder " + output.root()))
                << problem->text.toStdString();
        }
    }
    EXPECT_EQ(test::readBytes(elsewhere("victim.txt")), "keep");
    EXPECT_FALSE(QFileInfo::exists(elsewhere("x.html")));
    EXPECT_FALSE(QFileInfo::exists(elsewhere("new")));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("x")));

    EXPECT_FALSE(output.makeFolder(QStringLiteral("cat0")));
    EXPECT_TRUE(QFileInfo(site("cat0")).isDir());
    EXPECT_FALSE(output.write(QStringLiteral("inner/ok.html"), QByteArray("fine")));
    EXPECT_EQ(test::readBytes(site("real/ok.html")), "fine");
    EXPECT_FALSE(output.write(QStringLiteral("a/../b.html"), QByteArray("fine")));
    EXPECT_TRUE(QFileInfo::exists(site("b.html")));
}

// A file an earlier publish wrote goes; a folder of that name, or no file
// at all, is left as it is.
TEST_F(FolderOutputTest, TakesAwayAFileOfAnEarlierPublishAndNothingElse) {
    test::writeBytes(site("coupon.txt"), "SAVE5,1,5,12/31/2099\r\n");
    QDir(site()).mkpath(QStringLiteral("cat0/coupon.txt"));
    FolderOutput output(site());
    EXPECT_FALSE(output.remove(QStringLiteral("coupon.txt")));
    EXPECT_FALSE(QFileInfo::exists(site("coupon.txt")));
    EXPECT_FALSE(output.remove(QStringLiteral("coupon.txt")));
    EXPECT_FALSE(output.remove(QStringLiteral("cat0/coupon.txt")));
    EXPECT_TRUE(QFileInfo(site("cat0/coupon.txt")).isDir());
    EXPECT_FALSE(output.remove(QStringLiteral("cat9/none.txt")));
}

TEST_F(FolderOutputTest, AFolderInTheWayIsAProblemNotACrash) {
    QDir(site()).mkpath(QStringLiteral("index.html"));
    FolderOutput output(site());
    const MaybeProblem problem = output.write(QStringLiteral("index.html"), QByteArray("x"));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->text.contains(QStringLiteral("index.html")));
}

TEST_F(FolderOutputTest, AReplacedFileKeepsItsPermissionsAndNoTemporaryFileStays) {
    FolderOutput output(site());
    ASSERT_FALSE(output.write(QStringLiteral("order.php"), QByteArray("<?php")));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(site("order.php"), mode));
    ASSERT_FALSE(output.write(QStringLiteral("order.php"), QByteArray("<?php echo 1;")));
    EXPECT_EQ(test::readBytes(site("order.php")), "<?php echo 1;");
    // Owner, group and others; the bits for the user running the test vary.
    EXPECT_EQ((QFileInfo(site("order.php")).permissions() & 0x7077).toInt(), mode.toInt());

    // A refused write leaves nothing of its own behind either.
    QDir(site()).mkpath(QStringLiteral("index.html"));
    EXPECT_TRUE(output.write(QStringLiteral("index.html"), QByteArray("x")));
    EXPECT_EQ(QDir(site()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("order.php")});
    EXPECT_TRUE(FolderOutput::isTemporaryName(QStringLiteral(".merxly-writing-abc")));
    EXPECT_FALSE(FolderOutput::isTemporaryName(QStringLiteral("index.html.AbCdEf")));
}

// The file itself, not only its bytes: a file replaced by rename is another.
struct FileIdentity {
    ino_t inode = 0;
    QDateTime modified;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identity(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return {info.st_ino, QFileInfo(path).lastModified()};
}

// What the file in place already holds is neither written nor renamed over:
// compared by length, then byte by byte, whether the bytes come from memory
// or from a file being copied.
TEST_F(FolderOutputTest, AFileThatHoldsTheBytesAlreadyIsLeftAsItIs) {
    // Larger than a chunk of the comparison, with its one difference last.
    QByteArray large(300 * 1024 + 5, 'p');
    QByteArray largeChanged = large;
    largeChanged.back() = 'q';
    struct Case {
        const char* what;
        QByteArray before, after;
        bool copied;
        LineEnds lineEnds;
        bool kept;
    };
    const Case cases[] = {
        {"same text", "<p>page</p>", "<p>page</p>", false, LineEnds::AsGiven, true},
        {"same picture copied", large, large, true, LineEnds::AsGiven, true},
        {"empty", "", "", false, LineEnds::AsGiven, true},
        {"same once the line ends are made", "a\rb\r", "a\nb\n", false, LineEnds::Cr, true},
        {"last byte differs", large, largeChanged, false, LineEnds::AsGiven, false},
        {"copied, last byte differs", large, largeChanged, true, LineEnds::AsGiven, false},
        {"first byte differs", "<p>page</p>", "<P>page</p>", false, LineEnds::AsGiven, false},
        {"longer", "<p>page</p>", "<p>page</p>\n", false, LineEnds::AsGiven, false},
        {"shorter, copied", large, "p", true, LineEnds::AsGiven, false},
    };
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
    FolderOutput output(site());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(site("cat0/file"), c.before);
        {
            QFile file(site("cat0/file"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                        file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        const FileIdentity before = identity(site("cat0/file"));
        if (c.copied) {
            test::writeBytes(elsewhere("source"), c.after);
            EXPECT_FALSE(output.copy(elsewhere("source"), QStringLiteral("cat0/file")));
        } else {
            EXPECT_FALSE(output.write(QStringLiteral("cat0/file"), c.after, c.lineEnds));
        }
        EXPECT_EQ(test::readBytes(site("cat0/file")), withLineEnds(c.after, c.lineEnds));
        EXPECT_EQ(identity(site("cat0/file")) == before, c.kept);
    }
    EXPECT_EQ(QDir(site("cat0")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("file")});
}

// One output at a time holds a folder; the lock goes with it, and a lock
// file left by a holder that is gone holds nothing. Only the holder clears
// temporary files away: one that does not hold the folder may be writing
// beside a run whose files they are.
TEST_F(FolderOutputTest, OneOutputAtATimeHoldsTheFolderAndOnlyItClearsTemporaryFiles) {
    const QString lockFile = site(FolderOutput::kLockName.toString());
    const QString temporary = site("cat0/") + FolderOutput::kTemporaryPrefix + "a1B2c3D4e5F6";
    {
        FolderOutput first(site());
        ASSERT_EQ(first.holdFolder(), FolderOutput::Hold::Held);
        EXPECT_EQ(first.holdFolder(), FolderOutput::Hold::Held);
        EXPECT_TRUE(QFileInfo::exists(lockFile));
        test::writeBytes(temporary, "half a pa");

        FolderOutput second(site());
        EXPECT_EQ(second.holdFolder(), FolderOutput::Hold::Busy);
        EXPECT_FALSE(second.write(QStringLiteral("cat0/page.html"), QByteArray("page")));
        EXPECT_EQ(test::readBytes(temporary), "half a pa");
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile));

    // As a holder that was killed leaves it.
    test::writeBytes(lockFile, "");
    FolderOutput next(site());
    EXPECT_EQ(next.holdFolder(), FolderOutput::Hold::Held);
    EXPECT_FALSE(next.write(QStringLiteral("cat0/page.html"), QByteArray("page")));
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_FALSE(next.write(QStringLiteral("index.html"), QByteArray("index")));
    EXPECT_TRUE(QFileInfo::exists(lockFile)) << "the holder's own lock is no leftover";
}

// The holder clears what killed runs left in every folder of the site,
// those it will not write into included (a removed category's, one left
// unchanged), at once; what else the output folder holds is not entered.
TEST_F(FolderOutputTest, TheHolderClearsTemporaryFilesInEveryFolderOfTheSite) {
    const QString name = FolderOutput::kTemporaryPrefix.toString() + QStringLiteral("a1B2c3D4e5F6");
    const QStringList cleared = {"",      "includes/",        "cat0/",       "cat0/images/",
                                 "cat7/", "cat7/thumbnails/", "cat12/pages/"};
    const QStringList kept = {"photos/", "cat/", "cat1x/", "notes/cat0/"};
    for (const QString& folder : cleared + kept)
        test::writeBytes(site(folder + name), "half a pa");
    test::writeBytes(site("cat0/images/a.jpg"), "photo");
    // A link inside the site leads to a folder outside it.
    ASSERT_TRUE(QFile::link(elsewhere(), site("cat0/linked")));
    test::writeBytes(elsewhere(name), "someone else's");

    FolderOutput output(site());
    ASSERT_EQ(output.holdFolder(), FolderOutput::Hold::Held);
    for (const QString& folder : cleared)
        EXPECT_FALSE(QFileInfo::exists(site(folder + name))) << folder.toStdString();
    for (const QString& folder : kept)
        EXPECT_TRUE(QFileInfo::exists(site(folder + name))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elsewhere(name)));
    EXPECT_TRUE(QFileInfo::exists(site("cat0/images/a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(site(FolderOutput::kLockName.toString())));
}

// Every file under the folder by its path inside it, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), test::readBytes(file));
    }
    return files;
}

ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A category written aside meets what the merchant, a sync client or an
// editor does in its folder between the mirror and the swap: a file put in
// or changed there is in the new folder; one put where the run writes has
// the category refused by name, the old pages and that file kept.
TEST_F(FolderOutputTest, WhatIsPutIntoAFolderWhileItIsWrittenAsideIsKept) {
    const QMap<QString, QByteArray> old = {{"index.html", "old index"},
                                           {"pages/p1.html", "old page"},
                                           {"pages/gone.html", "old gone"},
                                           {"notes.txt", "notes"}};
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> meanwhile;
        QMap<QString, QByteArray> changes; // over the new folder; a null one removes
        const char* refusedFor;            // the file named, or null
    };
    const auto put = [](const char* name, const char* bytes) {
        return [=](const QString& folder) { test::writeBytes(folder + u'/' + name, bytes); };
    };
    const auto savedByRename = [](const char* name, const char* bytes) {
        return [=](const QString& folder) {
            test::writeBytes(folder + QStringLiteral("/.saving"), bytes);
            ASSERT_EQ(::rename(QFile::encodeName(folder + QStringLiteral("/.saving")).constData(),
                               QFile::encodeName(folder + u'/' + name).constData()),
                      0);
        };
    };
    const Case cases[] = {
        {"nothing", [](const QString&) {}, {}, nullptr},
        {"an upload", put("upload.jpg", "photo"), {{"upload.jpg", "photo"}}, nullptr},
        {"a file of a new folder",
         put("mine/deep/file.txt", "mine"),
         {{"mine/deep/file.txt", "mine"}},
         nullptr},
        {"a file into a folder the run wrote into",
         put("pages/mine.html", "mine"),
         {{"pages/mine.html", "mine"}},
         nullptr},
        {"the merchant's file saved by rename",
         savedByRename("notes.txt", "notes 2"),
         {{"notes.txt", "notes 2"}},
         nullptr},
        {"the merchant's file taken away",
         [](const QString& folder) {
             ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/notes.txt")));
         },
         {{"notes.txt", {}}},
         nullptr},
        {"the merchant's file changed in place",
         [](const QString& folder) {
             QFile file(folder + QStringLiteral("/notes.txt"));
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write(" and more");
         },
         {{"notes.txt", "notes and more"}},
         nullptr},
        {"a file where the run wrote one",
         savedByRename("index.html", "mine"),
         {},
         "cat0/index.html"},
        {"a file where the run writes a new one",
         put("pages/p2.html", "mine"),
         {},
         "cat0/pages/p2.html"},
        {"a file the run wrote changed in place",
         put("pages/p1.html", "mine"),
         {},
         "cat0/pages/p1.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(site()).removeRecursively();
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            test::writeBytes(site("cat0/" + it.key()), it.value());
        FolderOutput output(site());
        ASSERT_EQ(output.holdFolder(), FolderOutput::Hold::Held);
        ASSERT_FALSE(output.beginFolder(QStringLiteral("cat0")));
        EXPECT_FALSE(output.write(QStringLiteral("cat0/index.html"), QByteArray("new index")));
        EXPECT_FALSE(output.write(QStringLiteral("cat0/pages/p1.html"), QByteArray("new page")));
        EXPECT_FALSE(output.write(QStringLiteral("cat0/pages/p2.html"), QByteArray("new p2")));
        EXPECT_FALSE(output.remove(QStringLiteral("cat0/pages/gone.html")));
        // The site still holds the old folder.
        ASSERT_EQ(filesUnder(site("cat0")), old);
        c.meanwhile(site("cat0"));
        const QMap<QString, QByteArray> before = filesUnder(site("cat0"));
        const MaybeProblem problem = output.finishFolder();
        QMap<QString, QByteArray> expected = old;
        if (c.refusedFor) {
            ASSERT_TRUE(problem);
            EXPECT_TRUE(problem->text.contains(QLatin1String(c.refusedFor)))
                << problem->text.toStdString();
            expected = before;
        } else {
            EXPECT_FALSE(problem) << (problem ? problem->text.toStdString() : std::string());
            expected.insert("index.html", "new index");
            expected.insert("pages/p1.html", "new page");
            expected.insert("pages/p2.html", "new p2");
            expected.remove("pages/gone.html");
            for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it) {
                if (it.value().isNull())
                    expected.remove(it.key());
                else
                    expected.insert(it.key(), it.value());
            }
        }
        EXPECT_EQ(filesUnder(site("cat0")), expected);
        EXPECT_EQ(QDir(site()).entryList({FolderOutput::kTemporaryPrefix + u"cat*"},
                                         QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

// A run killed at a moment of a category's swap, after the merchant put
// files into the category while it ran, leaves them where the next run
// finds them: that run carries them into the folder in place, and the
// category is whole, old or new, with every file of the merchant's.
TEST_F(FolderOutputTest, ARunKilledAtTheSwapLosesNoFileTheMerchantPutIn) {
    using Moment = FolderOutput::SwapMoment;
    const QString aside = site(FolderOutput::kTemporaryPrefix + QStringLiteral("cat0"));
    // A file system that cannot swap two names steps the old folder aside
    // first: the kill came between its two renames, or after both.
    const auto stepAside = [this, aside] {
        ASSERT_TRUE(QDir().rename(site("cat0"), aside + QStringLiteral("-old")));
    };
    const auto stepAsideAndIn = [this, aside, stepAside] {
        stepAside();
        ASSERT_TRUE(QDir().rename(aside, site("cat0")));
    };
    struct Case {
        const char* what;
        Moment killedAt;
        std::function<void()> then;
        bool newPages;
    };
    const Case cases[] = {
        {"before the swap", Moment::Recorded, [] {}, false},
        {"between a step aside and the new folder's rename", Moment::Recorded, stepAside, false},
        {"after a step aside and the new folder's rename", Moment::Recorded, stepAsideAndIn, true},
        {"between the swap and the carrying over", Moment::Swapped, [] {}, true},
    };
    const QMap<QString, QByteArray> old = {
        {"index.html", "old index"}, {"pages/p1.html", "old page"}, {"notes.txt", "notes"}};
    const QMap<QString, QByteArray> merchants = {
        {"upload.jpg", "photo"}, {"mine/deep/file.txt", "mine"}, {"notes.txt", "notes 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(site()).removeRecursively();
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            test::writeBytes(site("cat0/" + it.key()), it.value());
        const pid_t run = ::fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            FolderOutput output(site());
            if (output.holdFolder() != FolderOutput::Hold::Held)
                ::_exit(2);
            output.setSwapHook([&c](Moment moment, const QString&) {
                if (moment == c.killedAt)
                    ::raise(SIGKILL);
            });
            if (output.beginFolder(QStringLiteral("cat0")) ||
                output.write(QStringLiteral("cat0/index.html"), QByteArray("new index")) ||
                output.write(QStringLiteral("cat0/pages/p1.html"), QByteArray("new page")))
                ::_exit(3);
            // The merchant's, while the run writes aside: two new files and
            // one saved by rename.
            test::writeBytes(site("cat0/upload.jpg"), "photo");
            test::writeBytes(site("cat0/mine/deep/file.txt"), "mine");
            test::writeBytes(site("cat0/.saving"), "notes 2");
            ::rename(QFile::encodeName(site("cat0/.saving")).constData(),
                     QFile::encodeName(site("cat0/notes.txt")).constData());
            output.finishFolder();
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the run was not killed where asked: exit " << WEXITSTATUS(status);
        if (c.killedAt == Moment::Swapped)
            ASSERT_EQ(test::readBytes(aside + QStringLiteral("/upload.jpg")), "photo");
        c.then();

        FolderOutput next(site());
        ASSERT_EQ(next.holdFolder(), FolderOutput::Hold::Held);
        QMap<QString, QByteArray> expected = old;
        if (c.newPages) {
            expected.insert("index.html", "new index");
            expected.insert("pages/p1.html", "new page");
        }
        expected.insert(merchants);
        EXPECT_EQ(filesUnder(site("cat0")), expected);
        EXPECT_EQ(QDir(site()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{FolderOutput::kLockName.toString(), "cat0"}));
        if (c.newPages)
            EXPECT_TRUE(next.takeNotes().join(u'\n').contains(
                QStringLiteral("cat0/mine, cat0/notes.txt, cat0/upload.jpg")));
    }
}

// A folder whose every file already holds what the run writes is neither
// mirrored nor swapped: it stays the very folder it was. A file whose bytes
// are filled later on another thread changes the site only at the swap.
TEST_F(FolderOutputTest, AFolderThatHoldsItsBytesIsNeitherMirroredNorSwapped) {
    test::writeBytes(site("cat0/index.html"), "index");
    test::writeBytes(site("cat0/images/a.jpg"), "photo");
    const ino_t folder = inodeOf(site("cat0"));
    const QString aside = site(FolderOutput::kTemporaryPrefix + QStringLiteral("cat0"));
    FolderOutput output(site());
    ASSERT_EQ(output.holdFolder(), FolderOutput::Hold::Held);

    ASSERT_FALSE(output.beginFolder(QStringLiteral("cat0")));
    EXPECT_FALSE(output.write(QStringLiteral("cat0/index.html"), QByteArray("index")));
    EXPECT_FALSE(output.makeFolder(QStringLiteral("cat0/images")));
    EXPECT_FALSE(output.ready(QStringLiteral("cat0/images/a.jpg"), "photo")->commit());
    EXPECT_FALSE(output.remove(QStringLiteral("cat0/never.html")));
    EXPECT_FALSE(QFileInfo::exists(aside));
    EXPECT_EQ(output.writtenInFolder(), (QStringList{"cat0/images/a.jpg", "cat0/index.html"}));
    EXPECT_FALSE(output.finishFolder());
    EXPECT_EQ(inodeOf(site("cat0")), folder);

    ASSERT_FALSE(output.beginFolder(QStringLiteral("cat0")));
    EXPECT_FALSE(output.write(QStringLiteral("cat0/index.html"), QByteArray("index")));
    EXPECT_FALSE(output.ready(QStringLiteral("cat0/images/a.jpg"), "photo 2")->commit());
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_EQ(test::readBytes(site("cat0/images/a.jpg")), "photo");
    EXPECT_FALSE(output.finishFolder());
    EXPECT_NE(inodeOf(site("cat0")), folder);
    EXPECT_EQ(filesUnder(site("cat0")),
              (QMap<QString, QByteArray>{{"index.html", "index"}, {"images/a.jpg", "photo 2"}}));
    EXPECT_FALSE(QFileInfo::exists(aside));
}

TEST(MemoryOutputTest, KeepsFilesByCleanPathAndRefusesTheSamePaths) {
    MemoryOutput output;
    EXPECT_FALSE(
        output.write(QStringLiteral("./cat0//order.html"), QByteArray("a\nb"), LineEnds::Cr));
    EXPECT_FALSE(output.write(QStringLiteral("list.js"), QStringLiteral("x")));
    EXPECT_FALSE(output.write(QStringLiteral("list.js"), QStringLiteral("y")));
    const QMap<QString, QByteArray> expected{{"cat0/order.html", "a\rb"}, {"list.js", "y"}};
    EXPECT_EQ(output.files(), expected);
    for (const char* path : {"", "../x", "/etc/passwd", "a/../../x"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(output.write(QString::fromUtf8(path), QByteArray("bad")));
        EXPECT_TRUE(output.remove(QString::fromUtf8(path)));
    }
    EXPECT_EQ(output.files(), expected);
    EXPECT_FALSE(output.remove(QStringLiteral("./list.js")));
    EXPECT_EQ(output.files(), (QMap<QString, QByteArray>{{"cat0/order.html", "a\rb"}}));
}

TEST(SiteOutputTest, PathsThatLeaveTheFolderAreKnownByTheirText) {
    const std::pair<const char*, bool> cases[] = {
        {"index.html", false}, {"cat0/pages/p.html", false}, {"a/../b", false}, {"./x", false},
        {"../x", true},        {"a/../../x", true},          {"..", true},      {".", true},
        {"/etc/passwd", true},
    };
    for (const auto& [path, leaves] : cases)
        EXPECT_EQ(leavesOutputFolder(QString::fromUtf8(path)), leaves) << path;
}

TEST(ProblemsTest, CollectsInOrderAndReportsOnce) {
    Problems problems;
    EXPECT_TRUE(problems.isEmpty());
    problems.add(MaybeProblem{});
    EXPECT_TRUE(problems.isEmpty());
    problems.add(MaybeProblem{Problem{QStringLiteral("first")}});
    problems.add(QStringLiteral("second"));
    EXPECT_EQ(problems.texts(), QStringList({"first", "second"}));
    EXPECT_EQ(problems.report(), QStringLiteral("first\nsecond"));
}

// A message is told; a file not written is told once and remembered, even
// when its reason was told already.
TEST(ProblemsTest, KnowsWhenAFileWasNotWritten) {
    Problems told;
    told.add(QStringLiteral("A picture could not be read"));
    EXPECT_FALSE(told.filesMissing());
    told.add(MaybeProblem{Problem{QStringLiteral("Could not write \"a\": No space")}},
             QStringLiteral("Frame: "));
    EXPECT_TRUE(told.filesMissing());

    Problems afterStop;
    afterStop.add(MaybeProblem{Problem{QStringLiteral("Could not write \"b\": No space"), true}});
    EXPECT_TRUE(afterStop.isEmpty());
    EXPECT_TRUE(afterStop.filesMissing());
    EXPECT_EQ(told.texts(), QStringList({"A picture could not be read",
                                         "Frame: Could not write \"a\": No space"}));
}

} // namespace
} // namespace merxly::site
