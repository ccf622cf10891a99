/*
 * Builds a fixed-size dialog around one date, which is its whole state: the grid, the captions and
 * the result are derived from it. The arrow buttons change the date and have the grid rebuilt,
 * while a click on a day writes that day into the date and accepts the dialog. The grid cells hold
 * the day numbers as text, and the click handler reads them back from there, so both must agree on
 * what a cell contains.
 */
#include "ui/widgets/month_calendar.h"

#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace merxly::ui::widgets {
namespace {

constexpr int kRowHeight = 20;
constexpr int kRows = 7; // the weekday names and at most six weeks

} // namespace

// An invalid start is replaced by the current time, because Load_month needs a real year and month
// to find the first weekday and the number of days.
CalendarPopWin::CalendarPopWin(const QDateTime& start, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      startDate_(start.isValid() ? start : QDateTime::currentDateTime()) {
    setObjectName(QStringLiteral("CalendarPopWin"));
    setWindowTitle(QStringLiteral("Untitled"));
    setModal(true);
    // Six week rows need more room than the five a 123-pixel list holds.
    const int listHeight = kRows * kRowHeight + 3;
    // The list is 7 * 20 + 3 = 143 high, so the window is 255 high and the close button's top,
    // height() - 25 = 230, lies 8 pixels below the list.
    setFixedSize(230, 79 + listHeight + 8 + 21 + 4);

    QFont big = layoutFont(QStringLiteral("System"), 22);
    big.setBold(true);
    monthText_ = placeAt(new QLabel(this), QStringLiteral("MonthText"), QRect(20, 14, 174, 28));
    monthText_->setFont(big);
    monthText_->setAlignment(Qt::AlignCenter);
    monthText_->setTextFormat(Qt::PlainText);

    auto* previous = placeAt(new QPushButton(QStringLiteral("<<"), this),
                             QStringLiteral("PreviousButton"), QRect(11, 49, 29, 22));
    auto* next = placeAt(new QPushButton(QStringLiteral(">>"), this), QStringLiteral("NextButton"),
                         QRect(190, 49, 29, 22));
    const QFont small = layoutFont(QStringLiteral("System"), 11);
    yearText_ = placeAt(new QLabel(this), QStringLiteral("YearText"), QRect(52, 53, 126, 14));
    yearText_->setFont(small);
    yearText_->setAlignment(Qt::AlignCenter);
    yearText_->setTextFormat(Qt::PlainText);

    days_ = placeAt(new QTableWidget(0, 7, this), QStringLiteral("ListBox1"),
                    QRect(7, 79, 215, listHeight));
    days_->setFont(small);
    days_->horizontalHeader()->hide();
    days_->verticalHeader()->hide();
    // The minimum goes down first, so that a style's larger minimum does not make the rows higher
    // than the list was measured for.
    days_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    days_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Seven equal columns across the list.
    days_->horizontalHeader()->setMinimumSectionSize(10);
    days_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a frame 1 pixel wide this is 213 / 7 = 30, rounded down so that the seven columns never
    // exceed the list.
    days_->horizontalHeader()->setDefaultSectionSize((215 - 2 * days_->frameWidth()) / 7);
    days_->setTextElideMode(Qt::ElideNone);
    days_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    days_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Editing and selection are off, but cellClicked is still emitted, and that is all the
    // calendar needs.
    days_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    days_->setSelectionMode(QAbstractItemView::NoSelection);
    days_->setFocusPolicy(Qt::NoFocus);
    days_->setShowGrid(true);

    auto* close = placeAt(new QPushButton(QStringLiteral("close"), this),
                          QStringLiteral("PushButton3"), QRect(171, height() - 25, 48, 21));
    // Buttons in a dialog start out auto-default, so Return could press one that does not have the
    // keyboard focus.
    close->setAutoDefault(false);
    previous->setAutoDefault(false);
    next->setAutoDefault(false);

    connect(previous, &QPushButton::clicked, this, &CalendarPopWin::PreviousButton_Action);
    connect(next, &QPushButton::clicked, this, &CalendarPopWin::NextButton_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(days_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ListBox1_CellClick(row, column); });
    // Last, since it fills the labels and the list made above.
    Load_month();
}

QString CalendarPopWin::GetMonth(int month) {
    static const char* const names[] = {"January",  "Febuary", "March",    "April",
                                        "May",      "June",    "July",     "August",
                                        "Sepember", "October", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

void CalendarPopWin::PreviousButton_Action() {
    // addMonths shortens a day the new month lacks: 31 March becomes 28 or 29 February, and going
    // on again gives 28 or 29 March.
    startDate_ = startDate_.addMonths(-1);
    Load_month();
}

void CalendarPopWin::NextButton_Action() {
    startDate_ = startDate_.addMonths(1);
    Load_month();
}

bool CalendarPopWin::ListBox1_CellClick(int row, int column) {
    const QTableWidgetItem* cell = days_->item(row, column);
    // Blank cells have no item and the weekday names convert to 0, so neither counts as a day.
    const int day = cell ? cell->text().toInt() : 0;
    if (day < 1)
        return false;
    const QDate shown = startDate_.date();
    // The day comes from the month on show, so the date is valid; setDate leaves the time of day
    // alone.
    startDate_.setDate(QDate(shown.year(), shown.month(), day));
    accept();
    return true;
}

void CalendarPopWin::Load_month() {
    const QDate date = startDate_.date();
    monthText_->setText(GetMonth(date.month()));
    yearText_->setText(QString::number(date.year()));
    const QDate first(date.year(), date.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes column 0 and a month beginning on
    // Wednesday leaves three cells blank.
    const int leading = first.dayOfWeek() % 7; // Sunday first
    const int days = first.daysInMonth();

    // Dropping the rows also deletes their items, which the table owns. Each row must be inserted
    // before its items are set, as setItem needs an existing cell.
    days_->setRowCount(0);
    days_->insertRow(0);
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c) {
        auto* item = new QTableWidgetItem(QString::fromLatin1(weekdays[c]));
        QFont bold = days_->font();
        bold.setBold(true);
        item->setFont(bold);
        days_->setItem(0, c, item);
    }
    int day = 1;
    for (int row = 1; day <= days; ++row) {
        days_->insertRow(row);
        // Only the first week starts at an offset. A month of 31 days beginning on Saturday puts
        // day 1 alone in row 1, days 2 to 29 in rows 2 to 5, and 30 and 31 in row 6, the most
        // kRows allows for.
        for (int c = (row == 1 ? leading : 0); c < 7 && day <= days; ++c, ++day) {
            auto* item = new QTableWidgetItem(QString::number(day));
            if (day == date.day()) {
                QFont underlined = days_->font();
                underlined.setUnderline(true);
                item->setFont(underlined);
            }
            days_->setItem(row, c, item);
        }
    }
}

} // namespace merxly::ui::widgets
