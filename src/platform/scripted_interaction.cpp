/*
 * Plays the user from scripted queues and keeps a record of what was asked. Yes/No/Cancel answers,
 * answers by index and file or folder choices wait in three separate queues, each used first in,
 * first out, so filling one does not feed another. A call records its text before it looks at its
 * queue, so a question that finds the queue empty still shows up in the record.
 */
#include "platform/scripted_interaction.h"

#include <QFileInfo>
#include <cstdio>

namespace merxly::platform {
namespace {

void echo(bool enabled, const char* kind, const QString& text) {
    if (enabled)
        std::fprintf(stderr, "%s: %s\n", kind, qUtf8Printable(text));
}

} // namespace

// Empties the queues and the records together; echoToStandardError keeps its setting.
void ScriptedInteraction::clear() {
    answers_.clear();
    choices_.clear();
    among_.clear();
    messages_.clear();
    messageKinds_.clear();
    questions_.clear();
    choiceCaptions_.clear();
    dialogs_.clear();
    lastStartFolder_.clear();
    lastSuggestedName_.clear();
}

void ScriptedInteraction::showMessage(const QString& text) {
    tell(MessageKind::Warning, text);
}

// Text and kind are appended as a pair, so an index into one list fits the other. showMessage
// comes through here for that reason.
void ScriptedInteraction::tell(MessageKind kind, const QString& text) {
    messages_.append(text);
    messageKinds_.append(kind);
    echo(echoToStandardError, "message", text);
}

UserInteraction::Answer ScriptedInteraction::ask(const QString& text, bool) {
    questions_.append(text);
    echo(echoToStandardError, "question", text);
    if (answers_.empty())
        return Answer::Cancel;
    // The answer is copied before the pop, which destroys the queue's element.
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

UserInteraction::Answer ScriptedInteraction::askChoice(const QString& text, const QString& yes,
                                                       const QString& no) {
    // Captions "Save" and "Drop" are kept as "Save|Drop"; an empty second one leaves "Save|". The
    // question itself is recorded by ask, which also takes the answer from the queue.
    choiceCaptions_.append(yes + u'|' + no);
    return ask(text, !no.isEmpty());
}

std::optional<int> ScriptedInteraction::askAmong(const QString& text, const QStringList& answers) {
    choiceCaptions_.append(answers.join(u'|'));
    questions_.append(text);
    echo(echoToStandardError, "question", text);
    if (among_.empty())
        return std::nullopt;
    // The queued index is returned as it stands, without a check against the number of answers
    // offered.
    const std::optional<int> answer = among_.front();
    among_.pop_front();
    return answer;
}

std::optional<QString> ScriptedInteraction::nextChoice(const QString& title) {
    dialogs_.append(title);
    if (choices_.empty())
        return std::nullopt;
    // The text is taken out of the queued optional rather than the optional
    // moved whole, which GCC's optimiser takes for a read of an unset one.
    std::optional<QString> choice;
    if (choices_.front())
        choice.emplace(std::move(*choices_.front()));
    // A queued nullopt is used up like a path, so the next dialog gets the entry after it.
    choices_.pop_front();
    return choice;
}

std::optional<QString> ScriptedInteraction::chooseOpenFile(const QString& title, const QStringList&,
                                                           const QString& startFolder) {
    lastStartFolder_ = startFolder;
    return nextChoice(title);
}

std::optional<QString> ScriptedInteraction::chooseSaveFile(const QString& title,
                                                           const QString& suggestedName,
                                                           const QStringList&) {
    const QFileInfo suggested(suggestedName);
    // "/srv/shop/a.html" gives the folder "/srv/shop" and the name "a.html". A bare "a.html"
    // empties the folder, so that of an earlier dialog does not linger.
    lastStartFolder_ = suggested.isAbsolute() ? suggested.path() : QString();
    lastSuggestedName_ = suggested.fileName();
    return nextChoice(title);
}

std::optional<QString> ScriptedInteraction::chooseFolder(const QString& title,
                                                         const QString& startFolder) {
    lastStartFolder_ = startFolder;
    return nextChoice(title);
}

} // namespace merxly::platform
