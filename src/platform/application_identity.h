#pragma once

namespace merxly::platform {

// Sets the organisation and application names that locate the per-user
// folder and title the dialogs. Called before anything reads a path.
void setApplicationIdentity();

} // namespace merxly::platform
