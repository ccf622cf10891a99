#pragma once

#include <QString>
#include <QStringView>

namespace merxly::site::scripts {

// Whether a file name is a copy an editor or a file-transfer program
// leaves beside one of the files a shop keeps to itself or runs on the
// server ("coupon-list.php~", "#counters-start.php#", ".process.php.swp",
// "ordernum.dat.bak", ".htaccess.orig"): no server runs such a copy as a
// script, so one that does not read the site's .htaccess hands it out
// whole, codes, passwords and gateway logins with it. The copy's marks are
// those the root's .htaccess refuses, in any case: a "~" after the name,
// "#" around it, "." before it with ".swp" or ".swo" after it, ".bak",
// ".orig", ".old", ".save" or ".tmp" after it, a "~" before its extension
// (".~php"), and Windows' own: " - Copy" or " - Copy (2)" before the
// extension, "Copy of " before the name, " (2)" before the extension; any
// number of them over each other. The
// file they copy is a script (".php", ".asp", ".class", ".inc"), a counter
// (".dat"), a server's configuration (".htaccess", ".config") or the plain
// coupon list "coupon.txt". A copy of a page or a picture is none of the
// shop's secrets and is left to the merchant. The order scripts judge the
// copies made on the server by the same marks (record_copy_of_private in
// the template orders/locked-record.php): a mark changed here is changed
// there, and both are tested from one table of names
// (tests/fixtures/private-copies/names.json).
bool isCopyOfPrivateFile(QStringView fileName);

} // namespace merxly::site::scripts
