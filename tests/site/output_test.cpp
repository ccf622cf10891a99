#include "site/output/site_output.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        // The refusal names the output folder, for the merchant to find.
        if (*path)
            EXPECT_TRUE(problem->text.contains("outside the output folder " + output.root()))
                << problem->text.toStdString();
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
    }
    EXPECT_EQ(output.files(), expected);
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

} // namespace
} // namespace merxly::site
