#pragma once

namespace merxly::ui::widgets {

// Whether a window that edits may close without saving: at once when
// nothing was changed; else only when the user answers "Discard your
// changes?" with Discard (Keep editing, Escape or closing the question
// keeps the window as it is).
bool mayDiscardEdits(bool changed);

} // namespace merxly::ui::widgets
