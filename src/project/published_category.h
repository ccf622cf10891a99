#pragma once

#include "project/category_writer.h"
#include "site/rules/money_rules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::project {

// What a category's pages were written from, besides its products, as one
// digest: every setting its pages read, its frame and name, its first item
// number, the currency signs of its cart scripts and where its numbering
// starts. Pages written from the
// same digest and the same products are the same pages.
QByteArray categoryPagesDigest(const CategoryInput& input, const site::pages::PageFrame& frame,
                               qint32 firstItem, const CategoryStart& start);

// The lines a category's pages put into the cart, kept in its folder under
// kCartLinesName once they are written: a category the run leaves as it is
// (unchanged or locked) is priced by the lines its pages offer, not by the
// settings of today. A dot-file, as it is no page of the shop; it holds
// nothing its pages do not show.
// The record holds the money rules its pages count by too.
inline constexpr QStringView kCartLinesName = u".merxly-cart-lines";
// A category written into its folder in place has old pages and new ones
// side by side until its last is written: from before its first, the
// record of the lines and rules of the new ones lies beside the other one
// under this name, so that a run that follows a stop in the middle prices
// both, and it goes once the category is whole.
inline constexpr QStringView kCartLinesWritingName = u".merxly-cart-lines-writing";
// The record names its edition, a digest of what it holds: while a run puts
// the category in place, the order scripts read it to tell its old pages
// from its new ones.
QByteArray cartLinesRecord(const QList<site::rules::PricedItem>& lines,
                           const site::rules::MoneyRules& money);
QString cartLinesEdition(const QList<site::rules::PricedItem>& lines,
                         const site::rules::MoneyRules& money);
// The lines the record holds; nothing when it is missing or not one.
std::optional<QList<site::rules::PricedItem>> readCartLines(const QString& file);
// The lines and the money rules the record holds; no rules when a record
// of an older publish holds none.
struct CategoryRecord {
    QList<site::rules::PricedItem> lines;
    std::optional<site::rules::MoneyRules> money;
};
std::optional<CategoryRecord> readCategoryRecord(const QString& file);

// The record of a category written in place (kCartLinesWritingName) holds
// the lines and rules of the run writing it, as the record above does, and
// those of each earlier run that stopped in the middle of the category,
// whose pages may be on disk still: each with the time its record was
// written, just before that run's first page, by the disk's clock (the
// time the disk gave the record's file), oldest first. An older release's
// record holds the first alone.
struct StoppedWriting {
    CategoryRecord record;
    qint64 since = 0; // milliseconds since 1970
};
struct WritingRecord {
    CategoryRecord now;
    QList<StoppedWriting> stopped;
};
QByteArray cartLinesWritingRecord(const QList<site::rules::PricedItem>& lines,
                                  const site::rules::MoneyRules& money,
                                  const QList<StoppedWriting>& stopped);
std::optional<WritingRecord> readWritingRecord(const QString& file);

// Which of the sets of the runs that wrote a category in place, each begun
// at `since` (ascending), its pages may still offer, by `fileTimes`, the
// modification times of the files in its folder: a page keeps the time it
// was written, so the set of a run whose every page a later run wrote
// again has no file from its own beginning to the next one's, either end
// counted, as a disk's clock counts coarsely. The last set is always
// kept: its run's pages are there for all its files say.
QList<bool> setsStillOffered(const QList<qint64>& since, QList<qint64> fileTimes);

// The files the publish wrote into a category folder, by their paths inside
// it, kept there under kSiteFilesName: what a run takes away once the
// project no longer has the category, leaving every other file, which is
// the merchant's.
inline constexpr QStringView kSiteFilesName = u".merxly-site-files";
QByteArray siteFilesRecord(QStringList files);
// The paths the record holds; nothing when it is missing or not one.
std::optional<QStringList> readSiteFiles(const QString& file);

} // namespace merxly::project
