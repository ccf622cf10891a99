/*
 * Reads, writes and compares files for the tests and runs other programs, reporting file trouble
 * as GoogleTest failures. expectGolden builds on the two file helpers, and runDriver is runProgram
 * with a fixed path.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace merxly::test {

// A file that cannot be read fails the test but does not stop it: the caller goes on with empty
// bytes.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE leaves only this function, so the caller still runs on after a failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void expectGolden(const QString& fixture, const QByteArray& actual) {
    const QString reference = QStringLiteral(MERXLY_TEST_FIXTURES "/") + fixture;
    if (qEnvironmentVariableIntValue("MERXLY_WRITE_GOLDEN") == 1) {
        writeBytes(reference, actual);
        return;
    }
    const QByteArray expected = readBytes(reference);
    if (expected == actual)
        return;
    const QString written =
        QDir::current().absoluteFilePath(QFileInfo(fixture).fileName() + QStringLiteral(".actual"));
    writeBytes(written, actual);
    // Lines end in LF or CR (the project file's line end).
    const QList<QByteArray> want = QByteArray(expected).replace('\r', '\n').split('\n');
    const QList<QByteArray> have = QByteArray(actual).replace('\r', '\n').split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < have.size() && want[line] == have[line])
        ++line;
    ADD_FAILURE()
        << fixture.toStdString() << " differs at line " << line + 1
        << ":\n  expected: " << want.value(line).toStdString()
        << "\n  actual:   " << have.value(line).toStdString() << "\n(actual written to "
        << written.toStdString()
        << "; where the change is meant, rewrite the reference with MERXLY_WRITE_GOLDEN=1 "
           "and read its diff)";
}

ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QByteArray& input, int waitMs) {
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted()) {
        // The exit code keeps its initial -1 here, and err explains why the program did not start.
        result.err = process.errorString().toUtf8();
        return result;
    }
    process.write(input);
    // A program that reads its input to the end would wait on without this.
    process.closeWriteChannel();
    process.waitForFinished(waitMs);
    // A crash has no exit code of its own, so it is given as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

ProcessResult runDriver(const QStringList& arguments) {
    return runProgram(QStringLiteral(MERXLY_DRIVER_PATH), arguments);
}

} // namespace merxly::test
