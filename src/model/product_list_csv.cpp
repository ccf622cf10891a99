#include "model/product_list_csv.h"
#include "model/product_section.h"

#include "model/file_types.h"
#include "platform/user_interaction.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QStringView>

#include <optional>
#include <utility>

namespace merxly::model {
namespace {

constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';
constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

// An option field this short is no option string: a spreadsheet turns the
// zeros of an unused one into "0".
constexpr qsizetype kShortestOptions = 25;
constexpr int kImportedOptionsLength = 31;

// The product's values in line order and the list each belongs to.
constexpr QStringList Roll::*kProductColumns[] = {
    &Roll::Rollcontents,
    &Roll::RollSDesc,
    &Roll::Rolldesc,
    &Roll::Rollpaths,
    &Roll::Rolloptions,
    &Roll::RollRotation,
    &Roll::RollindividualText,
    &Roll::RollIndividualCostText,
    &Roll::RollindividualShipText,
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == kCr || c == kLf;
}

// A value followed by its comma; quoted only when it holds what would split
// or cut it.
void appendValue(QString& text, const QString& value) {
    const bool quoted = value.contains(kComma) || value.contains(kQuote) || value.contains(kCr) ||
                        value.contains(kLf);
    if (quoted) {
        text += kQuote;
        for (const QChar c : value) {
            if (c == kQuote)
                text += kQuote;
            text += c;
        }
        text += kQuote;
    } else {
        text += value;
    }
    text += kComma;
}

// A header line as compared: without blanks around it and without the empty
// fields at its end that a spreadsheet adds or drops.
QStringView headerCore(QStringView line) {
    qsizetype end = line.size();
    while (end > 0 && (isBlank(line[end - 1]) || line[end - 1] == kComma))
        --end;
    qsizetype start = 0;
    while (start < end && isBlank(line[start]))
        ++start;
    return line.sliced(start, end - start);
}

bool sameHeader(QStringView line, QStringView header) {
    return headerCore(line).compare(headerCore(header), Qt::CaseInsensitive) == 0;
}

// Where a line that is not `header` is still meant for it, as a header
// line one of whose names was mistyped, dropped or changed: the first value
// that differs and the name the header has in its place. A line that holds
// fewer than half of the header's names is no header line at all (a
// product's or a category's values), and gives nothing.
std::optional<std::pair<QString, QString>> headerLookAlike(QStringView line, QStringView header) {
    // A line of many more values than the header has names is a product's
    // or a category's, however it reads: told apart before anything is cut.
    const qsizetype names = header.count(kComma) + 1;
    if (line.count(kComma) > 2 * names + 16)
        return std::nullopt;
    const QStringView core = headerCore(line);
    const QStringView headerText = headerCore(header);
    if (core.compare(headerText, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QList<QStringView> wanted = headerText.split(kComma);
    const QList<QStringView> found = core.split(kComma);
    qsizetype same = 0;
    std::optional<std::pair<QString, QString>> first;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QStringView name = wanted.at(i).trimmed();
        const QStringView there = i < found.size() ? found.at(i).trimmed() : QStringView();
        if (there.compare(name, Qt::CaseInsensitive) != 0 && !first)
            first = std::pair{there.toString(), name.toString()};
        for (const QStringView value : found) {
            if (value.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                ++same;
                break;
            }
        }
    }
    if (2 * same < wanted.size() || !first)
        return std::nullopt;
    return first;
}

// One line of the list. Line ends inside a quoted value belong to the value.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;  // of its text
    qsizetype next = 0; // where the text after its line end begins
    bool endsWithLineEnd = false;
    bool openQuote = false;
    qsizetype openedAt = 0; // the quote left open
};

// Takes the list's text apart from the front, as the remaining text.
class Reader {
public:
    explicit Reader(const QString& text) : text_(text), end_(text.size()) {
        while (end_ > 0 && isBlank(text_[end_ - 1]))
            --end_;
    }

    void skipBlanks() {
        while (pos_ < end_ && isBlank(text_[pos_]))
            ++pos_;
    }
    bool atEnd() const { return pos_ >= end_; }
    void advancePast(const Line& line) { pos_ = line.next; }

    // The line at the front, up to its first line end outside quotes (CR LF,
    // CR or LF: editors and spreadsheets write any of them); trimmed at its
    // end unless asked not to (blanks inside quotes always stay).
    Line line(bool trimmed) const {
        Line line;
        line.start = line.end = pos_;
        bool inQuotes = false;
        bool fieldStart = true;
        qsizetype afterLastQuote = pos_;
        qsizetype i = pos_;
        for (; i < end_; ++i) {
            const QChar c = text_[i];
            if (inQuotes) {
                if (c == kQuote) {
                    if (i + 1 < end_ && text_[i + 1] == kQuote) {
                        ++i;
                    } else {
                        inQuotes = false;
                        afterLastQuote = i + 1;
                    }
                }
                continue;
            }
            if (c == kCr || c == kLf) {
                line.endsWithLineEnd = true;
                break;
            }
            if (c == kQuote && fieldStart) {
                inQuotes = true;
                line.openedAt = i;
            }
            fieldStart = c == kComma;
        }
        line.openQuote = inQuotes;
        line.end = i;
        line.next = i;
        if (line.endsWithLineEnd) {
            ++line.next;
            if (text_[i] == kCr && line.next < text_.size() && text_[line.next] == kLf)
                ++line.next;
        }
        if (trimmed) {
            while (line.end > afterLastQuote && isBlank(text_[line.end - 1]))
                --line.end;
        }
        return line;
    }

    QStringView textOf(const Line& line) const {
        return QStringView(text_).sliced(line.start, line.end - line.start);
    }

    // The line's fields, counted from 0 here. A quoted value loses its
    // quotes, its doubled quotes become one, and its CR LF line breaks
    // become the CR that the project keeps.
    QStringList fields(const Line& line) const {
        QStringList fields;
        QString field;
        bool fieldStart = true;
        qsizetype i = line.start;
        while (i < line.end) {
            const QChar c = text_[i];
            if (fieldStart && c == kQuote) {
                fieldStart = false;
                for (++i; i < line.end; ++i) {
                    if (text_[i] == kQuote) {
                        if (i + 1 < line.end && text_[i + 1] == kQuote) {
                            ++i;
                        } else {
                            ++i;
                            break;
                        }
                    } else if (text_[i] == kCr && i + 1 < line.end && text_[i + 1] == kLf) {
                        ++i;
                        field += kCr;
                        continue;
                    }
                    field += text_[i];
                }
                continue;
            }
            if (c == kComma) {
                fields.append(field);
                field.clear();
                fieldStart = true;
            } else {
                field += c;
                fieldStart = false;
            }
            ++i;
        }
        fields.append(field);
        return fields;
    }

    // The number of the line of the file, counted from 1, where a position
    // stands: CR LF, CR and LF each end a line.
    int lineNumber(qsizetype position) const {
        int number = 1;
        for (qsizetype i = 0; i < position; ++i) {
            if (text_[i] == kLf ||
                (text_[i] == kCr && (i + 1 >= text_.size() || text_[i + 1] != kLf)))
                ++number;
        }
        return number;
    }

private:
    const QString& text_;
    qsizetype end_;
    qsizetype pos_ = 0;
};

QString field(const QStringList& fields, qsizetype index) {
    return index < fields.size() ? fields.at(index) : QString();
}

std::shared_ptr<Roll> newCategory(const QStringList& fields) {
    auto roll = std::make_shared<Roll>();
    for (QStringList Roll::*list : kProductColumns)
        ((*roll).*list).clear();
    roll->RollCreatedSinceChanges = false;
    roll->RollMainName = field(fields, 1);
    roll->RollMainDesc = field(fields, 2);
    roll->RollMainpath = field(fields, 3);
    roll->RollStartNumber = settings::decodeInteger(field(fields, 4));
    return roll;
}

void appendProduct(Roll& roll, const QStringList& fields) {
    for (qsizetype column = 0; column < qsizetype(std::size(kProductColumns)); ++column) {
        QString value = field(fields, column);
        if (kProductColumns[column] == &Roll::Rolloptions && value.size() < kShortestOptions)
            value = QString(kImportedOptionsLength, u'0');
        (roll.*kProductColumns[column]).append(value);
    }
}

} // namespace

std::optional<QString> productListText(const QList<std::shared_ptr<Roll>>& rolls) {
    QString text;
    int position = 0;
    for (const auto& pointer : rolls) {
        if (!pointer)
            continue;
        const Roll& roll = *pointer;
        const qsizetype products = roll.Rollcontents.size();
        for (QStringList Roll::*list : kProductColumns) {
            if ((roll.*list).size() < products)
                return std::nullopt;
        }
        text += QStringView(kProductListCategoryHeader);
        text += kCr;
        appendValue(text, QString::number(position));
        appendValue(text, roll.RollMainName);
        appendValue(text, roll.RollMainDesc);
        appendValue(text, roll.RollMainpath);
        appendValue(text, QString::number(roll.RollStartNumber));
        text += kCr;
        text += QStringView(kProductListProductHeader);
        text += kCr;
        for (qsizetype j = 0; j < products; ++j) {
            for (QStringList Roll::*list : kProductColumns)
                appendValue(text, (roll.*list).at(j));
            appendValue(text, QString()); // packages
            text += kCr;
        }
        ++position;
    }
    text.replace(kCr, QStringLiteral("\r\n"));
    return text;
}

platform::WriteResult writeProductList(const QString& path, const QString& text) {
    return platform::writeTextAtomically(path, text);
}

ProductListRead readProductList(const QString& text) {
    ProductListRead result;
    Reader reader(text);
    std::shared_ptr<Roll> latest;

    // Takes the line at the front; false, with the failure noted, when a
    // quoted value in it is never closed.
    const auto take = [&](Line& line, bool trimmed) {
        line = reader.line(trimmed);
        if (!line.openQuote)
            return true;
        result.rolls.clear();
        result.failedLine = reader.lineNumber(line.openedAt);
        result.problem = QStringLiteral("a quoted value is not closed");
        return false;
    };
    const auto isCategoryHeader = [&](const Line& line) {
        return sameHeader(reader.textOf(line), kProductListCategoryHeader);
    };
    // A line meant for one of the two header lines that is not quite it
    // would be taken for a product or skipped, and the products after it
    // lost or put into the category before: the list is refused there.
    qsizetype judgedAt = -1; // each line is judged once, however often it is taken
    const auto damagedHeader = [&](const Line& line) {
        if (line.start == judgedAt)
            return false;
        judgedAt = line.start;
        for (const auto& [header, kind] :
             {std::pair{QStringView(kProductListCategoryHeader), "category header line"},
              std::pair{QStringView(kProductListProductHeader), "product header line"}}) {
            if (const auto differs = headerLookAlike(reader.textOf(line), header)) {
                result.rolls.clear();
                result.failedLine = reader.lineNumber(line.start);
                result.problem = QStringLiteral("it is no line of the list: where the ") +
                                 QLatin1StringView(kind) + QStringLiteral(" has \"") +
                                 differs->second + QStringLiteral("\" it has \"") + differs->first +
                                 u'"';
                return true;
            }
        }
        return false;
    };
    const auto isHeader = [&](const Line& line) {
        return isCategoryHeader(line) || sameHeader(reader.textOf(line), kProductListProductHeader);
    };

    Line line;
    while (true) {
        reader.skipBlanks();
        if (reader.atEnd())
            break;
        if (!take(line, true))
            return result;
        if (damagedHeader(line))
            return result;
        if (isCategoryHeader(line)) {
            reader.advancePast(line);
            // The category line is the next one, whatever it holds, unless
            // it is a header line: then the category's own line is missing.
            if (!take(line, false))
                return result;
            if (isHeader(line) || damagedHeader(line)) {
                result.rolls.clear();
                result.failedLine = reader.lineNumber(line.start);
                result.problem = QStringLiteral(
                    "a category line (its number, name, description, folder and start number) "
                    "was expected after the category header line");
                return result;
            }
            latest = newCategory(reader.fields(line));
            result.rolls.append(latest);
            reader.advancePast(line);
        }

        reader.skipBlanks();
        if (!take(line, true))
            return result;
        if (damagedHeader(line))
            return result;
        if (sameHeader(reader.textOf(line), kProductListProductHeader))
            reader.advancePast(line);

        reader.skipBlanks();
        if (!take(line, true))
            return result;
        if (damagedHeader(line))
            return result;
        if (isCategoryHeader(line))
            continue; // the block had no product lines: it stays empty
        if (!latest) {
            // Whatever stands before the first category is not imported.
            reader.advancePast(line);
            continue;
        }
        const QStringList fields = reader.fields(line);
        if (!fields.first().isEmpty())
            appendProduct(*latest, fields);
        else if (!line.endsWithLineEnd)
            break;
        reader.advancePast(line);
    }
    return result;
}

void appendImportedCategories(Project& project, const QList<std::shared_ptr<Roll>>& rolls) {
    project.arrays.ArrayReDim();
    project.RollList.append(rolls);
}

ProductListImport importProductList(Project& project, const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return ProductListImport::NotRead;
    const QString message = QStringLiteral("Error in DB Dump");
    const auto text = platform::readTextFile(path);
    if (!text) {
        platform::showMessage(message);
        return ProductListImport::Failed;
    }
    const ProductListRead read = readProductList(*text);
    if (!read.ok()) {
        platform::showMessage(message + QStringLiteral("\nLine ") +
                              QString::number(read.failedLine) + QStringLiteral(": ") +
                              read.problem + u'.');
        return ProductListImport::Failed;
    }
    // A value holding one of the project file's own tags would lose
    // products at the next save and load.
    if (const auto breaking = firstBreakingValue(read.rolls)) {
        platform::showMessage(
            message + u'\n' +
            breakingValueMessage(*breaking, QStringLiteral("Nothing was imported")));
        return ProductListImport::Failed;
    }
    // A file that holds no category header line (another kind of file, or
    // a list whose lines a program joined) would otherwise add nothing
    // without a word.
    if (read.rolls.isEmpty()) {
        platform::showMessage(message + QStringLiteral("\nNo category was found in ") + path +
                              QStringLiteral(": a category starts with the line \"") +
                              QString::fromUtf16(kProductListCategoryHeader) +
                              QStringLiteral("\"."));
        return ProductListImport::Failed;
    }
    appendImportedCategories(project, read.rolls);
    return ProductListImport::Imported;
}

bool OptionsDatabaseDump(const Project& project) {
    const auto text = productListText(project.RollList);
    if (!text) {
        platform::showMessage(QStringLiteral("Error in DBdump"));
        return false;
    }
    const auto chosen = platform::interaction().chooseSaveFile(
        QStringLiteral("Database Dump-Excel export"), QString::fromUtf16(kProductListFileName), {});
    if (!chosen || chosen->isEmpty())
        return false;
    // A list that did not reach the disk must not pass for exported.
    const platform::WriteResult written = writeProductList(*chosen, *text);
    if (!written)
        platform::showMessage(QStringLiteral("Error in DBdump: ") + *chosen + QStringLiteral(": ") +
                              written.error);
    return bool(written);
}

ProductListImport OptionsDatabaseLoad(Project& project) {
    const auto chosen =
        platform::interaction().chooseOpenFile(QStringLiteral("Database Load-Excel import"),
                                               FileTypes::dialogFilters(QStringLiteral("anytype")));
    if (!chosen)
        return ProductListImport::NotRead;
    return importProductList(project, *chosen);
}

} // namespace merxly::model
