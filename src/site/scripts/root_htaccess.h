#pragma once

#include <QByteArray>

namespace merxly::site::scripts {

// ".htaccess" for the site's root: a second wall, where the server reads
// it, before the coupon list, the order counters' start numbers (and the
// counter files an older publish left on the server), and before the
// copies an editor or a file-transfer program leaves beside any file
// ("coupon.txt~", "#coupon.txt#", ".coupon.txt.swp", "process.php.bak"),
// which no server runs as a script and would hand out whole. Whoever
// writes one of those files writes this beside it; the text is the same
// for all of them. Its rules need the host's "AllowOverride AuthConfig"
// (or All); a host that reads .htaccess files without allowing that
// answers every page below it with 500, which no form of the rules avoids:
// every directive that refuses a request belongs to an override class of
// its own (AuthConfig, Limit or FileInfo), and one the host does not allow
// fails the whole file.
inline QByteArray rootHtaccess() {
    return QByteArrayLiteral(
        "<FilesMatch "
        "\"(\\.dat|^coupon\\.txt|^coupon-list\\.php|^counters-start\\.php|~|^#.*#|"
        "\\.(bak|swp|swo|orig|old|save|tmp))$\">\n"
        "  Require all denied\n"
        "</FilesMatch>\n");
}

} // namespace merxly::site::scripts
