/*
 * Sorts files into picture types by extension alone, without opening them. One table of types and
 * extensions feeds both a reverse lookup from extension to type name and the patterns of the
 * open-file filter. A folder load first gets a type name from typeNameOf and then asks
 * acceptedByFolderLoad, which has a list of its own. That list is narrower than the table, so a
 * type can be recognised and offered in the filter yet refused by a folder load.
 */
#include "model/editor/image_file_types.h"

#include <QHash>

namespace merxly::ImageFileTypes {
namespace {

struct TypeRow {
    const char* name;
    // Lower case and without the dot, because typeNameOf lower-cases the suffix before looking it
    // up.
    QStringList extensions;
};

// Picture types with the extensions that give them. The type names without
// extensions of their own ("image/x-png", "image/x-tiff", ...) are aliases
// that no file on this system carries.
const std::vector<TypeRow>& typeRows() {
    static const std::vector<TypeRow> rows{
        {"image/jpeg", {"jpe", "jpeg", "jpg"}},
        {"image/gif", {"gif"}},
        {"image/ief", {"ief"}},
        {"image/pict", {"pict", "pct", "pic"}},
        {"image/png", {"png"}},
        {"image/svg", {"svg"}},
        {"image/tiff", {"tif", "tiff"}},
        {"image/x-bmp", {"bmp"}},
        {"image/x-fits", {"fits", "fit"}},
        {"image/x-macpaint", {"pntg", "mac"}},
        {"image/x-pbm", {"pbm"}},
        {"image/x-photoshop", {"psd"}},
        {"image/x-pgm", {"pgm"}},
        {"image/x-xwd", {"xwd"}},
        {"image/x-xpm", {"xpm"}},
        {"image/x-xbm", {"xbm"}},
        {"image/x-targa", {"tga"}},
        {"image/x-sgi", {"sgi"}},
        {"image/x-rgb", {"rgb"}},
        {"image/x-quicktime", {"qtif", "qti"}},
        {"image/x-ppm", {"ppm"}},
        {"text", {"txt", "text"}},
    };
    return rows;
}

const QHash<QString, QString>& typeByExtension() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> byExtension;
        for (const TypeRow& row : typeRows()) {
            // An extension may stand in one row only: insert replaces an earlier entry, so a
            // repeated one would take the later row's type.
            for (const QString& extension : row.extensions)
                byExtension.insert(extension, QString::fromLatin1(row.name));
        }
        return byExtension;
    }();
    return table;
}

// The types a folder load takes when every picture type is offered.
const QStringList& folderLoadTypes() {
    static const QStringList types{
        "image/jpeg",        "image/gif",    "image/pict",  "image/png",
        "image/svg",         "image/tiff",   "image/x-bmp", "image/x-macpaint",
        "image/x-photoshop", "image/x-pict", "image/x-png", "image/x-tiff",
        "image/x-targa",     "image/x-sgi",  "image/x-rgb", "image/x-quicktime",
    };
    return types;
}

} // namespace

QString typeNameOf(const QFileInfo& entry) {
    // Tested before the extension, so a folder named "pics.jpg" is still a folder.
    if (entry.isDir())
        return kFolder;
    // Only the part after the last dot counts: "photo.old.JPG" gives "jpg" and so "image/jpeg".
    return typeByExtension().value(entry.suffix().toLower());
}

bool acceptedByFolderLoad(const QString& typeName, bool quick) {
    if (!quick)
        return typeName == kJpeg || typeName == kGif;
    // An empty type name, as unknown extensions get, is not in the list and is refused; so are
    // "image/ief" and "image/x-ppm".
    return folderLoadTypes().contains(typeName);
}

QStringList pictureFilters(bool quick) {
    QStringList patterns;
    for (const TypeRow& row : typeRows()) {
        const QString name = QString::fromLatin1(row.name);
        if (name == kText || (!quick && name != kJpeg && name != kGif))
            continue;
        for (const QString& extension : row.extensions)
            patterns << "*." + extension;
    }
    // One filter holds all patterns; with quick false it reads "Images (*.jpe *.jpeg *.jpg
    // *.gif)".
    return {QStringLiteral("Images (") + patterns.join(u' ') + u')'};
}

} // namespace merxly::ImageFileTypes
