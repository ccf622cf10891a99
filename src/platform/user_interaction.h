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

    virtual ~UserInteraction() = default;

    virtual void showMessage(const QString& text) = 0;
    // A question with Yes, No and Cancel buttons (or only Yes and Cancel when
    // withNo is false). Closing the box counts as Cancel.
    virtual Answer ask(const QString& text, bool withNo = true) = 0;
    // The file choices return nothing when the user cancels. Filters use Qt's
    // "Text files (*.txt)" form; an empty list accepts every file.
    // startFolder empty: wherever the dialog last was.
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

// The one function through which generators and commands report to the user.
void showMessage(const QString& text);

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
