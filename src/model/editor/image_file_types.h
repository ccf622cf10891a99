#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace merxly {

// The part of the file-type table that the product editor needs: the type
// name of a file, by its extension, and the open-file filters for pictures.
namespace ImageFileTypes {

// The platform's picture effects are always present here, so every listed
// picture type is offered, not only JPEG and GIF.
inline constexpr bool kQuick = true;

inline const QString kJpeg = QStringLiteral("image/jpeg");
inline const QString kGif = QStringLiteral("image/gif");
inline const QString kFolder = QStringLiteral("special/folder");
inline const QString kText = QStringLiteral("text");

// "special/folder" for a folder, the picture or text type of a file by its
// extension (compared without regard to case), empty for other files.
QString typeNameOf(const QFileInfo& entry);

// Whether a folder load takes a file of this type.
bool acceptedByFolderLoad(const QString& typeName, bool quick = kQuick);

// Open-file filters offering the picture types a product's image may have.
QStringList pictureFilters(bool quick = kQuick);

} // namespace ImageFileTypes
} // namespace merxly
