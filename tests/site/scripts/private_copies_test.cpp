#include "site/scripts/private_copies.h"

#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using merxly::site::scripts::isCopyOfPrivateFile;

namespace {

// The copies editors (vim, emacs, nano, gedit), file-transfer programs and
// Windows leave of a shop's scripts, lists and counters are caught under
// every mark the .htaccess refuses; the files themselves, and copies of
// pages and pictures, are not. The names are those the order scripts judge
// on the server (tests/site-check/test/private-copies.test.mjs), from one
// table.
TEST(PrivateCopies, CatchesEveryMarkOfACopyOfAPrivateFile) {
    QJsonParseError error;
    const QJsonDocument table = QJsonDocument::fromJson(
        merxly::test::readBytes(QStringLiteral(MERXLY_TEST_FIXTURES "/private-copies/names.json")),
        &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    int copies = 0;
    int others = 0;
    for (const QJsonValue& group : table.object().value(u"groups").toArray()) {
        const bool copy = group.toObject().value(u"copy").toBool();
        for (const QJsonValue& name : group.toObject().value(u"names").toArray()) {
            EXPECT_EQ(isCopyOfPrivateFile(name.toString()), copy) << name.toString().toStdString();
            ++(copy ? copies : others);
        }
    }
    EXPECT_GE(copies, 30);
    EXPECT_GE(others, 20);
}

} // namespace
