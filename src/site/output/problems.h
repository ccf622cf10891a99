#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace merxly::site {

// Something that kept one file of the site from being written: the text
// names the file and the reason, ready to show the merchant.
struct Problem {
    QString text;
    // Refused only because an earlier write found the disk unable to take
    // more: that first problem already says why, so this one is not told.
    bool followsStop = false;
};

using MaybeProblem = std::optional<Problem>;

// What went wrong during a run, kept in order so the run can report it once
// at the end instead of stopping at the first file.
class Problems {
public:
    // A file that was not written; `what` goes in front of its text.
    void add(const MaybeProblem& problem, const QString& what = {}) {
        if (!problem)
            return;
        filesMissing_ = true;
        if (!problem->followsStop)
            texts_.append(what + problem->text);
    }
    void add(const QString& text) { texts_.append(text); }

    bool isEmpty() const { return texts_.isEmpty(); }
    // Some file is not as the run meant to write it, told or not: what was
    // written cannot count as complete.
    bool filesMissing() const { return filesMissing_; }
    const QStringList& texts() const { return texts_; }
    // One message, one problem a line.
    QString report() const { return texts_.join(u'\n'); }

private:
    QStringList texts_;
    bool filesMissing_ = false;
};

} // namespace merxly::site
