#pragma once

#include <QString>

namespace merxly::platform {

// Sets the organisation and application names that locate the per-user
// folder and title the dialogs. Called before anything reads a path.
void setApplicationIdentity();

// The root address of the maker's web site (ends with "/"): the link of the
// pages' logo bar and the home of the maker's menu pages.
QString makerWebSite();

} // namespace merxly::platform
