#include "imaging/metadata/iptc_picture.h"

#include "imaging/metadata/exif_format.h"
#include "platform/file_io.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QtEndian>

namespace merxly::imaging::metadata {

// What one picture may make the reader take in. Real values are a few dozen
// bytes; without a bound, a small file whose entries all share one large
// value (or whose directories point back at each other) is worth gigabytes
// of text.
constexpr qint64 kValueBytes = 4 * 1024;
constexpr qint64 kPictureValueBytes = 64 * 1024;
// Directory entries read from one picture, over all its Exif segments: four
// full directories. A camera writes one segment of a few hundred entries; a
// file of hundreds of segments would otherwise be read for seconds.
constexpr qint64 kPictureEntries = 4 * 1000;

// The value bytes and directory entries still to be read from the picture at
// hand.
class ValueBudget {
public:
    // How many of `wanted` entries may be read; they are taken.
    qint64 takeEntries(qint64 wanted) {
        const qint64 granted = qBound<qint64>(0, wanted, entriesLeft_);
        entriesLeft_ -= granted;
        return granted;
    }
    // How many of `wanted` bytes may be read; they are taken from the budget.
    qint64 take(qint64 wanted) {
        const qint64 granted = qBound<qint64>(0, wanted, qMin(kValueBytes, left_));
        left_ -= granted;
        return granted;
    }
    // Bytes taken but not there to read.
    void giveBack(qint64 unused) { left_ += qMax<qint64>(0, unused); }

private:
    qint64 left_ = kPictureValueBytes;
    qint64 entriesLeft_ = kPictureEntries;
};

namespace {

// More entries than this in one directory refuse the whole EXIF data.
constexpr quint32 kEntryLimit = 1000;

// Bounded reads of a part of the bytes: what lies past its end reads as 0,
// or is left out of a byte string.
class Window {
public:
    Window(const QByteArray& bytes, qint64 start, qint64 end)
        : bytes_(bytes), start_(start), end_(qMin<qint64>(end, bytes.size())) {}

    qint64 size() const { return qMax<qint64>(0, end_ - start_); }
    QByteArray bytes(qint64 offset, qint64 count) const {
        if (offset < 0 || count <= 0 || offset >= size())
            return {};
        return bytes_.mid(start_ + offset, qMin(count, size() - offset));
    }
    QByteArray padded(qint64 offset, qint64 count) const {
        return bytes(offset, count).leftJustified(count, '\0', true);
    }
    quint32 number(qint64 offset, int count, bool intel) const {
        const QByteArray raw = padded(offset, count);
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value |= quint32(uchar(raw[intel ? i : count - 1 - i])) << (8 * i);
        return value;
    }

private:
    const QByteArray& bytes_;
    qint64 start_;
    qint64 end_;
};

QString hexText(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes)
        text += Hex2(uchar(c));
    return text;
}

const QString kLineEnd = QStringLiteral("\n");

QString separator(const QString& directory) {
    const QString stars(31, u'*');
    return stars + QStringLiteral("End of ") + directory + stars + kLineEnd;
}

void readIptcBlock(const Window& payload, MetadataDictionary& dictionary, QString& overview,
                   ValueBudget& budget) {
    // The block is the first resource of the segment, with an empty name.
    const qint64 length = payload.number(24, 2, false);
    const QByteArray data = payload.bytes(26, length);
    qint64 at = 0;
    while (at + 5 <= data.size()) {
        const Window dataset(data, at, data.size());
        const QString number = Hex2(uchar(data[at + 2]));
        const qint64 size = dataset.number(3, 2, false);
        const qint64 granted = budget.take(size);
        const QByteArray bytes = dataset.bytes(5, granted);
        budget.giveBack(granted - bytes.size());
        const QString value = platform::decodeText(bytes).trimmed();
        const QString name = LookupIPTCTag(number).trimmed();
        overview += QStringLiteral("Tag Name = ") + name + u'\t' + QStringLiteral(" TagValue = ") +
                    value + kLineEnd;
        dictionary.insert(name, value);
        at += 5 + size;
    }
}

} // namespace

void MetadataDictionary::insert(const QString& name, const QString& value) {
    for (auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry = {name, value};
            return;
        }
    }
    entries_.append({name, value});
}

std::optional<QString> MetadataDictionary::value(const QString& name) const {
    for (const auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

QString LookupIPTCTag(const QString& numberText) {
    static const QList<QPair<QString, QString>> names{
        {"50", "Byline"},
        {"55", "BylineTitle"},
        {"6E", "Credits"},
        {"73", "Source"},
        {"05", "ObjectName"},
        {"37", "DateCreated"},
        {"5A", "City"},
        {"5F", "State"},
        {"65", "Country"},
        {"67", "OriginalTransmissionReference"},
        {"74", "CopyrightNotice"},
        {"78", "Caption"},
        {"7A", "CaptionWriter"},
        {"69", "Headline"},
        {"28", "SpecialInstructions"},
        {"0F", "Category"},
        {"14", "SupplementalCategories"},
        {"19", "Keywords"},
    };
    for (const auto& row : names) {
        if (row.first.compare(numberText, Qt::CaseInsensitive) == 0)
            return row.second;
    }
    return {};
}

bool IPTCpicture::ProcessHeader(const QFileInfo& file) {
    QFile stream(file.absoluteFilePath());
    if (!stream.open(QIODevice::ReadOnly))
        return false;
    // Mapped, so that a large picture is not copied to find its first segments.
    if (uchar* mapped = stream.map(0, stream.size())) {
        ProcessHeader(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                              qsizetype(stream.size())));
        stream.unmap(mapped);
    } else {
        ProcessHeader(stream.readAll());
    }
    return true;
}

void IPTCpicture::ProcessHeader(const QByteArray& bytes) {
    QElapsedTimer started;
    started.start();
    MetadataDictionary dictionary;
    QString overview;
    bool exifRead = false;
    ValueBudget budget;
    // A segment that repeats one read before adds nothing: its directories
    // are read once.
    QSet<QByteArrayView> exifSegments;
    const auto byteAt = [&bytes](qint64 at) { return uchar(bytes[qsizetype(at)]); };

    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xD8) {
        const qint64 size = bytes.size();
        qint64 at = 2;
        bool first = true;
        // Segment by segment, by their lengths, up to the scan.
        while (at < size && byteAt(at) == 0xFF) {
            while (at < size && byteAt(at) == 0xFF) // fill bytes
                ++at;
            if (at >= size)
                break;
            const int marker = byteAt(at++);
            if (first && marker != 0xE0)
                JFIFData = QStringLiteral("0");
            first = false;
            if (marker == 0xD9 || marker == 0xDA) // end of image, start of scan
                break;
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // no length
                continue;
            const qint64 length = Window(bytes, at, size).number(0, 2, false);
            if (length < 2 || at + 2 > size)
                break;
            const qint64 end = qMin(at + length, size);
            const Window payload(bytes, at + 2, end);
            if (marker == 0xED) {
                readIptcBlock(payload, dictionary, overview, budget);
            } else if (marker == 0xE1 && payload.bytes(0, 6) == QByteArray("Exif\0\0", 6)) {
                const QByteArrayView segment(bytes.constData() + at, end - at);
                if (!exifSegments.contains(segment)) {
                    exifSegments.insert(segment);
                    if (!readExif(bytes, at, end, dictionary, overview, budget))
                        return;
                }
                exifRead = true;
            } else if (!exifRead) {
                JfifSize = QString::number(length);
            }
            at += length;
        }
    }
    imgEXIF = dictionary;
    // Ticks of a sixtieth of a second.
    EXIFOverview = overview + (exifRead ? QString::number(started.elapsed() * 60 / 1000)
                                        : QStringLiteral("no data"));
}

bool IPTCpicture::readExif(const QByteArray& bytes, qint64 lengthAt, qint64 end,
                           MetadataDictionary& dictionary, QString& overview, ValueBudget& budget) {
    // Offsets count from the byte-order mark, ten bytes past the marker.
    const Window tiff(bytes, lengthAt + 8, end);
    const bool intel = tiff.bytes(0, 2) == "II";
    const qint64 ifd0 = qMax<qint64>(8, tiff.number(4, 4, intel));

    // Directories that point at one another are read once each.
    QSet<qint64> visited;
    // Reads one directory; false when it is refused. A directory read
    // before is passed over and links to nothing further.
    const auto readDirectory = [&](qint64 offset, const QString& name, qint64* exifOffset,
                                   qint64* interoperability, qint64* linkAt) {
        if (visited.contains(offset)) {
            if (linkAt)
                *linkAt = -1;
            return true;
        }
        visited.insert(offset);
        quint32 count = tiff.number(offset, 2, intel);
        if (count > kEntryLimit)
            return false;
        // Only the entries the data holds, and those the picture's budget
        // leaves.
        count = quint32(qBound<qint64>(0, (tiff.size() - offset - 2) / 12, count));
        const quint32 granted = quint32(budget.takeEntries(count));
        for (quint32 i = 0; i < granted; ++i) {
            const qint64 at = offset + 2 + 12 * qint64(i);
            QString tagText = hexText(tiff.padded(at, 2));
            QString typeText = hexText(tiff.padded(at + 2, 2));
            QString countText = hexText(tiff.padded(at + 4, 4));
            if (intel) {
                tagText = intel2Moto(tagText);
                typeText = intel2Moto(typeText);
                countText = intel2Moto(countText);
            }
            const QString tagName = LookupTag(tagText).trimmed();
            const EntryType type = LookUpType(typeText);
            EntryValue value;
            value.length = qint64(countText.toULongLong(nullptr, 16)) * type.size;
            if (value.length > 4) {
                value.inField = false;
                const qint64 granted = budget.take(value.length);
                value.bytes = tiff.bytes(tiff.number(at + 8, 4, intel), granted);
                budget.giveBack(granted - value.bytes.size());
            } else {
                value.bytes = tiff.padded(at + 8, 4);
            }
            const QString formatted = FormatData(type.name, tagText, intel, value).trimmed();
            overview += QStringLiteral("Tag Name = ") + tagName + u'\t' +
                        QStringLiteral(" Tag type = ") + type.name + u'\t' +
                        QStringLiteral(" TagValue = ") + formatted + kLineEnd;
            dictionary.insert(tagName, formatted);
            const qint64 tag = tagText.toLongLong(nullptr, 16);
            if (exifOffset && tag == 0x8769)
                *exifOffset = formatted.toLongLong();
            if (interoperability && tag == 0xA005) {
                const QString field = hexText(tiff.padded(at + 8, 4));
                *interoperability = (intel ? intel2Moto(field) : field).toLongLong(nullptr, 16);
            }
        }
        overview += separator(name);
        if (linkAt)
            *linkAt = offset + 2 + 12 * qint64(count);
        return true;
    };

    const auto refuse = [this] {
        EXIFOverview = QStringLiteral("error");
        return false;
    };
    qint64 exifOffset = 0;
    qint64 linkAt = 0;
    if (!readDirectory(ifd0, QStringLiteral("IFD0"), &exifOffset, nullptr, &linkAt))
        return refuse();
    const qint64 ifd1 = tiff.number(linkAt, 4, intel);
    // Without an Exif directory there is nothing further to follow.
    if (exifOffset <= 0)
        return true;
    qint64 interoperability = 0;
    if (!readDirectory(exifOffset, QStringLiteral("SubIFD"), nullptr, &interoperability, nullptr))
        return refuse();
    if (ifd1 == 0)
        return true;
    if (!readDirectory(ifd1, QStringLiteral("IFD1"), nullptr, nullptr, nullptr))
        return refuse();
    if (interoperability == 0)
        return true;
    if (!readDirectory(interoperability, QStringLiteral("interOperabilityIFD"), nullptr, nullptr,
                       nullptr))
        return refuse();
    return true;
}

} // namespace merxly::imaging::metadata
