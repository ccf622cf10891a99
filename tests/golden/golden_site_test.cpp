// Published sites compared byte for byte with the references under
// tests/golden/site/<scenario>/. A difference writes the actual file under
// the build folder's golden-actual/ and names the first line that differs;
// MERXLY_WRITE_GOLDEN=1 rewrites the references instead (review the diff
// like code).
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace merxly {
namespace {

const QString kGoldenRoot = QStringLiteral(MERXLY_GOLDEN_DIR);
const QString kActualRoot = QStringLiteral(MERXLY_GOLDEN_ACTUAL_DIR);

QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
    QByteArray unified = bytes;
    unified.replace("\r\n", "\n");
    unified.replace('\r', '\n');
    return unified.split('\n');
}

std::string firstDifference(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> want = linesOf(expected);
    const QList<QByteArray> got = linesOf(actual);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray a = want.value(i, "<end of file>");
        const QByteArray b = got.value(i, "<end of file>");
        if (a != b)
            return "line " + std::to_string(i + 1) + "\n  expected: " + a.toStdString() +
                   "\n  actual:   " + b.toStdString();
    }
    return "the line ends differ";
}

void replaceFolder(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    for (const QString& file : filesUnder(from))
        test::writeBytes(QDir(to).filePath(file), test::readBytes(QDir(from).filePath(file)));
}

class GoldenSiteTest : public test::TempHomeTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenSiteTest, PublishedSiteMatchesItsReference) {
    const QString scenario = QString::fromUtf8(GetParam());
    const QString project = kGoldenRoot + QStringLiteral("/projects/") + scenario + ".txt";
    const QString reference = kGoldenRoot + QStringLiteral("/site/") + scenario;
    const QString actual = path(QStringLiteral("site"));

    const auto run = test::runDriver({QStringLiteral("publish"), project, actual});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    if (qEnvironmentVariable("MERXLY_WRITE_GOLDEN") == u"1") {
        replaceFolder(actual, reference);
        return;
    }
    const QString kept = kActualRoot + u'/' + scenario;
    QDir(kept).removeRecursively();
    const QStringList expectedFiles = filesUnder(reference);
    const QStringList actualFiles = filesUnder(actual);
    EXPECT_EQ(actualFiles, expectedFiles)
        << "the published files differ from " << reference.toStdString();
    for (const QString& file : actualFiles) {
        if (!expectedFiles.contains(file))
            continue;
        const QByteArray want = test::readBytes(QDir(reference).filePath(file));
        const QByteArray got = test::readBytes(QDir(actual).filePath(file));
        if (want == got)
            continue;
        const QString keptFile = QDir(kept).filePath(file);
        test::writeBytes(keptFile, got);
        ADD_FAILURE() << file.toStdString() << " differs from its reference at "
                      << firstDifference(want, got) << "\n  actual file kept at "
                      << keptFile.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenSiteTest,
                         ::testing::Values("minimal", "hostile", "paypal_stored", "every_option"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace merxly
