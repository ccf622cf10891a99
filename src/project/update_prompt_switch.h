#pragma once

namespace merxly::project {

// Whether the update prompt is offered once after start-up: yes unless the
// first line of the file "AutoUpdate" in the per-user folder is exactly "0".
// A missing, empty or unreadable file means yes.
bool updatePromptWanted();

// Switches the prompt off for later runs: "AutoUpdate" becomes the single
// line "0", whatever it held. False when the file could not be written.
bool switchUpdatePromptOff();

// The single-shot delay after which the project window offers it.
inline constexpr int kUpdatePromptDelayMs = 12000;

} // namespace merxly::project
