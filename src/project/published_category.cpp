/*
 * Turns a category's inputs and its cart lines into compact values and small JSON files, and reads
 * those files back. One digest covers the settings, frame texts and starting numbers handed in for
 * a category, so two digests can be compared to see whether any of them differ. The cart line
 * records share one object builder and one parser, so what is written and what is accepted stay in
 * step. Readers check the format version first and return nothing for a record with a malformed
 * part, never a partial one.
 */
#include "project/published_category.h"

#include "platform/file_io.h"
#include "settings/catalogue.h"
#include "settings/keys/application/output.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace merxly::project {
namespace {

// The record's format; another is not read.
constexpr int kRecordVersion = 1;
// A record larger than this is no record of ours.
constexpr qint64 kRecordLimit = qint64(256) << 20;

// Puts the length in front of the bytes, so neighbouring texts can't run together: "ab" then "c"
// hashes differently from "a" then "bc". An empty text still adds its eight length bytes.
void addText(QCryptographicHash& hash, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const qint64 size = bytes.size();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(bytes);
}

} // namespace

QByteArray categoryPagesDigest(const CategoryInput& input, const site::pages::PageFrame& frame,
                               qint32 firstItem, const CategoryStart& start) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Every setting, read or not: one more than the pages need costs only
    // pages written again, one fewer a site that disagrees with itself.
    // The body tag the main index page saves at the end of every run is
    // left out: no category page reads it, and with it every run would find
    // every category changed by the run before.
    const QString indexBodyTag = keys::prefs::bodyField.name();
    for (const settings::CatalogueRow& row : settings::catalogue()) {
        if (row.name == indexBodyTag)
            continue;
        // A plain row goes in under its own name; a table goes in entry by entry, from index 0 to
        // count - 1, each under the name of that entry.
        if (!row.isTable()) {
            addText(hash, row.name);
            addText(hash, input.settings.encoded(row.name));
            continue;
        }
        for (int i = 0; i < row.count; ++i) {
            const QString name = row.entryName(i);
            addText(hash, name);
            addText(hash, input.settings.encoded(name));
        }
    }
    // These texts are hashed without names, so only their place in the list tells them apart.
    // Reordering the list changes every digest, and a frame text left out of it can change without
    // the digest noticing.
    for (const QString* text :
         {&frame.pieces.body1, &frame.pieces.body7, &frame.pieces.body2, &frame.pieces.body3,
          &frame.pieces.body4, &frame.pieces.body5, &frame.pieces.body6, &frame.preprocessing,
          &frame.head, &frame.suffix, &frame.logoBars[0], &frame.logoBars[1], &frame.bodyTags.order,
          &frame.bodyTags.product, &frame.bodyTags.noJs[0], &frame.bodyTags.noJs[1],
          &input.firstScriptDollars, &input.scriptDollars, &input.name})
        addText(hash, *text);
    // The spaces keep the numbers apart: item 1 with option 23 gives "1 23", item 12 with option 3
    // gives "12 3".
    addText(hash, QString::number(firstItem) + u' ' + QString::number(start.optionNumber) + u' ' +
                      (start.stripePhase ? u'1' : u'0') + u' ' +
                      (frame.customTemplate ? u'1' : u'0'));
    return hash.result();
}

namespace {

// Each line becomes an array of five strings told apart by position alone, so this order must
// match the one recordOf reads.
QJsonObject recordObject(const QList<site::rules::PricedItem>& lines,
                         const site::rules::MoneyRules& money) {
    QJsonArray rows;
    for (const site::rules::PricedItem& line : lines)
        rows.append(QJsonArray{line.item, line.description, line.cost, line.ship, line.category});
    return QJsonObject{{QStringLiteral("version"), kRecordVersion},
                       {QStringLiteral("lines"), rows},
                       {QStringLiteral("money"), site::rules::moneyRulesRecord(money)}};
}

} // namespace

// Hashes the record before any edition is in it, since the value can't cover itself. QJsonObject
// keeps its keys sorted, so equal lines and rules give equal text. The 16 hex digits kept are the
// first 8 bytes of the SHA-256.
QString cartLinesEdition(const QList<site::rules::PricedItem>& lines,
                         const site::rules::MoneyRules& money) {
    const QByteArray text =
        QJsonDocument(recordObject(lines, money)).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16));
}

QByteArray cartLinesRecord(const QList<site::rules::PricedItem>& lines,
                           const site::rules::MoneyRules& money) {
    QJsonObject record = recordObject(lines, money);
    record.insert(QStringLiteral("edition"), cartLinesEdition(lines, money));
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

namespace {

// The lines and rules of a record's object, or of one of its stopped sets.
std::optional<CategoryRecord> recordOf(const QJsonObject& object) {
    // Tells a record without lines from one with an empty list: "lines": [] is accepted and gives
    // no lines.
    if (!object.value(QStringLiteral("lines")).isArray())
        return std::nullopt;
    CategoryRecord read;
    for (const QJsonValue& row : object.value(QStringLiteral("lines")).toArray()) {
        const QJsonArray fields = row.toArray();
        // One bad row refuses the whole record, so a caller never takes a shortened list for the
        // full one.
        if (fields.size() != 5)
            return std::nullopt;
        for (const QJsonValue& field : fields)
            if (!field.isString())
                return std::nullopt;
        read.lines.append({fields.at(0).toString(), fields.at(1).toString(),
                           fields.at(2).toString(), fields.at(3).toString(),
                           fields.at(4).toString()});
    }
    read.money = site::rules::moneyRulesFromRecord(object.value(QStringLiteral("money")));
    return read;
}

std::optional<QJsonObject> readRecordObject(const QString& file) {
    // Only a plain file: a FIFO put there would hold the run.
    const platform::ReadResult record =
        platform::readNamedFile(file, kRecordLimit, platform::Links::Refused);
    if (!record.bytes)
        return std::nullopt;
    // Text that isn't a JSON object gives an empty object here, whose version reads as 0 and is
    // refused below.
    const QJsonObject object = QJsonDocument::fromJson(*record.bytes).object();
    if (object.value(QStringLiteral("version")).toInt() != kRecordVersion)
        return std::nullopt;
    return object;
}

} // namespace

std::optional<CategoryRecord> readCategoryRecord(const QString& file) {
    const std::optional<QJsonObject> object = readRecordObject(file);
    return object ? recordOf(*object) : std::nullopt;
}

// With no stopped sets the bytes equal those of cartLinesRecord. The edition covers the current
// lines and rules only, so adding or dropping stopped sets leaves it unchanged.
QByteArray cartLinesWritingRecord(const QList<site::rules::PricedItem>& lines,
                                  const site::rules::MoneyRules& money,
                                  const QList<StoppedWriting>& stopped) {
    QJsonObject record = recordObject(lines, money);
    record.insert(QStringLiteral("edition"), cartLinesEdition(lines, money));
    if (!stopped.isEmpty()) {
        QJsonArray sets;
        for (const StoppedWriting& set : stopped) {
            // A set that has no money rules of its own is written with the current ones.
            QJsonObject object =
                recordObject(set.record.lines, set.record.money ? *set.record.money : money);
            object.remove(QStringLiteral("version"));
            // Stored as a JSON number through a double, which is exact for whole numbers up to
            // 2^53.
            object.insert(QStringLiteral("since"), double(set.since));
            sets.append(object);
        }
        record.insert(QStringLiteral("stopped"), sets);
    }
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<WritingRecord> readWritingRecord(const QString& file) {
    const std::optional<QJsonObject> object = readRecordObject(file);
    if (!object)
        return std::nullopt;
    std::optional<CategoryRecord> now = recordOf(*object);
    if (!now)
        return std::nullopt;
    WritingRecord read{std::move(*now), {}};
    // A record without "stopped" gives an empty array and so no sets, which is how
    // cartLinesRecord's output reads here too.
    for (const QJsonValue& value : object->value(QStringLiteral("stopped")).toArray()) {
        const QJsonObject set = value.toObject();
        std::optional<CategoryRecord> record = recordOf(set);
        if (!record || !set.value(QStringLiteral("since")).isDouble())
            return std::nullopt;
        read.stopped.append(
            {std::move(*record), qint64(set.value(QStringLiteral("since")).toDouble())});
    }
    return read;
}

// Set j counts as offered when some file time lies from since[j] to since[j + 1], both ends
// included. With since 100, 200, 300 and one file time of 250, the result is false, true, true; a
// file time of exactly 200 would give true for all three. The starts must be in ascending order;
// the file times may come in any order, as a copy is sorted here.
QList<bool> setsStillOffered(const QList<qint64>& since, QList<qint64> fileTimes) {
    std::sort(fileTimes.begin(), fileTimes.end());
    QList<bool> offered;
    for (qsizetype j = 0; j < since.size(); ++j) {
        // The last set has no successor to end it, so it is offered even when there are no file
        // times.
        if (j + 1 == since.size()) {
            offered.append(true);
            break;
        }
        // The earliest file time not before the set's start is enough: if that one is past the
        // next start, all later ones are too.
        const auto first = std::lower_bound(fileTimes.cbegin(), fileTimes.cend(), since.at(j));
        offered.append(first != fileTimes.cend() && *first <= since.at(j + 1));
    }
    return offered;
}

std::optional<QList<site::rules::PricedItem>> readCartLines(const QString& file) {
    if (std::optional<CategoryRecord> record = readCategoryRecord(file))
        return std::move(record->lines);
    return std::nullopt;
}

// Sorting and dropping duplicates makes the bytes depend only on which files are named, not on
// their order or repeats.
QByteArray siteFilesRecord(QStringList files) {
    files.sort();
    files.removeDuplicates();
    QJsonArray rows;
    for (const QString& file : std::as_const(files))
        rows.append(file);
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), kRecordVersion},
                                     {QStringLiteral("files"), rows}})
               .toJson(QJsonDocument::Compact) +
           '\n';
}

std::optional<QStringList> readSiteFiles(const QString& file) {
    const platform::ReadResult record =
        platform::readNamedFile(file, kRecordLimit, platform::Links::Refused);
    if (!record.bytes)
        return std::nullopt;
    // Cart line records carry the same version number, so the check for a "files" array is what
    // keeps one from being read as a file list.
    const QJsonObject object = QJsonDocument::fromJson(*record.bytes).object();
    if (object.value(QStringLiteral("version")).toInt() != kRecordVersion ||
        !object.value(QStringLiteral("files")).isArray())
        return std::nullopt;
    QStringList files;
    for (const QJsonValue& row : object.value(QStringLiteral("files")).toArray()) {
        if (!row.isString())
            return std::nullopt;
        files.append(row.toString());
    }
    return files;
}

} // namespace merxly::project
