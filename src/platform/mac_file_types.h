#pragma once

#include <QString>

namespace merxly::platform {

// Files written on the original platform carried four-letter type and
// creator codes. Linux has no such codes; callers keep stating them so the
// intent stays visible, and nothing is written to the file.
inline void setMacTypeAndCreator(const QString& /*path*/, const QString& /*type*/,
                                 const QString& /*creator*/) {}

} // namespace merxly::platform
