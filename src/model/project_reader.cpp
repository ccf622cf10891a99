#include "model/project_reader.h"

#include "base/text_clamp.h"
#include "model/product_arrays.h"
#include "model/tag_search.h"
#include "platform/user_interaction.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

using merxly::settings::SettingsSection;

namespace merxly::model {
namespace {

bool isWhite(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A stretch [position, end) of the project text from which elements are
// taken one after the other.
class Cursor {
public:
    Cursor(const QString& text, const TagSearch& tags, qsizetype begin, qsizetype end)
        : text_(text), tags_(tags), position_(begin), end_(end) {}

    qsizetype position() const { return position_; }

    bool contains(QStringView tag) const { return tags_.find(tag, position_, end_) >= 0; }
    // The same, by going over the rest of the stretch: for the few searches
    // made once per category, which an older file may leave unanswered
    // until the category's end.
    bool containsFurtherOn(QStringView tag) const {
        return QStringView(text_).first(end_).indexOf(tag, position_) >= 0;
    }

    // The tag occurs and begins no later than the first ">" still to come.
    // As a tag holds no ">" before its last character, that ">" is then
    // the tag's own.
    bool startsWithTag(QStringView tag) const {
        const qsizetype closing = tags_.closingBracket(position_, end_);
        if (closing < 0)
            return false;
        const qsizetype at = closing - tag.size() + 1;
        return at >= position_ && QStringView(text_).sliced(at, tag.size()) == tag;
    }

    // The value begins after the next ">" and ends before the next closing
    // tag; whatever stands before that ">" is dropped unseen. A missing
    // closing tag gives an empty value and leaves the cursor after the ">".
    QString take(QStringView closing) {
        const qsizetype opened = tags_.closingBracket(position_, end_);
        if (opened < 0) {
            position_ = end_;
            return {};
        }
        const qsizetype begin = opened + 1;
        const qsizetype closed = tags_.find(closing, begin, end_);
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
    const TagSearch& tags_;
    qsizetype position_;
    qsizetype end_;
};

// A tag put together in a buffer that keeps its room from tag to tag.
class TagText {
public:
    // "<" or "</", the name's start, a number, then the name's end and ">".
    QStringView make(bool closing, QStringView start, int number = -1, QStringView end = {}) {
        text_.resize(0);
        text_ += closing ? u"</" : u"<";
        text_ += start;
        if (number >= 0) {
            char16_t digits[12];
            int count = 0;
            do {
                digits[count++] = char16_t(u'0' + number % 10);
                number /= 10;
            } while (number > 0);
            while (count > 0)
                text_ += QChar(digits[--count]);
        }
        text_ += end;
        text_ += u'>';
        return text_;
    }

private:
    QString text_;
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

class ProjectTextReader {
public:
    ProjectTextReader(const QString& text, Project& project, const SettingsSection& section,
                      const ImageLocator& locate, platform::Progress& progress)
        : text_(text), tags_(text), project_(project), section_(section), locate_(locate),
          progress_(progress) {}

    ReadResult run() {
        qsizetype categoryStart = 0; // T: the current category's first element onward
        const QString outfield = QStringLiteral("<outfield>");
        qsizetype settingsStart = -1;
        qsizetype settingsFrom = -1; // settingsStart is the first "<outfield>" from here
        for (int k = 0;; ++k) {
            if (progress_.cancelRequested())
                return ReadResult::Cancelled;
            // Each category's text is searched once for the next one's
            // start, as the search begins where the last one ended.
            const qsizetype nextStart =
                QStringView(text_).indexOf(tag_.make(false, u"Roll", k + 1), categoryStart);
            const qsizetype categoryEnd = nextStart < 0 ? text_.size() : nextStart;
            // Products after the first are read only when the settings
            // section stands after this category.
            if (settingsFrom < 0 || (settingsStart >= 0 && settingsStart < categoryStart)) {
                settingsStart = QStringView(text_).indexOf(outfield, categoryStart);
                settingsFrom = categoryStart;
            }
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

        Cursor cursor(text_, tags_, begin, end);
        const QString prefix = QStringLiteral("Roll") + QString::number(k);
        bool blankNamed = false;
        auto element = [&](QStringView suffix, auto store) {
            if (!cursor.containsFurtherOn(tag_.make(false, prefix, -1, suffix)))
                return;
            const QString value = cursor.take(tag_.make(true, prefix, -1, suffix));
            if (!blankNamed)
                store(value);
        };
        element(u"", [](const QString&) {});
        element(u"_name", [&](const QString& value) {
            blankNamed = base::text::trim(value).isEmpty();
            if (!blankNamed)
                roll->RollMainName = value;
        });
        element(u"_desc", [&](const QString& value) { roll->RollMainDesc = value; });
        element(u"_path", [&](const QString& value) { roll->RollMainpath = value; });
        element(u"_startnumber", [&](const QString& value) {
            roll->RollStartNumber = settings::decodeInteger(value);
        });
        element(u"_lock", [&](const QString& value) { roll->RollLock = value; });
        element(u"_template", [&](const QString& value) { roll->RollTemplate = value; });
        element(u"_password", [&](const QString& value) { roll->RollPassword = value; });

        ProductRead result = ProductRead::Done;
        try {
            for (int j = 0;; ++j) {
                if (!cursor.contains(tag_.make(false, u"Img", j, u"_Name")))
                    break;
                result = readProduct(cursor, j, products);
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

    ProductRead readProduct(Cursor& cursor, int j, ProductArrays& products) {
        auto take = [&](QStringView suffix) -> QString {
            QString value = cursor.take(tag_.make(true, u"Img", j, suffix));
            cursor.skipWhite();
            return value;
        };
        // Elements that older writers left out: taken only when next in line.
        auto optional = [&](QStringView suffix) -> QString {
            if (!cursor.startsWithTag(tag_.make(false, u"Img", j, suffix)))
                return QString();
            return take(suffix);
        };

        Product product;
        product.contents = take(u"_Name");
        product.sdesc = withoutLineEnds(optional(u"_SDesc"));
        product.desc = take(u"_Desc");
        product.options = take(u"_Options");
        const QString stored = withoutLeadingWhite(take(u"_Path"));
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
        product.rotation = take(u"_Rotation");
        product.individualText = optional(u"_individualText");
        product.individualCostText = optional(u"_individualCostText");
        product.individualShipText = optional(u"_individualshipText");
        optional(u"_packages"); // written by no version of the program we know; skipped
        products.append(std::move(product));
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
            if (!tags_.hasOpeningBracketFrom(position))
                break;
            const qsizetype nameEnd = tags_.closingBracket(position, end);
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
            const QStringView closing = tag_.make(true, name);
            const qsizetype closed = tags_.find(closing, valueStart, end);
            const qsizetype valueEnd = closed < 0 ? valueStart : closed;
            position = closed < 0 ? valueStart : closed + closing.size();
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
    const TagSearch tags_;
    Project& project_;
    const SettingsSection& section_;
    const ImageLocator& locate_;
    platform::Progress& progress_;
    int reported_ = -1;
    TagText tag_;
};

} // namespace

ReadResult readProjectText(const QString& text, Project& project, const SettingsSection& section,
                           const ImageLocator& locate, platform::Progress& progress) {
    ReadResult result = ReadResult::Failed;
    try {
        result = ProjectTextReader(text, project, section, locate, progress).run();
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
