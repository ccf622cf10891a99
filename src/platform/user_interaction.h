#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::platform {

// Everything the headless code asks of the person at the screen. The
// application installs a dialog-backed implementation; tests and the test
// driver install a scripted one.
class UserInteraction {
public:
    enum class Answer { Yes, No, Cancel };
    // What a message reports; the box shows the icon of its kind.
    enum class MessageKind { Information, Warning };

    virtual ~UserInteraction() = default;

    // A message that reports a problem (a warning).
    virtual void showMessage(const QString& text) = 0;
    // A message of the given kind. Interactions that show no icons treat
    // every kind alike.
    virtual void tell(MessageKind kind, const QString& text) { showMessage(text); }
    // A question with Yes, No and Cancel buttons (or only Yes and Cancel when
    // withNo is false). Closing the box counts as Cancel.
    virtual Answer ask(const QString& text, bool withNo = true) = 0;
    // Whether to save work before it is lost: Yes saves, No discards, Cancel
    // keeps everything as it is. The buttons read Save, Discard and Cancel
    // where the interaction can name them.
    virtual Answer askToSave(const QString& text) { return ask(text, true); }
    // Whether to throw away edits made in a window: Yes discards them, Cancel
    // goes on editing. The buttons read Discard and Keep editing where the
    // interaction can name them.
    virtual Answer askToDiscard(const QString& text) { return ask(text, false); }
    // A question whose answers carry captions of their own: Yes is `yes`, No
    // is `no` (no such button when empty), and Cancel. Interactions that
    // cannot name buttons ask with Yes, No and Cancel.
    virtual Answer askChoice(const QString& text, const QString& yes, const QString& no) {
        return ask(text, !no.isEmpty());
    }
    // A question with one button for each of `answers` and Cancel: the
    // index of the answer chosen, nothing for Cancel or a closed box.
    // Interactions that cannot name buttons offer the first two as Yes and
    // No.
    virtual std::optional<int> askAmong(const QString& text, const QStringList& answers) {
        switch (askChoice(text, answers.value(0), answers.value(1))) {
        case Answer::Yes:
            return 0;
        case Answer::No:
            return 1;
        default:
            return std::nullopt;
        }
    }
    // The file choices return nothing when the user cancels. Filters use Qt's
    // "Text files (*.txt)" form; an empty list accepts every file.
    // startFolder empty: wherever the dialog last was. A suggestedName with
    // a folder (an absolute path) also names the folder the dialog starts in.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                                  const QString& startFolder = {}) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& title,
                                                  const QString& suggestedName,
                                                  const QStringList& filters) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title,
                                                const QString& startFolder) = 0;
};

// The interaction in force. Until one is installed, a silent one that
// cancels every question is used, so headless code never blocks.
UserInteraction& interaction();

// The one function through which generators and commands report to the
// user; most reports are of problems, so a warning unless told otherwise.
void showMessage(const QString& text,
                 UserInteraction::MessageKind kind = UserInteraction::MessageKind::Warning);

// Installs an interaction for the lifetime of the guard and restores the
// previous one afterwards.
class ScopedInteraction {
public:
    explicit ScopedInteraction(UserInteraction& installed);
    ~ScopedInteraction();
    ScopedInteraction(const ScopedInteraction&) = delete;
    ScopedInteraction& operator=(const ScopedInteraction&) = delete;

private:
    UserInteraction* previous_;
};

} // namespace merxly::platform
