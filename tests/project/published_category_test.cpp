#include "project/published_category.h"
#include "site/rules/money_rules.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <gtest/gtest.h>

namespace merxly::project {
namespace {

// Which sets of the runs that wrote a category in place its pages may
// still offer, by the files' times: runs begun at 100, 200 and 300.
TEST(SetsStillOffered, ASetGoesOnceNoFileIsLeftFromItsRun) {
    const QList<qint64> since = {100, 200, 300};
    const struct {
        const char* what;
        QList<qint64> files;
        QList<bool> offered;
    } cases[] = {
        {"a file of each run", {150, 250, 350}, {true, true, true}},
        {"the first run's pages all written again", {250, 350, 360}, {false, true, true}},
        {"the second run's pages all written again", {150, 350}, {true, false, true}},
        {"every page written by the last", {310, 320}, {false, false, true}},
        // A coarse clock gives a page written just after a run began the
        // time the run's record has, or the next run's: both are counted.
        {"a page at the next run's time", {200, 350}, {true, true, true}},
        {"a page at its run's time", {100}, {true, false, true}},
        {"files older than every run", {50}, {false, false, true}},
        {"no file", {}, {false, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setsStillOffered(since, c.files), c.offered) << c.what;
    EXPECT_EQ(setsStillOffered({100}, {}), QList<bool>{true});
}

class WritingRecordTest : public test::TempHomeTest {};

// The record of a category written in place holds the sets of the runs
// stopped in its middle beside its own, and reads back as written; one
// of an older release, which holds its own set alone, reads as that.
TEST_F(WritingRecordTest, HoldsEachStoppedRunsSetAndReadsAnOlderOne) {
    const site::rules::MoneyRules money{};
    const QList<site::rules::PricedItem> now = {{"1", "Hat", "3.00", "0", "0"}};
    const QList<site::rules::PricedItem> first = {{"1", "Hat", "2.75", "0", "0"}};
    const QList<site::rules::PricedItem> second = {{"1", "Hat", "2.90", "0", "0"}};
    const QString file = path(QStringLiteral("writing"));
    test::writeBytes(file, cartLinesWritingRecord(
                               now, money, {{{first, money}, 1000}, {{second, money}, 2000}}));
    const std::optional<WritingRecord> read = readWritingRecord(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->now.lines, now);
    ASSERT_EQ(read->stopped.size(), 2);
    EXPECT_EQ(read->stopped.at(0).record.lines, first);
    EXPECT_EQ(read->stopped.at(0).since, 1000);
    EXPECT_EQ(read->stopped.at(1).record.lines, second);
    EXPECT_EQ(read->stopped.at(1).since, 2000);
    // What an older release reads of it: the newest set.
    EXPECT_EQ(readCategoryRecord(file)->lines, now);

    test::writeBytes(file, cartLinesRecord(first, money));
    const std::optional<WritingRecord> older = readWritingRecord(file);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->now.lines, first);
    EXPECT_TRUE(older->stopped.isEmpty());
}

} // namespace
} // namespace merxly::project
