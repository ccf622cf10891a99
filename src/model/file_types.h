#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <span>

// The fixed table of named file types. Every place that names a kind of file
// (dialog filters, drop targets, folder scans, new files) does so by a type
// name from this table, alone or in a filter text: names separated by ";",
// with or without a trailing ";".
namespace merxly::model::FileTypes {

struct FileType {
    QString Name;
    // File-name endings separated by ";": ".jpg" or "*.txt"; "*.*" is any
    // file; empty for a type known only by its Mac codes.
    QString Extensions;
    // Four-character Mac codes, "????" for none. Kept as data; Linux files
    // carry no such codes, so they play no part in matching.
    QString MacType;
    QString MacCreator;
};

// The entries in table order.
enum Property {
    pText,
    pAnytype,
    pApplicationBinary,
    pImageJpeg,
    pImageGif,
    pImageIef,
    pImagePict,
    pImagePng,
    pImageSvg,
    pImageSvgXml,
    pImageTiff,
    pImageXBmp,
    pImageXFits,
    pImageXMacpaint,
    pImageXMacpict,
    pImageXPbm,
    pImageXPhotoshop,
    pImageXPgm,
    pImageXPict,
    pImageXPng,
    pImageXXwd,
    pImageXXpm,
    pImageXXpixmap,
    pImageXXbm,
    pImageXXbitmap,
    pImageXTiff,
    pImageXTarga,
    pImageXSgi,
    pImageXRgb,
    pImageXQuicktime,
    pImageXPpm,
    pSpecialFolder,
    pCss,
};
inline constexpr int kCount = pCss + 1;

std::span<const FileType, kCount> table();
const FileType& entry(Property property);
// The entry of that name, or nullptr.
const FileType* find(const QString& name);

// Every name in table order, each followed by ";".
QString All();
// The 28 image types in the order the image dialogs list them.
QString longImageList();
// What the product editor accepts when files are dropped on it: every image
// type of the table and "special/folder".
QString droppedFileTypes();

// The type of a file: "special/folder" for an existing folder, otherwise the
// first entry in table order one of whose endings the file name has (letter
// case ignored; "anytype" is never the answer), or "" when none has.
QString typeOf(const QFileInfo& file);

// Whether the file is of the named type: for "special/folder" whether it is
// a folder; for "anytype" whether it is not; otherwise whether its name has
// one of the type's endings, so "photo.png" is both "image/png" and
// "image/x-png".
bool matchesType(const QFileInfo& file, const QString& name);
// Whether a dialog or drop target given this filter text admits the file.
bool accepts(const QString& filterText, const QFileInfo& file);

// Qt name filters ("text (*.txt)") that offer only the files of the listed
// types, all in one filter. "anytype" gives the empty list, which every
// dialog reads as "all files". Unknown names and types without endings
// ("special/folder", "application/binary") add nothing, so a filter text
// made only of those also gives the empty list; the program never passes one.
QStringList dialogFilters(const QString& filterText);

// Gives a newly created file the Mac codes of the named type (which does
// nothing on Linux; callers still state the type so the intent stays).
void setTypeOfNewFile(const QString& path, const QString& name);

} // namespace merxly::model::FileTypes
