#include "platform/file_io.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <ostream>

namespace merxly::platform {
namespace {

using FileIoTest = test::TempHomeTest;

TEST_F(FileIoTest, WritesWholeFileAndReplacesOldContent) {
    const QString file = path("project.txt");
    test::writeBytes(file, "old content that is longer");
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(test::readBytes(file), QByteArray("new"));
}

TEST_F(FileIoTest, FailedWriteLeavesOldFileWhole) {
    // The temporary file's longer name cannot be created beside a file whose
    // name is already at the file system's limit, so the write fails before
    // the old file is touched, whatever rights the test runs with.
    const QString file = path(QString(250, u'n'));
    test::writeBytes(file, "keep me");

    const WriteResult result = writeFileAtomically(file, "replacement");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(test::readBytes(file), QByteArray("keep me"));
}

TEST_F(FileIoTest, MissingFolderIsReportedNotCreated) {
    const WriteResult result = writeFileAtomically(path("no/such/folder/file.txt"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST_F(FileIoTest, OwnerOnlyFilesAreNotReadableByOthers) {
    const QString file = path("main_prefs");
    ASSERT_TRUE(writeTextAtomically(file, QStringLiteral("secret"), FileAccess::OwnerOnly));
    const auto permissions = QFileInfo(file).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_FALSE(permissions & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

TEST_F(FileIoTest, TextIsWrittenAsUtf8WithoutByteOrderMark) {
    const QString file = path("t.txt");
    ASSERT_TRUE(writeTextAtomically(file, QStringLiteral("Caf\u00e9\r")));
    EXPECT_EQ(test::readBytes(file), QByteArray("Caf\xc3\xa9\r"));
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

void PrintTo(const DecodeCase& decodeCase, std::ostream* out) {
    *out << decodeCase.name;
}

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, DecodesUtf8ElseLatin1) {
    EXPECT_EQ(decodeText(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTextTest,
    ::testing::Values(DecodeCase{"ascii", "plain\rtext", QStringLiteral("plain\rtext")},
                      DecodeCase{"utf8", "Caf\xc3\xa9", QStringLiteral("Caf\u00e9")},
                      DecodeCase{"utf8Bom", "\xef\xbb\xbfok", QStringLiteral("ok")},
                      DecodeCase{"latin1", "Caf\xe9 cr\xe8me",
                                 QStringLiteral("Caf\u00e9 cr\u00e8me")},
                      DecodeCase{"empty", "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileIoTest, ReadingAMissingFileGivesNothing) {
    EXPECT_FALSE(readTextFile(path("missing.txt")).has_value());
    test::writeBytes(path("l1.txt"), "na\xefve");
    EXPECT_EQ(readTextFile(path("l1.txt")).value(), QStringLiteral("na\u00efve"));
}

} // namespace
} // namespace merxly::platform
