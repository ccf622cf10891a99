#include "ui/widgets/discard_edits.h"

#include "platform/user_interaction.h"

namespace merxly::ui::widgets {

bool mayDiscardEdits(bool changed) {
    if (!changed)
        return true;
    return platform::interaction().askToDiscard(QStringLiteral("Discard your changes?")) ==
           platform::UserInteraction::Answer::Yes;
}

} // namespace merxly::ui::widgets
