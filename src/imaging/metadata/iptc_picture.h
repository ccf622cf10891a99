#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace merxly::imaging::metadata {

class ValueBudget;

// Metadata names to value texts; names are matched without regard to case,
// and storing under a name that is there replaces its value.
class MetadataDictionary {
public:
    void insert(const QString& name, const QString& value);
    std::optional<QString> value(const QString& name) const;
    // The names as last stored, with their values, in the order first stored.
    const QList<QPair<QString, QString>>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

private:
    QList<QPair<QString, QString>> entries_;
};

// The IPTC dataset name of a two-digit dataset number, in either case; the
// empty text for a number without one.
QString LookupIPTCTag(const QString& numberText);

// Reads the IPTC datasets (APP13) and the entries of the EXIF directories
// (APP1 "Exif": IFD0, the Exif directory, IFD1 and the interoperability
// directory) of a JPEG file into a dictionary from names to texts. Every read
// is bounded by the bytes there: any byte sequence gives a result.
class IPTCpicture {
public:
    // The file's bytes; false (and nothing changed) when it cannot be read.
    bool ProcessHeader(const QFileInfo& file);
    void ProcessHeader(const QByteArray& bytes);

    // Set by every read, also when empty (a file that is not a JPEG); left
    // unset when a directory holds over 1000 entries.
    std::optional<MetadataDictionary> imgEXIF;
    // One line per dataset and entry, a line closing each directory, then the
    // elapsed ticks, or "no data" when no EXIF segment was read, or "error"
    // alone when a directory was refused.
    QString EXIFOverview;
    QString JFIFData; // "0" when the first segment is not APP0
    QString JfifSize; // length of the last segment passed over before the EXIF data

private:
    bool readExif(const QByteArray& bytes, qint64 lengthAt, qint64 end,
                  MetadataDictionary& dictionary, QString& overview, ValueBudget& budget);
};

} // namespace merxly::imaging::metadata
