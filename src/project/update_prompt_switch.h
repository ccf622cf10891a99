#pragma once

namespace merxly::project {

// Whether the update prompt is offered once after start-up: yes unless the
// first line of the file "AutoUpdate" in the per-user folder is exactly "0".
// A missing, empty or unreadable file means yes.
bool updatePromptWanted();

// The single-shot delay after which the project window offers it.
inline constexpr int kUpdatePromptDelayMs = 12000;

} // namespace merxly::project
