#pragma once

#include "platform/user_interaction.h"

class QWidget;

namespace merxly::ui::widgets {

using platform::UserInteraction;

// UserInteraction through Qt's message boxes and file dialogs.
class DialogInteraction final : public UserInteraction {
public:
    // Dialogs are centred over the active window, else over no window; a
    // message box is centred over it once it has fitted its size to its
    // text, and only then kept inside the screen.
    // Message boxes carry the icon of their kind (questions the question
    // mark) and are at least as wide as their title.
    void showMessage(const QString& text) override;
    void tell(MessageKind kind, const QString& text) override;
    Answer ask(const QString& text, bool withNo = true) override;
    Answer askToSave(const QString& text) override;
    Answer askToDiscard(const QString& text) override;
    Answer askChoice(const QString& text, const QString& yes, const QString& no) override;
    std::optional<int> askAmong(const QString& text, const QStringList& answers) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder = {}) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedName,
                                          const QStringList& filters) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
};

} // namespace merxly::ui::widgets
