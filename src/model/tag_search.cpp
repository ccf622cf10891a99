#include "model/tag_search.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace merxly::model {
namespace {

// Polynomial hashes modulo the Mersenne prime 2^61 - 1.
constexpr quint64 kModulus = (quint64(1) << 61) - 1;

quint64 reduce(quint64 value) {
    value = (value & kModulus) + (value >> 61);
    return value >= kModulus ? value - kModulus : value;
}

quint64 multiply(quint64 a, quint64 b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return reduce(quint64(product & kModulus) + quint64(product >> 61));
}

} // namespace

// Where the tags of a stretch of text stand, from a given position to the
// text's end. Every search the reader makes that the text near the position
// does not answer is answered from here without going over the text again,
// so that a text read element by element is gone over a fixed number of
// times, whatever it holds: a search for a closing tag that never comes
// would otherwise run to the end of the text for every element.
//
// A tag is "<" + inner text + ">" with no ">" in the inner text, so every
// occurrence of a tag ends at the first ">" after its "<". The index keeps,
// for every "<" that a ">" follows, a hash of the text between the two, in
// buckets by hash and, within a bucket, by hash and position; a search looks
// its tag up there and compares the candidates with the text.
class TagIndex {
public:
    TagIndex(const QString& text, qsizetype begin)
        : text_(text), begin_(begin),
          base_(QRandomGenerator::global()->bounded(quint64(1) << 20, kModulus)) {
        const QChar* data = text.constData();
        std::vector<Tag> found;
        // Walking backwards, the hash of the text from here up to the next
        // ">" grows by one character at a time.
        quint64 hash = 0;
        quint64 power = 1;
        qsizetype length = 0;
        bool closed = false;
        for (qsizetype i = text.size() - 1; i >= begin; --i) {
            const QChar c = data[i];
            if (c == u'>') {
                hash = 0;
                power = 1;
                length = 0;
                closed = true;
                continue;
            }
            if (c == u'<' && closed)
                found.push_back({key(hash, length), i});
            hash = reduce(hash + multiply(c.unicode(), power));
            power = multiply(power, base_);
            ++length;
        }
        std::reverse(found.begin(), found.end());

        // About one tag per bucket. Filled in the order of the text, each
        // bucket holds its tags by position and needs sorting by key only.
        int bits = 1;
        while ((qsizetype(1) << bits) < qsizetype(found.size()))
            ++bits;
        shift_ = 64 - bits;
        bucketStarts_.assign((size_t(1) << bits) + 1, 0);
        for (const Tag& tag : found)
            ++bucketStarts_[bucket(tag.key) + 1];
        for (size_t b = 1; b < bucketStarts_.size(); ++b)
            bucketStarts_[b] += bucketStarts_[b - 1];
        tags_.resize(found.size());
        std::vector<qsizetype> filled(bucketStarts_.begin(), bucketStarts_.end() - 1);
        for (const Tag& tag : found)
            tags_[filled[bucket(tag.key)]++] = tag;
        for (size_t b = 0; b + 1 < bucketStarts_.size(); ++b) {
            const auto first = tags_.begin() + bucketStarts_[b];
            const auto last = tags_.begin() + bucketStarts_[b + 1];
            if (last - first > 1)
                std::stable_sort(first, last,
                                 [](const Tag& x, const Tag& y) { return x.key < y.key; });
        }
    }

    // The first position the index knows of.
    qsizetype begin() const { return begin_; }

    // Where the tag first stands wholly inside [from, end); -1 when nowhere.
    // `from` is no earlier than begin().
    qsizetype find(QStringView tag, qsizetype from, qsizetype end) const {
        Q_ASSERT(tag.size() >= 2 && tag.startsWith(u'<') && tag.endsWith(u'>'));
        Q_ASSERT(from >= begin_);
        const QStringView inner = tag.sliced(1, tag.size() - 2);
        if (inner.contains(u'>'))
            return QStringView(text_).first(end).indexOf(tag, from);
        quint64 hash = 0;
        for (const QChar c : inner)
            hash = reduce(multiply(hash, base_) + c.unicode());
        const quint64 wanted = key(hash, inner.size());
        const size_t b = bucket(wanted);
        const auto last = tags_.begin() + bucketStarts_[b + 1];
        auto candidate = std::lower_bound(tags_.begin() + bucketStarts_[b], last, Tag{wanted, from},
                                          [](const Tag& x, const Tag& y) {
                                              return x.key != y.key ? x.key < y.key : x.at < y.at;
                                          });
        for (; candidate != last && candidate->key == wanted; ++candidate) {
            if (candidate->at + tag.size() > end)
                break;
            if (QStringView(text_).sliced(candidate->at, tag.size()) == tag)
                return candidate->at;
        }
        return -1;
    }

private:
    struct Tag {
        quint64 key;
        qsizetype at;
    };

    // The hash and the length, mixed so that the high bits pick a bucket.
    static quint64 key(quint64 hash, qsizetype length) {
        quint64 z = hash + quint64(length) * 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    size_t bucket(quint64 key) const { return size_t(key >> shift_); }

    const QString& text_;
    const qsizetype begin_;
    const quint64 base_;
    std::vector<Tag> tags_;
    std::vector<qsizetype> bucketStarts_; // where each bucket begins in tags_
    int shift_ = 63;
};

TagSearch::TagSearch(const QString& text)
    : text_(text), openingBrackets_(text, u'<'), closingBrackets_(text, u'>') {}

TagSearch::~TagSearch() = default;

qsizetype TagSearch::find(QStringView tag, qsizetype from, qsizetype end) const {
    // Every occurrence begins with a "<": the first few of them are
    // looked at where they stand.
    static constexpr int kLooks = 8;
    static constexpr qsizetype kNear = 1024;
    qsizetype at = openingBrackets_.next(from);
    if (at < 0)
        return -1;
    const qsizetype near = std::min(end, at + kNear);
    for (int look = 0; look < kLooks; ++look) {
        if (at + tag.size() > end)
            return -1;
        if (QStringView(text_).sliced(at, tag.size()) == tag)
            return at;
        at = QStringView(text_).first(near).indexOf(u'<', at + 1);
        if (at < 0) {
            if (near == end)
                return -1;
            break;
        }
    }
    if (!index_ || index_->begin() > from)
        index_ = std::make_unique<TagIndex>(text_, index_ ? 0 : from);
    return index_->find(tag, from, end);
}

} // namespace merxly::model
