#pragma once

#include <QString>

namespace merxly::platform {

// Where the files that stood "beside the application" live on this system.
namespace AppPaths {

// The per-user folder for files the program writes or the user edits
// ("main_prefs", "defaultfolders.txt", "AutoUpdate", the Open Recent file,
// "Samples", the coupon files). Follows XDG_CONFIG_HOME; not created here.
QString configFolder();

// The per-user folder for what the program keeps only to save itself work,
// which may be deleted at any time. Follows XDG_CACHE_HOME; not created here.
QString cacheFolder();

// A file or folder of that name in the per-user folder.
QString configFile(const QString& name);

// A read-only resource folder ("buttons", "frames", "watermark", ...): the
// per-user copy when there is one, else the installed data folder, else the
// source tree's assets and then the resources drawn by the build, during
// development. Empty when none exists.
QString resourceFolder(const QString& name);
// A read-only resource file, looked up in the same folders in the same
// order. Empty when none exists.
QString resourceFile(const QString& name);

// The folder the output and input folders start in: the user's home.
QString defaultFolder();

// Creates the per-user folder when missing; false when that fails.
bool ensureConfigFolder();

} // namespace AppPaths
} // namespace merxly::platform
