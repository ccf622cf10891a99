#pragma once

#include <QString>

namespace merxly::site {

// A JavaScript string literal in double quotes holding the text exactly.
// Every value pasted into generated script as a string goes through here, so
// no quote, backslash or line end in it can end the literal early, and "</"
// is written "<\/" so the literal cannot close a surrounding script element.
QString jsDoubleQuoted(const QString& text);

} // namespace merxly::site
