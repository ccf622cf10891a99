#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace merxly::test {

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end (at most `waitMs`, a minute unless given) and
// collects its output.
ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QByteArray& input = {}, int waitMs = 60000);

// Compares bytes with a reference file under tests/fixtures (a relative
// path). On a difference the actual bytes are written beside the build as
// "<name>.actual" and the first differing line is reported; with
// MERXLY_WRITE_GOLDEN=1 in the environment the reference is rewritten
// instead, to be reviewed like code.
void expectGolden(const QString& fixture, const QByteArray& actual);

// The test driver built beside the tests.
ProcessResult runDriver(const QStringList& arguments);

} // namespace merxly::test
