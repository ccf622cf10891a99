#pragma once

#include "platform/user_interaction.h"

namespace merxly::ui::widgets {

using platform::UserInteraction;

// Hands every call on to another interaction on the GUI thread, so that long
// work running on a worker thread can still tell and ask the user. A call
// made on the GUI thread goes straight through; a call from another thread
// waits until the GUI thread has answered it, so the GUI thread must keep its
// event loop running meanwhile (the progress window's loop does).
class GuiThreadInteraction final : public UserInteraction {
public:
    explicit GuiThreadInteraction(UserInteraction& target) : target_(target) {}

    void showMessage(const QString& text) override;
    void tell(MessageKind kind, const QString& text) override;
    Answer ask(const QString& text, bool withNo = true) override;
    Answer askToSave(const QString& text) override;
    Answer askToDiscard(const QString& text) override;
    Answer askChoice(const QString& text, const QString& yes, const QString& no) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder = {}) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedName,
                                          const QStringList& filters) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;

private:
    UserInteraction& target_;
};

} // namespace merxly::ui::widgets
