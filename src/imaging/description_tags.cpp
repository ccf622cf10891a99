/*
 * Fills file tags in a text by working through one tag kind after another on the same string,
 * reading from the file only what a tag that occurs asks for. The helper need guards each access
 * to the file and throws Failure, which CreateNewDesc catches itself and turns into a message, so
 * Failure does not reach the caller. An undecodable picture is milder: it adds a message and the
 * remaining tags are still filled.
 */
#include "imaging/description_tags.h"

#include "imaging/metadata/iptc_picture.h"
#include "model/file_types.h"
#include "platform/image_reading.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace merxly::imaging {
namespace {

const QString kName = QStringLiteral("<!--MerxFileName-->");
const QString kNameNoExtension = QStringLiteral("<!--MerxFileNameNoExtension-->");
const QString kSize = QStringLiteral("<!--MerxFileSize-->");
const QString kType = QStringLiteral("<!--MerxFileType-->");
const QString kCreated = QStringLiteral("<!--MerxCreationDate-->");
const QString kWidth = QStringLiteral("<!--MerxImgWidth-->");
const QString kHeight = QStringLiteral("<!--MerxImgHeight-->");
// Left open on purpose: the metadata name and "-->" are appended to form a complete tag.
const QString kExif = QStringLiteral("<!--EXIF...");

struct Failure {};

// The reference points into the caller's optional and is valid only as long as that lives. With
// mustExist false the file need not be on disk, which is enough for tags that use just its name.
const QFileInfo& need(const std::optional<QFileInfo>& file, bool mustExist = true) {
    if (!file || (mustExist && !file->isFile()))
        throw Failure{};
    return *file;
}

// Decodes the whole picture only when the first query gives no valid size. The result can still
// have a zero side, so callers test isEmpty.
QSize pictureSize(const QFileInfo& file) {
    const QSize size = platform::pictureFileSize(file.absoluteFilePath());
    if (size.isValid())
        return size;
    return platform::readPicture(file.absoluteFilePath()).size();
}

} // namespace

QString kilobyteText(qint64 bytes) {
    const double kilobytes = std::round(double(bytes) / 1024.0 * 100.0) / 100.0;
    QString text = QString::number(kilobytes, 'f', 2);
    // The decimal point stops this loop, so zeros of the whole part survive: 10240 bytes go from
    // "10.00" to "10." and then to "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

DescriptionResult CreateNewDesc(const std::optional<QFileInfo>& file, const QString& description) {
    DescriptionResult result{description, {}};
    QString& text = result.text;
    try {
        if (text.contains(kName))
            text.replace(kName, need(file, false).fileName());
        if (text.contains(kNameNoExtension)) {
            const QString name = need(file, false).fileName();
            // Only the last suffix is dropped: "a.b.jpg" gives "a.b".
            const qsizetype dot = name.lastIndexOf(u'.');
            text.replace(kNameNoExtension, dot < 0 ? name : name.left(dot));
        }
        if (text.contains(kSize))
            text.replace(kSize, kilobyteText(need(file).size()) + QStringLiteral(" kb"));
        if (text.contains(kType))
            text.replace(kType, model::FileTypes::typeOf(need(file)));
        if (text.contains(kCreated)) {
            const QFileInfo& item = need(file);
            QDateTime created = item.birthTime();
            // Not every file system keeps a creation time.
            if (!created.isValid())
                created = item.lastModified();
            text.replace(kCreated, QLocale::system().toString(created.date(), QLocale::LongFormat));
        }
        if (text.contains(kWidth) || text.contains(kHeight)) {
            const QSize size = pictureSize(need(file));
            if (size.isEmpty()) {
                result.messages << QStringLiteral("unable to open picture");
                text.replace(kWidth, QString()).replace(kHeight, QString());
            } else {
                text.replace(kWidth, QString::number(size.width()))
                    .replace(kHeight, QString::number(size.height()));
            }
        }
        // Without a file these tags stay in the text and cause no failure, unlike the tags above.
        // Tags whose name the metadata lacks also stay.
        if (text.contains(kExif) && file) {
            metadata::IPTCpicture picture;
            if (!picture.ProcessHeader(need(file)))
                throw Failure{};
            if (picture.imgEXIF) {
                for (const auto& [name, value] : picture.imgEXIF->entries())
                    text.replace(kExif + name + QStringLiteral("-->"), value);
            }
        }
    } catch (const Failure&) {
        result.messages << QStringLiteral("Error in CreateNewDesc");
        // text refers to result.text, so this discards tags already filled, while earlier messages
        // are kept.
        text.clear();
    }
    return result;
}

} // namespace merxly::imaging
