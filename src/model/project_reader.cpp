#include "model/project_reader.h"

#include "base/text_clamp.h"
#include "model/product_arrays.h"
#include "platform/user_interaction.h"

#include <QRandomGenerator>
#include <algorithm>
#include <exception>
#include <vector>

using merxly::settings::SettingsSection;

namespace merxly::model {
namespace {

bool isWhite(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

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

// Where the tags of a text stand. Every search the reader makes is answered
// from here without going over the text again, so that a text read element
// by element is gone over a fixed number of times, whatever it holds: a
// search for a closing tag that never comes would otherwise run to the end
// of the text for every element.
//
// A tag is "<" + inner text + ">" with no ">" in the inner text, so every
// occurrence of a tag ends at the first ">" after its "<". The index keeps,
// for every "<" that a ">" follows, a hash of the text between the two, in
// buckets by hash and, within a bucket, by hash and position; a search looks
// its tag up there and compares the candidates with the text.
class TagIndex {
public:
    explicit TagIndex(const QString& text)
        : text_(text), base_(QRandomGenerator::global()->bounded(quint64(1) << 20, kModulus)) {
        const QChar* data = text.constData();
        std::vector<Tag> found;
        // Walking backwards, the hash of the text from here up to the next
        // ">" grows by one character at a time.
        quint64 hash = 0;
        quint64 power = 1;
        qsizetype length = 0;
        bool closed = false;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar c = data[i];
            if (c == u'>') {
                closingBrackets_.push_back(i);
                hash = 0;
                power = 1;
                length = 0;
                closed = true;
                continue;
            }
            if (c == u'<') {
                if (lastOpeningBracket_ < 0)
                    lastOpeningBracket_ = i;
                if (closed)
                    found.push_back({key(hash, length), i});
            }
            hash = reduce(hash + multiply(c.unicode(), power));
            power = multiply(power, base_);
            ++length;
        }
        std::reverse(closingBrackets_.begin(), closingBrackets_.end());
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

    bool hasOpeningBracketFrom(qsizetype from) const { return from <= lastOpeningBracket_; }

    // The first ">" in [from, end); -1 when there is none. It mostly stands
    // close by.
    qsizetype closingBracket(qsizetype from, qsizetype end) const {
        const QChar* data = text_.constData();
        for (qsizetype i = from, near = std::min(end, from + 64); i < near; ++i) {
            if (data[i] == u'>')
                return i;
        }
        const auto found = std::lower_bound(closingBrackets_.begin(), closingBrackets_.end(), from);
        return found == closingBrackets_.end() || *found >= end ? -1 : *found;
    }

    // Where the tag first stands wholly inside [from, end); -1 when nowhere.
    qsizetype find(QStringView tag, qsizetype from, qsizetype end) const {
        Q_ASSERT(tag.size() >= 2 && tag.startsWith(u'<') && tag.endsWith(u'>'));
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
    const quint64 base_;
    std::vector<qsizetype> closingBrackets_;
    std::vector<Tag> tags_;
    std::vector<qsizetype> bucketStarts_; // where each bucket begins in tags_
    int shift_ = 63;
    qsizetype lastOpeningBracket_ = -1;
};

// A stretch [position, end) of the project text from which elements are
// taken one after the other.
class Cursor {
public:
    Cursor(const QString& text, const TagIndex& index, qsizetype begin, qsizetype end)
        : text_(text), index_(index), position_(begin), end_(end) {}

    qsizetype position() const { return position_; }

    bool contains(const QString& tag) const { return index_.find(tag, position_, end_) >= 0; }

    // The tag occurs and begins no later than the first ">" still to come.
    // As a tag holds no ">" before its last character, that ">" is then
    // the tag's own.
    bool startsWithTag(const QString& tag) const {
        const qsizetype closing = index_.closingBracket(position_, end_);
        if (closing < 0)
            return false;
        const qsizetype at = closing - tag.size() + 1;
        return at >= position_ && QStringView(text_).sliced(at, tag.size()) == tag;
    }

    // The value begins after the next ">" and ends before the next closing
    // tag; whatever stands before that ">" is dropped unseen. A missing
    // closing tag gives an empty value and leaves the cursor after the ">".
    QString take(const QString& closing) {
        const qsizetype opened = index_.closingBracket(position_, end_);
        if (opened < 0) {
            position_ = end_;
            return {};
        }
        const qsizetype begin = opened + 1;
        const qsizetype closed = index_.find(closing, begin, end_);
        if (closed < 0) {
            position_ = begin;
            return {};
        }
        position_ = closed + closing.size();
        return text_.mid(begin, closed - begin);
    }

    void skipWhite() {
        while (position_ < end_ && isWhite(text_[position_]))
            ++position_;
    }

private:
    const QString& text_;
    const TagIndex& index_;
    qsizetype position_;
    qsizetype end_;
};

QString withoutLineEnds(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

QString withoutLeadingWhite(const QString& text) {
    qsizetype begin = 0;
    while (begin < text.size() && isWhite(text[begin]))
        ++begin;
    return text.mid(begin);
}

// "Roll3", "Roll3_name", "Img12_Desc": the names of the product section,
// which no settings element bears.
bool isProductSectionName(QStringView name) {
    QStringView rest;
    if (name.startsWith(u"Roll"))
        rest = name.sliced(4);
    else if (name.startsWith(u"Img"))
        rest = name.sliced(3);
    else
        return false;
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return false;
    if (digits == rest.size())
        return name.startsWith(u"Roll");
    return rest[digits] == u'_';
}

enum class ProductRead { Done, Aborted, Cancelled };

class Reader {
public:
    Reader(const QString& text, Project& project, const SettingsSection& section,
           const ImageLocator& locate, platform::Progress& progress)
        : text_(text), index_(text), project_(project), section_(section), locate_(locate),
          progress_(progress) {}

    ReadResult run() {
        qsizetype categoryStart = 0; // T: the current category's first element onward
        const QString outfield = QStringLiteral("<outfield>");
        for (int k = 0;; ++k) {
            if (progress_.cancelRequested())
                return ReadResult::Cancelled;
            const QString next = QStringLiteral("<Roll") + QString::number(k + 1) + u'>';
            const qsizetype nextStart = index_.find(next, categoryStart, text_.size());
            const qsizetype categoryEnd = nextStart < 0 ? text_.size() : nextStart;
            // Products after the first are read only when the settings
            // section stands after this category.
            const qsizetype settingsStart = index_.find(outfield, categoryStart, text_.size());
            const bool manyProducts =
                settingsStart >= 0 && (nextStart < 0 || settingsStart > nextStart);
            switch (readCategory(k, categoryStart, categoryEnd, manyProducts)) {
            case ProductRead::Done:
                break;
            case ProductRead::Aborted:
                return ReadResult::Aborted;
            case ProductRead::Cancelled:
                return ReadResult::Cancelled;
            }
            if (nextStart < 0)
                break;
            categoryStart = nextStart;
        }
        return readSettings(categoryStart);
    }

private:
    ProductRead readCategory(int k, qsizetype begin, qsizetype end, bool manyProducts) {
        auto roll = std::make_shared<Roll>();
        project_.RollList.append(roll);
        roll->RollCreatedSinceChanges = false;
        // The products gather here and go into the category once: copied
        // after every product, each copy would be as long as the category.
        ProductArrays products;
        products.copyInto(*roll);

        Cursor cursor(text_, index_, begin, end);
        const QString prefix = QStringLiteral("Roll") + QString::number(k);
        bool blankNamed = false;
        auto element = [&](const char* suffix, auto store) {
            const QString rest = prefix + QLatin1String(suffix) + u'>';
            if (!cursor.contains(u'<' + rest))
                return;
            const QString value = cursor.take(QStringLiteral("</") + rest);
            if (!blankNamed)
                store(value);
        };
        element("", [](const QString&) {});
        element("_name", [&](const QString& value) {
            blankNamed = base::text::trim(value).isEmpty();
            if (!blankNamed)
                roll->RollMainName = value;
        });
        element("_desc", [&](const QString& value) { roll->RollMainDesc = value; });
        element("_path", [&](const QString& value) { roll->RollMainpath = value; });
        element("_startnumber", [&](const QString& value) {
            roll->RollStartNumber = settings::decodeInteger(value);
        });
        element("_lock", [&](const QString& value) { roll->RollLock = value; });
        element("_template", [&](const QString& value) { roll->RollTemplate = value; });
        element("_password", [&](const QString& value) { roll->RollPassword = value; });

        ProductRead result = ProductRead::Done;
        try {
            for (int j = 0;; ++j) {
                const QString img = QStringLiteral("Img") + QString::number(j);
                if (!cursor.contains(u'<' + img + QStringLiteral("_Name>")))
                    break;
                result = readProduct(cursor, img, products);
                if (result != ProductRead::Done || !manyProducts)
                    break;
                report(cursor.position());
                if (progress_.cancelRequested()) {
                    result = ProductRead::Cancelled;
                    break;
                }
            }
        } catch (...) {
            // A read that ends in an error keeps the products read so far.
            products.copyInto(*roll);
            throw;
        }
        products.copyInto(*roll);
        return result;
    }

    ProductRead readProduct(Cursor& cursor, const QString& img, ProductArrays& products) {
        auto closing = [&](const char* suffix) -> QString {
            return QStringLiteral("</") + img + u'_' + QLatin1String(suffix) + u'>';
        };
        auto take = [&](const char* suffix) -> QString {
            QString value = cursor.take(closing(suffix));
            cursor.skipWhite();
            return value;
        };
        // Elements that older writers left out: taken only when next in line.
        auto optional = [&](const char* suffix) -> QString {
            if (!cursor.startsWithTag(u'<' + img + u'_' + QLatin1String(suffix) + u'>'))
                return QString();
            return take(suffix);
        };

        Product product;
        product.contents = take("Name");
        product.sdesc = withoutLineEnds(optional("SDesc"));
        product.desc = take("Desc");
        product.options = take("Options");
        const QString stored = withoutLeadingWhite(take("Path"));
        product.paths = stored;
        if (!stored.isEmpty()) {
            const auto found = locate_(imageFileName(stored), stored);
            if (found.kind == MissingImageSearch::Result::Cancelled) {
                platform::showMessage(QStringLiteral("Load aborted by user"));
                return ProductRead::Aborted;
            }
            // A search that fails keeps the stored path rather than losing it.
            if (found.kind == MissingImageSearch::Result::Found)
                product.paths = found.path;
        }
        product.rotation = take("Rotation");
        product.individualText = optional("individualText");
        product.individualCostText = optional("individualCostText");
        product.individualShipText = optional("individualshipText");
        optional("packages"); // written by no version of the program we know; skipped
        products.append(product);
        return ProductRead::Done;
    }

    // Every element from the last category's first one to the end goes to
    // the settings reader, except the product section's own: the settings
    // reader would only ignore them, and a large last category would spend
    // much of the load there.
    ReadResult readSettings(qsizetype begin) {
        qsizetype position = begin;
        const qsizetype end = text_.size();
        for (;;) {
            report(position);
            if (progress_.cancelRequested())
                return ReadResult::Cancelled;
            while (position < end && isWhite(text_[position]))
                ++position;
            if (!index_.hasOpeningBracketFrom(position))
                break;
            const qsizetype nameEnd = index_.closingBracket(position, end);
            if (nameEnd < 0)
                break;
            const qsizetype valueStart = nameEnd + 1;
            if (nameEnd == position) {
                // A ">" where a "<" belongs: the name would be the whole rest
                // of the text, a "<" included, which names no element; the
                // element is passed over without copying that rest.
                position = valueStart;
                continue;
            }
            const QStringView name =
                QStringView(text_).sliced(position + 1, nameEnd - position - 1);
            closing_.clear();
            closing_ += u"</";
            closing_ += name;
            closing_ += u'>';
            const qsizetype closed = index_.find(closing_, valueStart, end);
            const qsizetype valueEnd = closed < 0 ? valueStart : closed;
            position = closed < 0 ? valueStart : closed + closing_.size();
            if (!isProductSectionName(name))
                applySetting(name.toString(), text_.mid(valueStart, valueEnd - valueStart));
        }
        return ReadResult::Complete;
    }

    void applySetting(const QString& name, const QString& value) {
        try {
            section_.read(project_.settings, name, value);
        } catch (const std::exception&) {
            platform::showMessage(QStringLiteral("Error in CreateLoadSettingXML"));
        }
    }

    // The share of the text read, in thousandths.
    void report(qsizetype position) {
        const int done = text_.isEmpty() ? 1000 : int(position * 1000 / text_.size());
        if (done == reported_)
            return;
        reported_ = done;
        progress_.setCount(done, 1000);
    }

    const QString& text_;
    const TagIndex index_;
    Project& project_;
    const SettingsSection& section_;
    const ImageLocator& locate_;
    platform::Progress& progress_;
    int reported_ = -1;
    QString closing_; // kept, so that its room is reused from element to element
};

} // namespace

ReadResult readProjectText(const QString& text, Project& project, const SettingsSection& section,
                           const ImageLocator& locate, platform::Progress& progress) {
    ReadResult result = ReadResult::Failed;
    try {
        result = Reader(text, project, section, locate, progress).run();
    } catch (const std::exception&) {
        platform::showMessage(QStringLiteral("Error in Load Prefs XML"));
    }
    removeUnnamedCategories(project);
    return result;
}

void removeUnnamedCategories(Project& project) {
    project.RollList.removeIf(
        [](const std::shared_ptr<Roll>& roll) { return !roll || roll->RollMainName.isEmpty(); });
}

} // namespace merxly::model
