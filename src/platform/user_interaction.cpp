/*
 * Keeps one process-wide pointer to the interaction in force, which starts at a silent one and is
 * swapped by ScopedInteraction. The pointer owns nothing, so an installed interaction has to
 * outlive its guard.
 */
#include "platform/user_interaction.h"

namespace merxly::platform {
namespace {

class SilentInteraction final : public UserInteraction {
public:
    void showMessage(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::Cancel; }
    std::optional<QString> chooseOpenFile(const QString&, const QStringList&,
                                          const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&,
                                          const QStringList&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override {
        return std::nullopt;
    }
};

SilentInteraction silent;
UserInteraction* current = &silent;

} // namespace

UserInteraction& interaction() {
    return *current;
}

void showMessage(const QString& text, UserInteraction::MessageKind kind) {
    // Goes through tell so that the kind reaches interactions that use it.
    current->tell(kind, text);
}

ScopedInteraction::ScopedInteraction(UserInteraction& installed) : previous_(current) {
    current = &installed;
}

ScopedInteraction::~ScopedInteraction() {
    // Guards must end in the reverse order of their making, or an outer interaction is replaced
    // too early.
    current = previous_;
}

} // namespace merxly::platform
