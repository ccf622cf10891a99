#include "site/scripts/private_copies.h"

#include <gtest/gtest.h>

using merxly::site::scripts::isCopyOfPrivateFile;

namespace {

// The copies editors (vim, emacs, nano, gedit) and file-transfer programs
// leave of a shop's scripts, lists and counters are caught under every
// mark the .htaccess refuses; the files themselves, and copies of pages and
// pictures, are not.
TEST(PrivateCopies, CatchesEveryMarkOfACopyOfAPrivateFile) {
    struct Case {
        const char* name;
        bool copy;
    };
    const Case cases[] = {
        {"coupon-list.php~", true},
        {"#coupon-list.php#", true},
        {".coupon-list.php.swp", true},
        {".coupon-list.php.swo", true},
        {"counters-start.php.bak", true},
        {"process.php.orig", true},
        {"thanks.php.old", true},
        {"order-key.php.save", true},
        {"price-book-check.php.tmp", true},
        {"process.asp~", true},
        {"echophp.class.bak", true},
        {"ordernum.dat.bak", true},
        {"transaction.dat~", true},
        {"coupon.txt~", true},
        {"#coupon.txt#", true},
        {".htaccess~", true},
        {".htaccess.orig", true},
        {"web.config.bak", true},
        {"PROCESS.PHP.BAK", true},
        {"process.php.bak~", true},
        {".process.php.swp~", true},
        // The copies Windows Explorer, a browser's download and Windows
        // editors make, in any case.
        {"process - Copy.php", true},
        {"coupon - Copy.txt", true},
        {"coupon - Copy (2).txt", true},
        {"Copy of coupon.txt", true},
        {"copy (3) of process.asp", true},
        {"coupon (2).txt", true},
        {"price-book (12).php", true},
        {"process.~php", true},
        {"Process.~PHP", true},
        {"process.php - Copy", true},
        {"Copy of process.php.BAK", true},
        // The files themselves, and what merely looks alike.
        {"coupon-list.php", false},
        {"process.php", false},
        {".htaccess", false},
        {"ordernum.dat", false},
        {"~", false},
        {"##", false},
        {".swp", false},
        {"php.bak", false},
        {"process.bak", false},
        {".merxly-writing-lock", false},
        // Copies of what the shop shows anyway.
        {"index.html~", false},
        {"photo.jpg.bak", false},
        {"list.js.orig", false},
        {"notes.txt~", false},
        {"index - Copy.html", false},
        {"Copy of photo.jpg", false},
        {"photo (2).jpg", false},
        {"list.~js", false},
        {"process (two).php", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isCopyOfPrivateFile(QString::fromUtf8(c.name)), c.copy) << c.name;
}

} // namespace
