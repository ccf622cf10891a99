#pragma once

#include "platform/progress.h"

#include <QDialog>
#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

namespace merxly::ui::dialogs {

class PictureCanvas;

// The window that shows where long work is: a heading, the current step and
// its detail, a progress bar, the picture in hand and a Cancel button. It is
// the Progress of the work it shows; runWithProgress (long_work.h) runs the
// work on a worker thread and feeds this window from there.
class ProgressWin final : public QDialog, public platform::Progress {
    Q_OBJECT
public:
    explicit ProgressWin(QWidget* parent = nullptr);
    ~ProgressWin() override;

    // Call these on the GUI thread.
    void setStep(const QString& text) override;
    void setDetail(const QString& text) override;
    void setCount(int value, int maximum) override;
    // Shows the picture scaled down to the canvas's box; a null image clears it.
    void setPicture(const QImage& picture) override;

    // Safe from any thread: true once Cancel was pressed.
    bool cancelRequested() const override;

    // The work has ended: closes the window, which until now refused to
    // close.
    void finish();

public Q_SLOTS:
    // Escape asks the work to stop like Cancel does; the window stays until
    // the work has ended.
    void reject() override;

protected:
    // Closing the window before finish() asks the work to stop instead.
    void closeEvent(QCloseEvent* event) override;

private:
    void cancelWork();

    QProgressBar* progressBar_;
    PictureCanvas* canvas_;
    QLabel* updateText_;
    QLabel* subUpdateText_;
    QPushButton* cancelButton_;
    std::atomic<bool> cancelled_{false};
    bool finished_ = false;
};

} // namespace merxly::ui::dialogs
