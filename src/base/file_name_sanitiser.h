#pragma once

#include <QString>

namespace merxly::base {

// The one gate through which a file name made from product or category text
// passes, so a written file and every link to it agree and no name can leave
// its folder: "/" and control characters become "_". The names "", "." and
// ".." name no file of their own and come back empty; callers treat an empty
// result as "no file".
QString sanitiseFileName(const QString& name);

} // namespace merxly::base
