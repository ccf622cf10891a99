/*
 * Checks that a wrapper around a UserInteraction carries calls to the GUI thread and brings their
 * answers back. One table of calls feeds both tests: an entry makes its call through the wrapper
 * and turns the answer into text, while the recorder behind the wrapper notes the call and its
 * thread. The first test runs the table on a worker while the GUI thread spins an event loop; the
 * second runs it on the GUI thread with no loop.
 */
#include "ui/widgets/gui_thread_interaction.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace merxly::ui::widgets {
namespace {

// Answers every call with a fixed value and notes the thread it ran on.
class ThreadRecorder final : public UserInteraction {
public:
    // Both lists grow together in note(), without a lock, so they count on the calls arriving on
    // one thread.
    QList<QThread*> threads;
    QStringList calls;

    void showMessage(const QString& text) override { note(QStringLiteral("message ") + text); }
    void tell(MessageKind kind, const QString& text) override {
        note((kind == MessageKind::Information ? QStringLiteral("information ")
                                               : QStringLiteral("warning ")) +
             text);
    }
    Answer askToSave(const QString& text) override {
        note(QStringLiteral("save? ") + text);
        return Answer::Yes;
    }
    Answer ask(const QString& text, bool withNo) override {
        note(QStringLiteral("ask ") + text + (withNo ? QStringLiteral(" +no") : QString()));
        return Answer::No;
    }
    Answer askChoice(const QString& text, const QString& yes, const QString& no) override {
        note(QStringLiteral("choose ") + text + QLatin1Char(' ') + yes + QLatin1Char('/') + no);
        return Answer::No;
    }
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList&,
                                          const QString& startFolder) override {
        note(QStringLiteral("open ") + title + startFolder);
        return QStringLiteral("/in/file");
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString& name,
                                          const QStringList&) override {
        note(QStringLiteral("save ") + title + QLatin1Char(' ') + name);
        // Empty, unlike the answers of the other two choosers, so that a missing choice has to
        // survive the way back too.
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override {
        note(QStringLiteral("folder ") + title + QLatin1Char(' ') + start);
        return QStringLiteral("/out");
    }

private:
    void note(const QString& call) {
        threads.append(QThread::currentThread());
        calls.append(call);
    }
};

// Every call with its expected record and answer, made through the wrapper.
struct Call {
    QString record;
    std::function<QString(UserInteraction&)> make;
};

const QList<Call>& calls() {
    static const QList<Call> list = {
        {"message Hello",
         [](UserInteraction& ui) {
             ui.showMessage("Hello");
             return QString();
         }},
        {"information Done",
         [](UserInteraction& ui) {
             ui.tell(UserInteraction::MessageKind::Information, "Done");
             return QString();
         }},
        {"warning Careful",
         [](UserInteraction& ui) {
             ui.tell(UserInteraction::MessageKind::Warning, "Careful");
             return QString();
         }},
        {"save? Keep it?",
         [](UserInteraction& ui) {
             return ui.askToSave("Keep it?") == UserInteraction::Answer::Yes ? "Yes" : "other";
         }},
        {"ask Go on? +no",
         [](UserInteraction& ui) {
             // Called without withNo, yet the record ends in " +no": the default argument comes
             // from UserInteraction, the static type of the reference, and is true.
             return ui.ask("Go on?") == UserInteraction::Answer::No ? "No" : "other";
         }},
        {"choose Which? Add/Alone",
         [](UserInteraction& ui) {
             return ui.askChoice("Which?", "Add", "Alone") == UserInteraction::Answer::No ? "No"
                                                                                          : "other";
         }},
        {"open Pick /start",
         [](UserInteraction& ui) { return ui.chooseOpenFile("Pick ", {}, "/start").value(); }},
        {"save Keep a.txt",
         [](UserInteraction& ui) {
             return ui.chooseSaveFile("Keep", "a.txt", {}).has_value() ? "chosen" : "none";
         }},
        {"folder Where /home",
         [](UserInteraction& ui) { return ui.chooseFolder("Where", "/home").value(); }},
    };
    return list;
}

// Stands in the order of calls(), with an empty text for the three calls that return nothing; a
// new entry there needs one here.
const QStringList expectedAnswers = {"", "", "", "Yes", "No", "No", "/in/file", "none", "/out"};

TEST(GuiThreadInteractionTest, CallsFromAWorkerRunOnTheGuiThreadAndReturnTheirAnswers) {
    ThreadRecorder recorder;
    GuiThreadInteraction wrapper(recorder);
    QStringList answers;
    QThread* worker = QThread::create([&] {
        for (const Call& call : calls())
            answers.append(call.make(wrapper));
    });
    // The GUI thread has to process events while the worker runs. Going straight to wait() would
    // block it, and a worker waiting for its answer would then wait for good.
    QEventLoop loop;
    // Connected before the start so that the signal can't be missed. It is emitted on the worker,
    // so quit is queued and still takes effect if the worker ends before exec() begins.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // finished is emitted shortly before the thread ends, and a QThread must not be deleted while
    // it is running.
    worker->wait();
    delete worker;

    QStringList expectedCalls;
    for (const Call& call : calls())
        expectedCalls.append(call.record);
    EXPECT_EQ(recorder.calls, expectedCalls);
    EXPECT_EQ(answers, expectedAnswers);
    for (QThread* thread : recorder.threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST(GuiThreadInteractionTest, CallsOnTheGuiThreadGoStraightThroughWithoutAnEventLoop) {
    ThreadRecorder recorder;
    GuiThreadInteraction wrapper(recorder);
    QStringList answers;
    // Returning at all is part of the check: a call queued to this same thread and then waited for
    // would hang.
    for (const Call& call : calls())
        answers.append(call.make(wrapper));
    EXPECT_EQ(answers, expectedAnswers);
    EXPECT_EQ(recorder.calls.size(), calls().size());
}

} // namespace
} // namespace merxly::ui::widgets
