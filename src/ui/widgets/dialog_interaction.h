#pragma once

#include "platform/user_interaction.h"

class QWidget;

namespace merxly::platform {

// UserInteraction through Qt's message boxes and file dialogs.
class DialogInteraction final : public UserInteraction {
public:
    // Dialogs are centred over the active window, else over no window.
    void showMessage(const QString& text) override;
    Answer ask(const QString& text, bool withNo = true) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder = {}) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedName,
                                          const QStringList& filters) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
};

} // namespace merxly::platform
