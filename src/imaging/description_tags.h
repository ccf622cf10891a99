#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::imaging {

struct DescriptionResult {
    QString text;
    // For the caller to show: "unable to open picture", "Error in CreateNewDesc".
    QStringList messages;
};

// Fills the file's tags in a product description or a watermark text:
// "<!--MerxFileName-->", "<!--MerxFileNameNoExtension-->", "<!--MerxFileSize-->",
// "<!--MerxFileType-->", "<!--MerxCreationDate-->", "<!--MerxImgWidth-->",
// "<!--MerxImgHeight-->", and "<!--EXIF..." + a metadata name + "-->" for each
// name the picture's metadata holds. A tag is looked for only where it
// occurs, so a text without tags reads nothing. A picture that cannot be
// decoded empties the two size tags; a file tag without a file (or that
// cannot be read) gives the empty text and "Error in CreateNewDesc".
DescriptionResult CreateNewDesc(const std::optional<QFileInfo>& file, const QString& description);

// The file's length in kilobytes with at most two decimals ("1.5", "1.25").
QString kilobyteText(qint64 bytes);

} // namespace merxly::imaging
