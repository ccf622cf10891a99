/*
 * Holds the table of file types and answers questions about it: which type a file has, whether a
 * file passes a filter, and what an open-file dialog should offer. A filter is a text of type
 * names separated by ";", which is split and then looked up name by name in the table. Files are
 * matched by the ending of their name and folders by being folders; file contents are never read.
 * Several types share endings, so a file can match more than one type, while typeOf gives just the
 * first in table order.
 */
#include "model/file_types.h"

#include "platform/mac_file_types.h"

#include <algorithm>
#include <array>

namespace merxly::model::FileTypes {
namespace {

// The order matters twice: entry() uses a Property value as the index, and typeOf returns the
// first row that matches. A new row therefore needs its Property value at the same position. Too
// few rows for kCount would still compile and leave blank entries at the end.
const std::array<FileType, kCount>& entries() {
    // Built on first use and kept until the program ends, so the references, pointers and span
    // handed out from it stay valid.
    static const std::array<FileType, kCount> table{{
        {QStringLiteral("text"), QStringLiteral("*.txt"), QStringLiteral("TEXT"),
         QStringLiteral("R*ch")},
        {QStringLiteral("anytype"), QStringLiteral("*.*"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("application/binary"), QString(), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/jpeg"), QStringLiteral(".jpe;.jpeg;.jpg"), QStringLiteral("JPEG"),
         QStringLiteral("ogle")},
        {QStringLiteral("image/gif"), QStringLiteral(".gif"), QStringLiteral("GIFf"),
         QStringLiteral("ogle")},
        {QStringLiteral("image/ief"), QStringLiteral(".ief"), QStringLiteral("IEF "),
         QStringLiteral("GKON")},
        {QStringLiteral("image/pict"), QStringLiteral(".pict;.pic;.pct"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/png"), QStringLiteral(".png"), QStringLiteral("PNGf"),
         QStringLiteral("ogle")},
        {QStringLiteral("image/svg"), QStringLiteral(".svg;.svgz"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/svg-xml"), QStringLiteral(".svg;.svgz"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/tiff"), QStringLiteral(".jfx;.tif;.tiff"), QStringLiteral("TIFF"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-bmp"), QStringLiteral(".bmp"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-fits"), QStringLiteral(".fit"), QStringLiteral("FITS"),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-macpaint"), QStringLiteral(".pntg;.pnt;.mac"),
         QStringLiteral("????"), QStringLiteral("????")},
        {QStringLiteral("image/x-macpict"), QStringLiteral(".pict"), QStringLiteral("PICT"),
         QStringLiteral("ttxt")},
        {QStringLiteral("image/x-pbm"), QStringLiteral(".pbm"), QStringLiteral("PPGM"),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-photoshop"), QStringLiteral(".psd"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-pgm"), QStringLiteral(".pgm"), QStringLiteral("PPGM"),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-pict"), QStringLiteral(".mac;.pct;.pic;.pict"),
         QStringLiteral("PICT"), QStringLiteral("????")},
        {QStringLiteral("image/x-png"), QStringLiteral(".png"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-xwd"), QStringLiteral(".x10;.x11;.xwd"), QStringLiteral("XWDd"),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-xpm"), QStringLiteral(".xpm"), QStringLiteral("XPM "),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-xpixmap"), QStringLiteral(".xpm"), QStringLiteral("XPM "),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-xbm"), QStringLiteral(".xbm"), QStringLiteral("XBM "),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-xbitmap"), QStringLiteral(".xbm"), QStringLiteral("XBM "),
         QStringLiteral("GKON")},
        {QStringLiteral("image/x-tiff"), QStringLiteral(".tif;.tiff"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-targa"), QStringLiteral(".targa;.tga"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-sgi"), QStringLiteral(".sgi;.rgb"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-rgb"), QStringLiteral(".rgb;.rgba"), QStringLiteral(".SGI"),
         QStringLiteral("ogle")},
        {QStringLiteral("image/x-quicktime"), QStringLiteral(".qtif;.qti"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("image/x-ppm"), QStringLiteral(".ppm"), QStringLiteral("PPGM"),
         QStringLiteral("GKON")},
        {QStringLiteral("special/folder"), QString(), QStringLiteral("fold"),
         QStringLiteral("MACS")},
        {QStringLiteral("css"), QStringLiteral("*.css"), QStringLiteral("????"),
         QStringLiteral("????")},
    }};
    return table;
}

// The endings of an entry without the "*" some are written with: "*.txt"
// and ".txt" both end a name in ".txt". "*.*" stays as the mark for any file.
QStringList endingsOf(const FileType& type) {
    // An entry without extensions, such as "application/binary", gives an empty list and so
    // matches no file by name.
    QStringList endings;
    for (const QString& written : type.Extensions.split(u';', Qt::SkipEmptyParts)) {
        if (written == u"*.*")
            endings << written;
        else
            endings << (written.startsWith(u'*') ? written.mid(1) : written);
    }
    return endings;
}

bool hasEnding(const QFileInfo& file, const FileType& type) {
    const QString name = file.fileName();
    for (const QString& ending : endingsOf(type)) {
        // The any-file mark is passed over, so "anytype" never matches here; matchesType deals
        // with it by name. Case does not matter: "PHOTO.JPG" ends in ".jpg".
        if (ending != u"*.*" && name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList namesIn(const QString& filterText) {
    // Skipping empty parts lets lists with a closing ";", as All() builds them, be read like those
    // without one.
    return filterText.split(u';', Qt::SkipEmptyParts);
}

} // namespace

std::span<const FileType, kCount> table() {
    return entries();
}

const FileType& entry(Property property) {
    // at() throws for a value outside the table instead of reading past its end.
    return entries().at(property);
}

// Compares names exactly, case included, and returns null for an unknown name, which callers must
// test for. The pointer is into the static table and must not be deleted.
const FileType* find(const QString& name) {
    for (const FileType& type : entries()) {
        if (type.Name == name)
            return &type;
    }
    return nullptr;
}

// The list includes "anytype" and "special/folder", so accepts() with it takes folders as well as
// files of any ending.
QString All() {
    QString all;
    for (const FileType& type : entries())
        all += type.Name + u';';
    return all;
}

// The names are written out here and have to agree with the table: a name find() does not know
// matches no file and adds nothing to a dialog filter. Folders are not in this list, unlike the
// one for dropped files.
QString longImageList() {
    return QStringLiteral(
        "image/jpeg;image/gif;image/pict;image/png;image/tiff;image/x-bmp;image/ief;"
        "image/svg;image/svg-xml;image/x-fits;image/x-macpaint;image/x-macpict;"
        "image/x-pbm;image/x-photoshop;image/x-pgm;image/x-pict;image/x-png;image/x-xwd;"
        "image/x-xpm;image/x-xpixmap;image/x-xbm;image/x-xbitmap;image/x-tiff;"
        "image/x-targa;image/x-sgi;image/x-rgb;image/x-quicktime;image/x-ppm");
}

QString droppedFileTypes() {
    QString types;
    // Relies on the image types being one unbroken run from pImageJpeg to pImageXPpm; an image
    // type added outside that run would not be accepted when dropped.
    for (int p = pImageJpeg; p <= pImageXPpm; ++p)
        types += entry(Property(p)).Name + u';';
    // Folders are added by hand because their entry lies outside the image run.
    return types + entry(pSpecialFolder).Name + u';';
}

QString typeOf(const QFileInfo& file) {
    // Comes first so that a folder whose name ends like a picture is not taken for one.
    if (file.isDir())
        return entry(pSpecialFolder).Name;
    // The first match wins where endings are shared: ".rgb" gives "image/x-sgi" and ".mac" gives
    // "image/x-macpaint", though later rows list them too. A file with no known ending gets an
    // empty name.
    for (const FileType& type : entries()) {
        if (hasEnding(file, type))
            return type.Name;
    }
    return {};
}

// Asks about one given type, so unlike typeOf it is not bound to the first match: a ".rgb" file
// matches both "image/x-sgi" and "image/x-rgb".
bool matchesType(const QFileInfo& file, const QString& name) {
    if (name == entry(pSpecialFolder).Name)
        return file.isDir();
    // Any file with a path will do, whatever its ending. The file need not exist, since only the
    // path and the folder test count.
    if (name == entry(pAnytype).Name)
        return !file.filePath().isEmpty() && !file.isDir();
    const FileType* type = find(name);
    // The null test has to come first, as the entry is dereferenced last.
    return type && !file.isDir() && hasEnding(file, *type);
}

bool accepts(const QString& filterText, const QFileInfo& file) {
    const QStringList names = namesIn(filterText);
    // One matching name is enough, and an empty filter accepts nothing.
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return matchesType(file, name); });
}

// Builds at most one dialog filter from all the named types. "image/jpeg;image/gif" becomes
// "Images (*.jpe *.jpeg *.jpg *.gif)" and "text;css" becomes "text, css (*.txt *.css)".
QStringList dialogFilters(const QString& filterText) {
    QStringList names;
    QStringList patterns;
    for (const QString& name : namesIn(filterText)) {
        // One "anytype" anywhere lifts the restriction altogether, hence an empty list. It also
        // keeps "*.*" away from the code below, which would put a second "*" before it.
        if (name == entry(pAnytype).Name)
            return {};
        const FileType* type = find(name);
        if (!type)
            continue;
        const QStringList endings = endingsOf(*type);
        // Types without endings, such as folders, are left out of the label as well as the
        // patterns.
        if (endings.isEmpty())
            continue;
        names << name;
        for (const QString& ending : endings) {
            const QString pattern = u'*' + ending;
            // Types that share endings would repeat them: "image/svg;image/svg-xml" gives "*.svg"
            // and "*.svgz" once each.
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    }
    // Also keeps the label code from running without names, where all_of would be true for an
    // empty list.
    if (patterns.isEmpty())
        return {};
    const bool allImages = std::all_of(
        names.begin(), names.end(), [](const QString& name) { return name.startsWith(u"image/"); });
    // A single type is shown by its own name, even an image type: "image/png (*.png)".
    const QString label = names.size() == 1 ? names.first()
                          : allImages       ? QStringLiteral("Images")
                                            : names.join(u", ");
    return {label + QStringLiteral(" (") + patterns.join(u' ') + u')'};
}

void setTypeOfNewFile(const QString& path, const QString& name) {
    // An unknown type name leaves the file's type and creator untouched.
    if (const FileType* type = find(name))
        platform::setMacTypeAndCreator(path, type->MacType, type->MacCreator);
}

} // namespace merxly::model::FileTypes
