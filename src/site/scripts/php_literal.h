#pragma once

#include <QString>

namespace merxly::site::scripts {

// A PHP single-quoted string literal holding the text exactly: the quotes
// around it, and "\" and "'" inside escaped with a backslash. Every setting
// pasted into generated PHP as a string goes through here, so no value can
// end the literal early or run as code.
QString phpSingleQuoted(const QString& text);

} // namespace merxly::site::scripts
