/*
 * Carries messages, questions and file dialogs from a worker thread to the application's thread
 * and brings the answers back. Each method wraps the call on target_ in a lambda for
 * onGuiThread(), which runs it at once or queues it and blocks until it has run. As the caller
 * waits, the lambdas can capture their arguments by reference.
 */
#include "ui/widgets/gui_thread_interaction.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <type_traits>

namespace merxly::ui::widgets {

using platform::UserInteraction;
namespace {

// Runs call on the application's thread and hands back its result. Without
// an application object there is no other thread to reach, so it runs here.
template <typename Call> auto onGuiThread(Call call) -> decltype(call()) {
    QCoreApplication* application = QCoreApplication::instance();
    // The direct call is a must on the application's own thread: a blocking queued call to the
    // same thread would wait for itself for ever.
    if (application == nullptr || QThread::currentThread() == application->thread())
        return call();
    using Result = decltype(call());
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(application, call, Qt::BlockingQueuedConnection);
    } else {
        // The outer optional only carries the result across, so Result needs no default
        // constructor. For the file dialogs Result is an optional itself, and an empty one arrives
        // as an ordinary answer.
        std::optional<Result> result;
        QMetaObject::invokeMethod(
            application, [&] { result.emplace(call()); }, Qt::BlockingQueuedConnection);
        // Can be read here because the blocking call returns only after the lambda has filled it.
        return std::move(*result);
    }
}

} // namespace

void GuiThreadInteraction::showMessage(const QString& text) {
    onGuiThread([&] { target_.showMessage(text); });
}

void GuiThreadInteraction::tell(MessageKind kind, const QString& text) {
    onGuiThread([&] { target_.tell(kind, text); });
}

UserInteraction::Answer GuiThreadInteraction::ask(const QString& text, bool withNo) {
    return onGuiThread([&] { return target_.ask(text, withNo); });
}

UserInteraction::Answer GuiThreadInteraction::askToSave(const QString& text) {
    return onGuiThread([&] { return target_.askToSave(text); });
}

UserInteraction::Answer GuiThreadInteraction::askToDiscard(const QString& text) {
    return onGuiThread([&] { return target_.askToDiscard(text); });
}

UserInteraction::Answer GuiThreadInteraction::askChoice(const QString& text, const QString& yes,
                                                        const QString& no) {
    return onGuiThread([&] { return target_.askChoice(text, yes, no); });
}

std::optional<QString> GuiThreadInteraction::chooseOpenFile(const QString& title,
                                                            const QStringList& filters,
                                                            const QString& startFolder) {
    return onGuiThread([&] { return target_.chooseOpenFile(title, filters, startFolder); });
}

std::optional<QString> GuiThreadInteraction::chooseSaveFile(const QString& title,
                                                            const QString& suggestedName,
                                                            const QStringList& filters) {
    return onGuiThread([&] { return target_.chooseSaveFile(title, suggestedName, filters); });
}

std::optional<QString> GuiThreadInteraction::chooseFolder(const QString& title,
                                                          const QString& startFolder) {
    return onGuiThread([&] { return target_.chooseFolder(title, startFolder); });
}

} // namespace merxly::ui::widgets
