#include "model/project_reader.h"

#include "base/text_clamp.h"
#include "model/product_arrays.h"
#include "platform/user_interaction.h"

#include <exception>

namespace merxly {
namespace {

bool isWhite(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A stretch [position, end) of the project text from which elements are
// taken one after the other.
class Cursor {
public:
    Cursor(const QString& text, qsizetype begin, qsizetype end)
        : text_(text), position_(begin), end_(end) {}

    bool contains(const QString& tag) const { return find(tag, position_) >= 0; }

    // The tag occurs and begins no later than the first ">" still to come.
    bool startsWithTag(const QString& tag) const {
        const qsizetype at = find(tag, position_);
        return at >= 0 && at <= find(QStringLiteral(">"), position_);
    }

    // The value begins after the next ">" and ends before the next closing
    // tag; whatever stands before that ">" is dropped unseen. A missing
    // closing tag gives an empty value and leaves the cursor after the ">".
    QString take(const QString& closing) {
        const qsizetype opened = find(QStringLiteral(">"), position_);
        if (opened < 0) {
            position_ = end_;
            return {};
        }
        const qsizetype begin = opened + 1;
        const qsizetype closed = find(closing, begin);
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
    qsizetype find(const QString& what, qsizetype from) const {
        return QStringView(text_).first(end_).indexOf(what, from);
    }

    const QString& text_;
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

enum class ProductRead { Done, Aborted };

class Reader {
public:
    Reader(const QString& text, Project& project, const SettingsSection& section,
           const ImageLocator& locate)
        : text_(text), project_(project), section_(section), locate_(locate) {}

    ReadResult run() {
        qsizetype categoryStart = 0; // T: the current category's first element onward
        for (int k = 0;; ++k) {
            const QString next = QStringLiteral("<Roll") + QString::number(k + 1) + u'>';
            const qsizetype nextStart = text_.indexOf(next, categoryStart);
            const qsizetype categoryEnd = nextStart < 0 ? text_.size() : nextStart;
            // Products after the first are read only when the settings
            // section stands after this category.
            const qsizetype outfield = text_.indexOf(QStringLiteral("<outfield>"), categoryStart);
            const bool manyProducts = outfield >= 0 && (nextStart < 0 || outfield > nextStart);
            if (readCategory(k, categoryStart, categoryEnd, manyProducts) == ProductRead::Aborted)
                return ReadResult::Aborted;
            if (nextStart < 0)
                break;
            categoryStart = nextStart;
        }
        readSettings(categoryStart);
        return ReadResult::Complete;
    }

private:
    ProductRead readCategory(int k, qsizetype begin, qsizetype end, bool manyProducts) {
        auto roll = std::make_shared<Roll>();
        project_.RollList.append(roll);
        roll->RollCreatedSinceChanges = false;
        ProductArrays products;
        products.copyInto(*roll);

        Cursor cursor(text_, begin, end);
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
            blankNamed = text::trim(value).isEmpty();
            if (!blankNamed)
                roll->RollMainName = value;
        });
        element("_desc", [&](const QString& value) { roll->RollMainDesc = value; });
        element("_path", [&](const QString& value) { roll->RollMainpath = value; });
        element("_startnumber", [&](const QString& value) {
            roll->RollStartNumber = SettingsCodec::decodeInteger(value);
        });
        element("_lock", [&](const QString& value) { roll->RollLock = value; });
        element("_template", [&](const QString& value) { roll->RollTemplate = value; });
        element("_password", [&](const QString& value) { roll->RollPassword = value; });

        for (int j = 0;; ++j) {
            const QString img = QStringLiteral("Img") + QString::number(j);
            if (!cursor.contains(u'<' + img + QStringLiteral("_Name>")))
                break;
            const auto result = readProduct(cursor, img, products);
            products.copyInto(*roll);
            if (result == ProductRead::Aborted)
                return ProductRead::Aborted;
            if (!manyProducts)
                break;
        }
        return ProductRead::Done;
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
    // the settings reader, which ignores the product section's names.
    void readSettings(qsizetype begin) {
        qsizetype position = begin;
        const qsizetype end = text_.size();
        for (;;) {
            while (position < end && isWhite(text_[position]))
                ++position;
            if (text_.indexOf(u'<', position) < 0)
                return;
            const qsizetype nameEnd = text_.indexOf(u'>', position);
            if (nameEnd < 0)
                return;
            const QString name = text_.mid(position + 1, nameEnd - position - 1);
            const qsizetype valueStart = nameEnd + 1;
            const QString closing = QStringLiteral("</") + name + u'>';
            const qsizetype closed = text_.indexOf(closing, valueStart);
            QString value;
            if (closed < 0) {
                position = valueStart;
            } else {
                value = text_.mid(valueStart, closed - valueStart);
                position = closed + closing.size();
            }
            applySetting(name, value);
        }
    }

    void applySetting(const QString& name, const QString& value) {
        try {
            section_.read(project_.settings, name, value);
        } catch (const std::exception&) {
            platform::showMessage(QStringLiteral("Error in CreateLoadSettingXML"));
        }
    }

    const QString& text_;
    Project& project_;
    const SettingsSection& section_;
    const ImageLocator& locate_;
};

} // namespace

ReadResult readProjectText(const QString& text, Project& project, const SettingsSection& section,
                           const ImageLocator& locate) {
    ReadResult result = ReadResult::Failed;
    try {
        result = Reader(text, project, section, locate).run();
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

} // namespace merxly
