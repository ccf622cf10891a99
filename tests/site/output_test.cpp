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
