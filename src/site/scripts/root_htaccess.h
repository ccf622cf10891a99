#pragma once

#include <QByteArray>

namespace merxly::site::scripts {

// ".htaccess" for the site's root: keeps servers that read it from handing
// out the coupon list and the order counters, the files that cannot guard
// themselves. Whoever writes one of those files writes this beside it; the
// text is the same for all of them. Its rules need the host's
// "AllowOverride AuthConfig" (or All); a host that reads .htaccess files
// without allowing that answers every page below it with 500, which no
// form of the rules avoids: every directive that refuses a request belongs
// to an override class of its own (AuthConfig, Limit or FileInfo), and one
// the host does not allow fails the whole file.
inline QByteArray rootHtaccess() {
    return QByteArrayLiteral("<FilesMatch \"(\\.dat|^coupon\\.txt)$\">\n"
                             "  Require all denied\n"
                             "</FilesMatch>\n");
}

} // namespace merxly::site::scripts
