/*
 * Builds month calendars from fixed dates and reads them back through their child widgets, found
 * by object name. Table row 0 holds the weekday names and the weeks start at row 1, with columns
 * running from Sunday; small helpers turn that grid into text. Stepping, clicking a day and
 * closing are triggered in code, without showing the calendar or running a dialog loop, and
 * startDate() and result() then tell the outcome.
 */
#include "ui/widgets/month_calendar.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace merxly::ui::widgets {
namespace {

QTableWidget* days(const CalendarPopWin& calendar) {
    return calendar.findChild<QTableWidget*>(QStringLiteral("ListBox1"));
}

// A cell without an item and one with an empty text read the same, so the tests don't depend on
// which of them the calendar uses.
QString cell(const CalendarPopWin& calendar, int row, int column) {
    const QTableWidgetItem* item = days(calendar)->item(row, column);
    return item ? item->text() : QString();
}

// The cells of the week rows as one line, "." for an empty cell.
QString weeks(const CalendarPopWin& calendar) {
    QStringList cells;
    for (int row = 1; row < days(calendar)->rowCount(); ++row)
        for (int column = 0; column < 7; ++column) {
            const QString text = cell(calendar, row, column);
            cells << (text.isEmpty() ? QStringLiteral(".") : text);
        }
    return cells.join(u' ');
}

QString label(const CalendarPopWin& calendar, const char* name) {
    return calendar.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST(MonthCalendarTest, MonthsLayOutFromSundayWithTheirOwnLength) {
    // The number of week rows follows from the leading cells and the length: November 2025 needs 6
    // + 30 = 36 cells, one more than five weeks hold, so it gets six rows.
    const struct {
        int year, month;
        int leadingEmpty, weekRows, lastDay;
    } cases[] = {
        {2026, 2, 0, 4, 28},  // February 2026 begins on a Sunday and fills four weeks
        {2025, 11, 6, 6, 30}, // a 30-day month beginning on a Saturday
        {2026, 5, 5, 6, 31},  // a 31-day month beginning on a Friday
        {2026, 8, 6, 6, 31},  // a 31-day month beginning on a Saturday
        {2024, 2, 4, 5, 29},  // leap year
        {2023, 2, 3, 5, 28},  {2026, 12, 2, 5, 31},
    };
    for (const auto& c : cases) {
        const CalendarPopWin calendar(QDateTime(QDate(c.year, c.month, 10), QTime(8, 30)));
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        ASSERT_EQ(days(calendar)->rowCount(), 1 + c.weekRows);
        for (int column = 0; column < c.leadingEmpty; ++column)
            EXPECT_TRUE(cell(calendar, 1, column).isEmpty()) << column;
        EXPECT_EQ(cell(calendar, 1, c.leadingEmpty), QStringLiteral("1"));
        const QStringList filled = weeks(calendar).split(u' ');
        // For November 2025 that is 6 * 7 - 30 = 12, so days of the neighbouring months can't fill
        // the gaps.
        EXPECT_EQ(filled.count(QStringLiteral(".")),
                  c.weekRows * 7 - c.lastDay); // nothing but the days
        EXPECT_TRUE(weeks(calendar).contains(QString::number(c.lastDay)));
        EXPECT_FALSE(filled.contains(QString::number(c.lastDay + 1)));
        EXPECT_EQ(label(calendar, "YearText"), QString::number(c.year));
    }
}

TEST(MonthCalendarTest, TheFirstRowNamesTheWeekdaysFromSunday) {
    const CalendarPopWin calendar(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
    const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(cell(calendar, 0, column), QString::fromLatin1(names[column]));
        EXPECT_TRUE(days(calendar)->item(0, column)->font().bold());
    }
}

TEST(MonthCalendarTest, MonthNamesKeepTheirOwnSpelling) {
    const char* const names[] = {"",        "January",  "Febuary",  "March",  "April",
                                 "May",     "June",     "July",     "August", "Sepember",
                                 "October", "November", "December", ""};
    // The index is the month number, and the loop goes one beyond the year on both sides, to 0 and
    // 13.
    for (int month = 0; month <= 13; ++month)
        EXPECT_EQ(CalendarPopWin::GetMonth(month), QString::fromLatin1(names[month])) << month;
}

TEST(MonthCalendarTest, SteppingCrossesYearsAndKeepsTheMarkedDay) {
    CalendarPopWin calendar(QDateTime(QDate(2026, 1, 17), QTime(9, 15, 30)));
    calendar.PreviousButton_Action();
    EXPECT_EQ(label(calendar, "MonthText"), QStringLiteral("December"));
    EXPECT_EQ(label(calendar, "YearText"), QStringLiteral("2025"));
    // December 2025 begins on a Monday: day 17 is in the fourth week, Wednesday.
    EXPECT_EQ(cell(calendar, 3, 3), QStringLiteral("17"));
    // Underlining marks the day. One empty cell and the 16 days before it make 17 cells, two weeks
    // and three days, hence row 3, column 3.
    EXPECT_TRUE(days(calendar)->item(3, 3)->font().underline());
    EXPECT_FALSE(days(calendar)->item(3, 4)->font().underline());
    calendar.NextButton_Action();
    calendar.NextButton_Action();
    calendar.NextButton_Action();
    EXPECT_EQ(label(calendar, "MonthText"), QStringLiteral("March"));
    EXPECT_EQ(calendar.startDate(), QDateTime(QDate(2026, 3, 17), QTime(9, 15, 30)));
    CalendarPopWin december(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    december.NextButton_Action();
    EXPECT_EQ(label(december, "YearText"), QStringLiteral("2027"));
    EXPECT_EQ(label(december, "MonthText"), QStringLiteral("January"));
}

TEST(MonthCalendarTest, OnlyADayEndsTheCalendarWithThatDayAndTheOpeningTime) {
    CalendarPopWin calendar(QDateTime(QDate(2026, 6, 3), QTime(14, 5, 9)));
    calendar.NextButton_Action(); // July 2026 begins on a Wednesday
    // July 2026 has 3 empty cells and 31 days, so five week rows: (0, 2) is a weekday name, (1, 0)
    // an empty cell, and (6, 6) lies past the last row. For (2, 4) the day is 7 + 4 - 3 + 1 = 9.
    const struct {
        int row, column;
        bool ends;
    } clicks[] = {{0, 2, false}, {1, 0, false}, {6, 6, false}, {2, 4, true}};
    for (const auto& click : clicks) {
        // -1 is neither Accepted nor Rejected, so a result left by an earlier click can't pass for
        // this one's.
        calendar.setResult(-1);
        EXPECT_EQ(calendar.ListBox1_CellClick(click.row, click.column), click.ends)
            << click.row << "," << click.column;
        EXPECT_EQ(calendar.result() == QDialog::Accepted, click.ends);
    }
    EXPECT_EQ(calendar.startDate(), QDateTime(QDate(2026, 7, 9), QTime(14, 5, 9)));
}

TEST(MonthCalendarTest, CloseEndsWithTheMonthAsNavigated) {
    CalendarPopWin calendar(QDateTime(QDate(2026, 3, 31), QTime(10, 0)));
    calendar.NextButton_Action(); // April has no 31st
    calendar.findChild<QPushButton*>(QStringLiteral("PushButton3"))->click();
    EXPECT_EQ(calendar.result(), QDialog::Accepted);
    // The 31st is cut to April's last day instead of running over into May.
    EXPECT_EQ(calendar.startDate(), QDateTime(QDate(2026, 4, 30), QTime(10, 0)));
}

TEST(MonthCalendarTest, SixWeekRowsFitWithoutScrolling) {
    // August 2026 has 6 empty cells and 31 days, 37 in all, so it needs six week rows below the
    // weekday names.
    const CalendarPopWin calendar(QDateTime(QDate(2026, 8, 1), QTime(0, 0)));
    const QTableWidget* list = days(calendar);
    ASSERT_EQ(list->rowCount(), 7);
    int rows = 0;
    for (int row = 0; row < list->rowCount(); ++row)
        rows += list->rowHeight(row);
    // The widget's height includes the frame at top and bottom; what remains is the room for the
    // rows.
    EXPECT_LE(rows, list->height() - 2 * list->frameWidth());
    EXPECT_LE(list->geometry().bottom(), calendar.height());
}

} // namespace
} // namespace merxly::ui::widgets
