#include "ui/dialogs/long_work.h"

#include "ui/dialogs/progress_window.h"
#include "ui/widgets/gui_thread_interaction.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace merxly::ui::dialogs {
namespace {

// The Progress handed to the work: it keeps the latest report and lets the
// GUI thread show it. Reports that arrive faster than the GUI thread shows
// them are merged, so a tight loop never floods the event queue.
class ProgressRelay final : public platform::Progress {
public:
    explicit ProgressRelay(ProgressWin& window) : window_(window) {}

    void setStep(const QString& text) override {
        post([&](Pending& p) { p.step = text; });
    }
    void setDetail(const QString& text) override {
        post([&](Pending& p) { p.detail = text; });
    }
    void setCount(int value, int maximum) override {
        post([&](Pending& p) { p.count = std::pair(value, maximum); });
    }
    void setPicture(const QImage& picture) override {
        post([&](Pending& p) { p.picture = picture; });
    }
    bool cancelRequested() const override { return window_.cancelRequested(); }

private:
    struct Pending {
        std::optional<QString> step;
        std::optional<QString> detail;
        std::optional<std::pair<int, int>> count;
        std::optional<QImage> picture;
    };

    template <typename Change> void post(Change change) {
        const QMutexLocker lock(&mutex_);
        change(pending_);
        if (posted_)
            return;
        posted_ = true;
        QMetaObject::invokeMethod(
            &window_, [this] { deliver(); }, Qt::QueuedConnection);
    }

    void deliver() {
        Pending report;
        {
            const QMutexLocker lock(&mutex_);
            report = std::exchange(pending_, {});
            posted_ = false;
        }
        if (report.step)
            window_.setStep(*report.step);
        if (report.detail)
            window_.setDetail(*report.detail);
        if (report.count)
            window_.setCount(report.count->first, report.count->second);
        if (report.picture)
            window_.setPicture(*report.picture);
    }

    ProgressWin& window_;
    QMutex mutex_;
    Pending pending_;
    bool posted_ = false;
};

} // namespace

namespace detail {

void runOnWorkerThread(QWidget* parent, const std::function<void(platform::Progress&)>& work) {
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());

    ui::widgets::GuiThreadInteraction guiThreadInteraction(platform::interaction());
    const platform::ScopedInteraction installed(guiThreadInteraction);

    ProgressWin window(parent);
    window.setWindowModality(Qt::ApplicationModal);
    // Declared after the window so that it goes first: the window's death
    // then drops any report still queued for it.
    ProgressRelay relay(window);

    std::exception_ptr failure;
    QThreadPool worker;
    worker.setMaxThreadCount(1);
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);

    window.show();
    watcher.setFuture(QtConcurrent::run(&worker, [&] {
        try {
            work(relay);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // The watcher reports the end through the event queue, so it cannot slip
    // past before the loop runs.
    loop.exec(QEventLoop::DialogExec);
    watcher.waitForFinished();
    window.finish();

    if (failure)
        std::rethrow_exception(failure);
}

} // namespace detail
} // namespace merxly::ui::dialogs
