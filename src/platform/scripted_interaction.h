#pragma once

#include "platform/user_interaction.h"

#include <QList>
#include <deque>

namespace merxly::platform {

// A UserInteraction that answers from queues filled in advance and records
// every message and question. When a queue runs dry it cancels.
class ScriptedInteraction final : public UserInteraction {
public:
    // Messages and questions are also written to standard error when set.
    bool echoToStandardError = false;

    void queueAnswer(Answer answer) { answers_.push_back(answer); }
    // A file or folder choice; nullopt stands for the user cancelling.
    void queueChoice(std::optional<QString> path) { choices_.push_back(std::move(path)); }
    // The index askAmong answers with; nullopt stands for Cancel.
    void queueAmong(std::optional<int> index) { among_.push_back(index); }

    const QStringList& messages() const { return messages_; }
    // The kind of each message, in the order of messages().
    const QList<MessageKind>& messageKinds() const { return messageKinds_; }
    const QStringList& questions() const { return questions_; }
    // The captions of each askChoice, its two answers joined by "|".
    const QStringList& choiceCaptions() const { return choiceCaptions_; }
    // Titles of the file and folder dialogs shown, in order.
    const QStringList& dialogs() const { return dialogs_; }
    // The folder the last open-file, save-file or folder dialog started in
    // (empty: wherever the dialog last was).
    const QString& lastStartFolder() const { return lastStartFolder_; }
    // The name the last save-file dialog suggested, without its folder.
    const QString& lastSuggestedName() const { return lastSuggestedName_; }
    void clear();

    void showMessage(const QString& text) override;
    void tell(MessageKind kind, const QString& text) override;
    Answer ask(const QString& text, bool withNo = true) override;
    Answer askChoice(const QString& text, const QString& yes, const QString& no) override;
    // Recorded as a question, its answers joined by "|" in choiceCaptions().
    std::optional<int> askAmong(const QString& text, const QStringList& answers) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder = {}) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedName,
                                          const QStringList& filters) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;

private:
    std::optional<QString> nextChoice(const QString& title);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> choices_;
    std::deque<std::optional<int>> among_;
    QStringList messages_;
    QList<MessageKind> messageKinds_;
    QStringList questions_;
    QStringList choiceCaptions_;
    QStringList dialogs_;
    QString lastStartFolder_;
    QString lastSuggestedName_;
};

} // namespace merxly::platform
