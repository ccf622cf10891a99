#pragma once

#include <QFileInfo>
#include <QString>

// Small conversions shared by the settings readers and writers, the page
// writers and the windows.
namespace merxly::base {

// True only for "true" in any letter case; nothing is trimmed, so " true"
// is false.
bool StringtoBool(const QString& text);

// "true" or "false", as the settings section stores Booleans.
QString BooltoString(bool value);

// The letter that names a product option's form fields: 0 -> "A" ...
// 24 -> "Y", then 25 -> "aB", 26 -> "aC" ... ("Z" and "aA" never occur, and
// pages already published depend on these names). A number whose character
// code would not be a Unicode character shows "Error in NumtoABC in prefs"
// and gives the empty text.
QString NumToABC(int n);

// The item's absolute path as stored in the project file: a folder has no
// trailing "/", the root folder is "/", and an empty item gives "".
QString GetFullPath(const QFileInfo& item);

// One colour component as at least two upper-case hexadecimal digits:
// 0 -> "00", 15 -> "0F", 255 -> "FF", 256 -> "100". A negative number is
// written as its 32-bit two's complement, as the old framework did.
QString ConvertHexColor(int n);

// Removes every single quote, double quote, carriage return and line feed,
// so the text can stand inside a JavaScript string literal of a generated
// page; nothing is put in their place.
QString JSstring(const QString& text);

// The file name of a product's own page. With useImageAsFileName it is the
// JPEG name of the product's image followed by fileSuffix ("photo.png" ->
// "photo.jpg.html"); otherwise "p00" followed by
// index + contents2HighestIndex + 2 and fileSuffix ("p001.html"), which is
// the product's position in its category counted from 1 when index is its
// place on its order page and contents2HighestIndex the highest index of the
// products on the pages already written (-1 before the first page).
QString MakeIndividualPageName(const QString& name, int index, bool useImageAsFileName,
                               const QString& fileSuffix, int contents2HighestIndex);

} // namespace merxly::base
