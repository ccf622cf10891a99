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

// Runs a program to its end (at most a minute) and collects its output.
ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QByteArray& input = {});

// The test driver built beside the tests.
ProcessResult runDriver(const QStringList& arguments);

} // namespace merxly::test
