#pragma once

#include <QByteArray>

namespace merxly::site::scripts {

// ".htaccess" for the site's root: keeps servers that read it from handing
// out the coupon list and the order counters. Whoever writes one of those
// files writes this beside it; the text is the same for all of them.
inline QByteArray rootHtaccess() {
    return QByteArrayLiteral("<FilesMatch \"(\\.dat|^coupon\\.txt)$\">\n"
                             "  Require all denied\n"
                             "</FilesMatch>\n");
}

} // namespace merxly::site::scripts
