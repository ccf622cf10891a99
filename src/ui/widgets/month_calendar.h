#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace merxly::ui::widgets {

// A small modal month calendar from which the user picks a day. It shows the
// month of its date as weeks beginning on Sunday, steps a month back or on,
// and ends when a day is clicked (that day of the month on show, with the
// date's time of day) or "close" is pressed (the date as navigated). The
// caller reads the date afterwards.
class CalendarPopWin final : public QDialog {
    Q_OBJECT
public:
    explicit CalendarPopWin(const QDateTime& start = QDateTime::currentDateTime(),
                            QWidget* parent = nullptr);

    const QDateTime& startDate() const { return startDate_; }
    // The month's name as the calendar shows it; empty for another number.
    static QString GetMonth(int month);

    void PreviousButton_Action();
    void NextButton_Action();
    // True when the cell held a day, which then ends the calendar.
    bool ListBox1_CellClick(int row, int column);

private:
    void Load_month();

    QDateTime startDate_;
    QLabel* monthText_ = nullptr;
    QLabel* yearText_ = nullptr;
    QTableWidget* days_ = nullptr;
};

} // namespace merxly::ui::widgets
