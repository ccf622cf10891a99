/*
 * Tests the helper that runs a long job on a worker thread while a modal progress window is shown
 * on the GUI thread. The job reports through a Progress object, and these reports are queued to
 * the window, whose state readWindow() fetches back into the worker. Cancelling travels the other
 * way, from the window's button to a flag the job polls. Results, exceptions and user questions
 * must cross between the threads, and afterwards neither the window nor the forwarding may remain.
 */
#include "ui/dialogs/long_work.h"

#include "support/popup_test_helper.h"
#include "support/temp_home.h"
#include "ui/dialogs/progress_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

namespace merxly::ui::dialogs {
namespace {

using LongWorkTest = test::TempHomeTest;

bool onGuiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// What the progress window shows, read on the GUI thread from the worker.
// Queued reports sent before are shown by then: the GUI thread handles its
// queue in order.
struct Shown {
    // The defaults are values the tests never expect, so a window that was not found shows up as
    // failed comparisons.
    bool isProgressWindow = false;
    bool modal = false;
    QString step, detail;
    int value = -1, maximum = -1;
    QSize canvas;
};

// Call this from the worker only: a blocking queued call made on the GUI thread would wait for
// itself forever. The wait is also what allows the lambda to capture the local by reference.
Shown readWindow() {
    Shown shown;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            auto* window = qobject_cast<ProgressWin*>(QApplication::activeModalWidget());
            if (window == nullptr)
                return;
            shown.isProgressWindow = true;
            shown.modal = window->isModal();
            shown.step = window->findChild<QLabel*>("UpdateText")->text();
            shown.detail = window->findChild<QLabel*>("subUpdateText")->text();
            shown.value = window->findChild<QProgressBar*>("ProgressBar1")->value();
            shown.maximum = window->findChild<QProgressBar*>("ProgressBar1")->maximum();
            shown.canvas = window->findChild<QWidget*>("PCanvas")->size();
        },
        Qt::BlockingQueuedConnection);
    return shown;
}

TEST_F(LongWorkTest, RunsTheWorkOffTheGuiThreadAndReturnsItsResult) {
    bool workOnGuiThread = true;
    const int result = runWithProgress(nullptr, [&](platform::Progress&) {
        workOnGuiThread = onGuiThread();
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(workOnGuiThread);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LongWorkTest, TheModalWindowShowsWhatTheWorkReports) {
    const Shown shown = runWithProgress(nullptr, [](platform::Progress& progress) {
        progress.setStep("Creating html files");
        progress.setDetail("Creating main index html file");
        // Five hundred reports in quick succession; the last must still win, so the bar has to
        // stand at 500 of 700.
        for (int i = 1; i <= 500; ++i)
            progress.setCount(i, 700);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        progress.setPicture(picture);
        // Read while the work is still running, because the window is gone once it returns.
        return readWindow();
    });
    EXPECT_TRUE(shown.isProgressWindow);
    EXPECT_TRUE(shown.modal);
    EXPECT_EQ(shown.step, "Creating html files");
    EXPECT_EQ(shown.detail, "Creating main index html file");
    EXPECT_EQ(shown.value, 500);
    EXPECT_EQ(shown.maximum, 700);
    EXPECT_EQ(shown.canvas, QSize(40, 30));
}

TEST_F(LongWorkTest, TheWorkSeesCancel) {
    // Set up before the run, since runWithProgress does not return until the work ends.
    test::whenModalShown(
        [](QWidget& window) { window.findChild<QPushButton*>("CancelButton")->click(); });
    const bool sawCancel = runWithProgress(nullptr, [](platform::Progress& progress) {
        QElapsedTimer clock;
        clock.start();
        // The time limit turns a lost cancel into a failed check after ten seconds instead of an
        // endless run.
        while (!progress.cancelRequested() && clock.elapsed() < 10000)
            QThread::msleep(2);
        return progress.cancelRequested();
    });
    EXPECT_TRUE(sawCancel);
}

TEST_F(LongWorkTest, MessagesAndQuestionsFromTheWorkReachTheInteraction) {
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    const auto answer = runWithProgress(nullptr, [](platform::Progress&) {
        platform::showMessage("Could not write index.html");
        return platform::interaction().ask("Replace the old pages?");
    });
    EXPECT_EQ(answer, platform::UserInteraction::Answer::Yes);
    EXPECT_EQ(ui.messages(), QStringList{"Could not write index.html"});
    EXPECT_EQ(ui.questions(), QStringList{"Replace the old pages?"});
    // The run's own forwarding is gone afterwards.
    EXPECT_EQ(&platform::interaction(), &ui);
}

TEST_F(LongWorkTest, WhatTheWorkThrowsReachesTheCaller) {
    bool ran = false;
    EXPECT_THROW(runWithProgress(nullptr,
                                 [&](platform::Progress&) {
                                     // Shows that the exception came from the work itself and not
                                     // from an earlier failure to start it.
                                     ran = true;
                                     throw std::runtime_error("disk full");
                                 }),
                 std::runtime_error);
    EXPECT_TRUE(ran);
    // Window and forwarding have to be cleared away on the throwing path as well.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(&platform::interaction(), &ui);
}

} // namespace
} // namespace merxly::ui::dialogs
