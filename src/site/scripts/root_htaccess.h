#pragma once

#include <QByteArray>

namespace merxly::site::scripts {

// ".htaccess" for the site's root: keeps servers that read it from handing
// out the coupon list, the order counters and the folder of records the
// order scripts keep ("order-records", which also carries a ".htaccess" of
// its own once a script has made it). Whoever writes one of those files
// writes this beside it; the text is the same for all of them.
inline QByteArray rootHtaccess() {
    return QByteArrayLiteral("<FilesMatch \"(\\.dat|^coupon\\.txt)$\">\n"
                             "  Require all denied\n"
                             "</FilesMatch>\n"
                             "<If \"%{REQUEST_URI} =~ m#/order-records(/|$)#i\">\n"
                             "  Require all denied\n"
                             "</If>\n");
}

} // namespace merxly::site::scripts
