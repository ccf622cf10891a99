#pragma once

#include <QString>
#include <Qt>

// Text arithmetic with the edge behaviour that stored data and generated
// pages were built on: positions count from 1, a count below zero or a
// position past the end gives an empty or shortened result, never the whole
// text. QString::left/right/mid/indexOf treat negative arguments differently
// (often returning everything), so code that computes positions or counts
// goes through these instead.
namespace merxly::base::text {

// The first n characters; empty when n <= 0, the whole text when n >= length.
QString left(const QString& text, qsizetype n);

// The last n characters; empty when n <= 0, the whole text when n >= length.
QString right(const QString& text, qsizetype n);

// From character `start` (1-based) to the end. A start below 1 counts as 1;
// a start past the end gives the empty text.
QString mid(const QString& text, qsizetype start);

// At most `count` characters from character `start` (1-based). A start below
// 1 counts as 1; a count <= 0 or a start past the end gives the empty text;
// a count running past the end stops at the end.
QString mid(const QString& text, qsizetype start, qsizetype count);

// The 1-based position of the first occurrence of `find` at or after
// character `start`, or 0 when there is none. A start below 1 searches from
// the first character; an empty `find` is never found. The old framework's
// search ignored letter case; callers say which they mean.
qsizetype inStr(qsizetype start, const QString& text, const QString& find, Qt::CaseSensitivity cs);
inline qsizetype inStr(const QString& text, const QString& find, Qt::CaseSensitivity cs) {
    return inStr(1, text, find, cs);
}

// Removes blanks, tabs, carriage returns and line feeds at both ends, and
// nothing else (QString::trimmed also strips other Unicode spaces).
QString trim(const QString& text);

} // namespace merxly::base::text
