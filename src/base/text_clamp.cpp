/*
 * Cuts, searches and trims text, settling non-positive counts and past-the-end positions before
 * QString sees them. Positions arrive 1-based, are shifted to Qt's 0-based ones and, for a search,
 * shifted back on return; no state is kept.
 */
#include "base/text_clamp.h"

#include <algorithm>

namespace merxly::base::text {

QString left(const QString& text, qsizetype n) {
    if (n <= 0)
        return {};
    return text.left(n);
}

QString right(const QString& text, qsizetype n) {
    if (n <= 0)
        return {};
    return text.right(n);
}

QString mid(const QString& text, qsizetype start) {
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from >= text.size())
        return {};
    return text.mid(from);
}

QString mid(const QString& text, qsizetype start, qsizetype count) {
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (count <= 0 || from >= text.size())
        return {};
    // The guard leaves at least one character after from. Taking the minimum avoids adding start
    // and count, which could overflow: "abcde" with start 4 and count 9 gives min(9, 2), so "de".
    return text.mid(from, std::min(count, text.size() - from));
}

qsizetype inStr(qsizetype start, const QString& text, const QString& find, Qt::CaseSensitivity cs) {
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (find.isEmpty() || from >= text.size())
        return 0;
    // A miss is -1 in Qt, so the added 1 yields 0.
    return text.indexOf(find, from, cs) + 1;
}

QString trim(const QString& text) {
    const auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace merxly::base::text
