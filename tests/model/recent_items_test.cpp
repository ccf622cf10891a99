/*
 * Checks a list of recently used files through its whole round trip: paths are added, turned into
 * bytes, read back and saved to disk. In memory the newest entry stands first, while the byte form
 * runs oldest first, so reading adds entries in an order that restores the list. Tests work on
 * real files below a temporary home, because entries whose file is gone drop out of the byte form
 * and of what is read back.
 */
#include "model/recent_items.h"

#include "platform/app_paths.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>

using merxly::model::readRecentItems;
using merxly::model::RecentItemsFile;
using merxly::model::RecentItemsManager;
using merxly::model::writeRecentItems;

namespace merxly {
namespace {

class RecentItemsTest : public test::TempHomeTest {
protected:
    // Creates the file with one byte of content and returns its full path, so that checks against
    // the disk find it.
    QString file(const QString& relative) {
        test::writeBytes(path(relative), "x");
        return path(relative);
    }

    // Builds the expected bytes independently of the code under test: a four-byte length, high
    // byte first, then the path in UTF-8. The length counts bytes, not characters: "ü c.txt" has 7
    // characters but adds 8 bytes. A path of 258 bytes starts with 00 00 01 02.
    static QByteArray entry(const QString& path) {
        const QByteArray bytes = path.toUtf8();
        const auto n = quint32(bytes.size());
        const char length[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        return QByteArray(length, 4) + bytes;
    }

    // Each test gets a fresh fixture, so this list starts empty with room for five entries.
    RecentItemsManager items{5};
};

TEST_F(RecentItemsTest, AddingAKnownFileMovesItToTheTop) {
    const QString a = file("a.txt"), b = file("b.txt");
    items.Add(a);
    items.Add(b);
    items.Add(a);
    EXPECT_EQ(items.entries(), (QStringList{a, b}));
}

TEST_F(RecentItemsTest, SameFolderAndNameWithoutRegardToCaseIsTheSameFile) {
    // Needs a file system that tells case apart; otherwise both names would be one file.
    const QString lower = file("dir/song.txt"), upper = file("dir/SONG.TXT");
    const QString elsewhere = file("other/song.txt");
    EXPECT_TRUE(RecentItemsManager::Equals(lower, upper));
    EXPECT_FALSE(RecentItemsManager::Equals(lower, elsewhere));
    EXPECT_FALSE(RecentItemsManager::Equals(lower, path("dir/missing.txt")));
    // The folder is compared on disk, not by its path text.
    EXPECT_TRUE(QFile::link(path("dir"), path("alias")));
    EXPECT_TRUE(RecentItemsManager::Equals(lower, path("alias/song.txt")));

    items.Add(lower);
    items.Add(elsewhere);
    // The newer spelling replaces the older one and moves to the top, so two entries remain out of
    // three additions.
    items.Add(upper);
    EXPECT_EQ(items.entries(), (QStringList{upper, elsewhere}));
}

TEST_F(RecentItemsTest, TheLimitCutsTheOldestEntries) {
    // Six files go into five places: f0 falls out, f5 is on top and f1 is last.
    for (int i = 0; i < 6; ++i)
        items.Add(file(QString("f%1.txt").arg(i)));
    EXPECT_EQ(items.Count(), 5);
    EXPECT_EQ(items.entries().first(), path("f5.txt"));
    EXPECT_EQ(items.entries().last(), path("f1.txt"));

    items.setLimit(2);
    EXPECT_EQ(items.Count(), 5); // until the next Add
    // f0 comes back on top of f5 to f1, and the cut to two then leaves f0 and f5.
    items.Add(path("f0.txt"));
    EXPECT_EQ(items.entries(), (QStringList{path("f0.txt"), path("f5.txt")}));

    RecentItemsManager unlimited; // a limit never set keeps nothing
    unlimited.Add(path("f0.txt"));
    EXPECT_EQ(unlimited.Count(), 0);
    unlimited.setLimit(-3);
    EXPECT_EQ(unlimited.Limit(), 0);
}

TEST_F(RecentItemsTest, DataIsOldestFirstWithBigEndianLengths) {
    EXPECT_TRUE(items.Data().isEmpty());
    const QString a = file("a.txt"), b = file("b.txt"), c = file("ü c.txt");
    items.Add(c);
    items.Add(b);
    items.Add(a);
    EXPECT_EQ(items.Data(), entry(c) + entry(b) + entry(a));

    RecentItemsManager restored(5);
    restored.setData(items.Data());
    EXPECT_EQ(restored.entries(), (QStringList{a, b, c}));

    // The entry for b stays at index 1 in the list, but Data leaves it out and File(1) is false
    // once the file is gone.
    QFile::remove(b);
    EXPECT_EQ(items.Data(), entry(c) + entry(a));
    EXPECT_FALSE(items.File(1));
}

TEST_F(RecentItemsTest, ReadingKeepsTheFiveSavedLastAndSkipsWhatIsGoneOrCut) {
    QByteArray data;
    for (int i = 0; i < 8; ++i)
        data += entry(file(QString("f%1.txt").arg(i)));
    // These two come last, as the newest, yet must not use up any of the five places: f7 to f3
    // still fill them.
    data += entry(path("deleted.txt"));
    data += entry("relative/name.txt");
    // Three bytes are too few for a length. The size is passed explicitly because the text would
    // otherwise end at its first zero byte.
    items.setData(data + QByteArray("\0\0\0", 3));
    EXPECT_EQ(items.entries(), (QStringList{path("f7.txt"), path("f6.txt"), path("f5.txt"),
                                            path("f4.txt"), path("f3.txt")}));

    RecentItemsManager truncated(5);
    QByteArray cut = entry(path("f0.txt"));
    // The length now promises two bytes more than follow, so the entry must be dropped, not read
    // short.
    cut.chop(2);
    truncated.setData(cut);
    EXPECT_EQ(truncated.Count(), 0);
    truncated.setData({});
    EXPECT_EQ(truncated.Count(), 0);
}

TEST_F(RecentItemsTest, TheFileHoldsExactlyTheDataAndIsOwnerOnly) {
    const QString a = file("a.txt");
    items.Add(a);
    ASSERT_TRUE(writeRecentItems(items));
    EXPECT_EQ(test::readBytes(RecentItemsFile()), entry(a));
    // In Qt's permission flags this mask covers read, write and execute for the group and for
    // others.
    EXPECT_EQ(QFile::permissions(RecentItemsFile()) & 0x0077, 0);

    RecentItemsManager again(5);
    readRecentItems(again);
    EXPECT_EQ(again.entries(), QStringList{a});
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RecentItemsTest, AFileThatCannotBeWrittenShowsTheMessage) {
    // A folder stands where the file should go; what it holds stays.
    QDir().mkpath(RecentItemsFile());
    test::writeBytes(RecentItemsFile() + "/keep", "kept");
    items.Add(file("a.txt"));
    EXPECT_FALSE(writeRecentItems(items));
    EXPECT_EQ(ui.messages(), QStringList{"I couldn't save the Recent Items menu."});
    EXPECT_EQ(test::readBytes(RecentItemsFile() + "/keep"), "kept");
}

} // namespace
} // namespace merxly
