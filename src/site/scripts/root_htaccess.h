#pragma once

#include <QByteArray>

namespace merxly::site::scripts {

// ".htaccess" for the site's root: a second wall, where the server reads
// it, before the coupon list, the order counters' start numbers (and the
// counter files an older publish left on the server), the files the
// publish keeps for itself (".merxly-cart-lines", the ".merxly-writing-…"
// folder a stopped publish leaves), and before the copies an editor, a
// file-transfer program or Windows leaves beside a script, a list or a
// counter ("coupon.txt~", "#coupon.txt#", ".coupon.txt.swp",
// "process.php.BAK", "process.~php", "coupon - Copy.txt", "Copy of
// coupon.txt", "coupon (2).txt"), which no server runs as a script and
// would hand out whole. Names are matched in any case: Windows writes
// marks in capitals. Whoever writes one of those files writes this beside
// it; the text is the same for all of them. Its rules need the host's
// "AllowOverride AuthConfig" (or All); a host that reads .htaccess files
// without allowing that answers every page below it with 500, which no
// form of the rules avoids: every directive that refuses a request belongs
// to an override class of its own (AuthConfig, Limit or FileInfo), and one
// the host does not allow fails the whole file.
inline QByteArray rootHtaccess() {
    return QByteArrayLiteral(
        "<FilesMatch "
        "\"(?i)(\\.dat|^coupon\\.txt|^coupon-list\\.php|^counters-start\\.php|~|^#.*#|"
        "\\.(bak|swp|swo|orig|old|save|tmp)|\\.~[^.]*|^\\.merxly-.*| - copy( \\([0-9]+\\))?|"
        "(^copy( \\([0-9]+\\))? of .*| - copy( \\([0-9]+\\))?| \\([0-9]+\\))"
        "\\.(php|asp|inc|class|dat|txt|config))$\">\n"
        "  Require all denied\n"
        "</FilesMatch>\n"
        "<If \"%{REQUEST_URI} =~ m#/\\.merxly-#i\">\n"
        "  Require all denied\n"
        "</If>\n");
}

} // namespace merxly::site::scripts
