#pragma once

#include <QString>
#include <QStringView>

#include <memory>

namespace merxly::model {

class TagIndex;

// The next character of one kind at or after a position, for positions that
// mostly grow: the stretch last found free of it is remembered, so a scan
// never goes over it twice while the positions grow.
class NextChar {
public:
    NextChar(const QString& text, char16_t c) : text_(text), c_(c) {}

    // -1 when there is none from `from` to the text's end.
    qsizetype next(qsizetype from) const {
        if (from >= freeFrom_ && from <= at_)
            return at_ == text_.size() ? -1 : at_;
        freeFrom_ = from;
        at_ = QStringView(text_).indexOf(QChar(c_), from);
        if (at_ < 0)
            at_ = text_.size();
        return at_ == text_.size() ? -1 : at_;
    }

private:
    const QString& text_;
    const char16_t c_;
    mutable qsizetype freeFrom_ = 1; // with at_: no c_ in [freeFrom_, at_)
    mutable qsizetype at_ = 0;
};

// The searches of the project reader, each answered as a plain search of
// the text would answer it. A file as the program writes it has every
// element where the reader looks for it, its closing tag the first "<"
// after its value: those are answered from the text at hand. Any other
// search goes to an index of the tags, made the first time one is needed,
// from where that search begins (and once more from the start, should a
// later search begin earlier).
class TagSearch {
public:
    explicit TagSearch(const QString& text);
    ~TagSearch();

    bool hasOpeningBracketFrom(qsizetype from) const { return openingBrackets_.next(from) >= 0; }

    // The first ">" in [from, end); -1 when there is none.
    qsizetype closingBracket(qsizetype from, qsizetype end) const {
        const qsizetype at = closingBrackets_.next(from);
        return at >= end ? -1 : at;
    }

    // Where the tag first stands wholly inside [from, end); -1 when nowhere.
    qsizetype find(QStringView tag, qsizetype from, qsizetype end) const;

private:
    const QString& text_;
    NextChar openingBrackets_;
    NextChar closingBrackets_;
    mutable std::unique_ptr<TagIndex> index_;
};

} // namespace merxly::model
