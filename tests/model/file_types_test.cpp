/*
 * Checks the table of file types and the functions built on it: lookup by name, finding the type
 * of a file, testing a file against a filter, and making the patterns for a file dialog. A filter
 * is a text of type names separated by semicolons. The ordinary files are mere names that are not
 * created, as the ending decides, while folders are made on disk because they are known by what
 * they are. Several checks walk the whole table, so they cover a new entry without a new case.
 */
#include "model/file_types.h"
#include "support/temp_home.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace merxly::model::FileTypes {
namespace {

QStringList names(const QString& filterText) {
    // A list may end in a semicolon, which would otherwise give an empty last name.
    return filterText.split(u';', Qt::SkipEmptyParts);
}

TEST(FileTypesTest, AllListsEveryNameInTableOrder) {
    const QString all = All();
    EXPECT_TRUE(all.startsWith(QStringLiteral("text;anytype;")));
    EXPECT_TRUE(all.endsWith(QStringLiteral(";css;")));
    // A second call must give the same text, with nothing added to that of the first.
    EXPECT_EQ(All(), all);
    QStringList expected;
    for (const FileType& type : table())
        expected << type.Name;
    // Every name closed by a semicolon, none empty or doubled up.
    EXPECT_EQ(all, expected.join(u';') + u';');
    EXPECT_EQ(expected.size(), kCount);
    // A set drops repeats, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), kCount);
}

TEST(FileTypesTest, EntriesKeepTheirCodes) {
    for (const FileType& type : table()) {
        SCOPED_TRACE(type.Name.toStdString());
        // The codes are four characters long, and a shorter one is padded with a space, as IEF is
        // below.
        EXPECT_EQ(type.MacType.size(), 4);
        EXPECT_EQ(type.MacCreator.size(), 4);
        // Addresses are compared, so find must hand out the entry of the table itself. The second
        // of two entries sharing a name would fail here.
        EXPECT_EQ(find(type.Name), &type);
    }
    EXPECT_EQ(entry(pText).MacType, QStringLiteral("TEXT"));
    EXPECT_EQ(entry(pText).MacCreator, QStringLiteral("R*ch"));
    EXPECT_EQ(entry(pImageIef).MacType, QStringLiteral("IEF "));
    EXPECT_EQ(entry(pImageXRgb).MacType, QStringLiteral(".SGI"));
    EXPECT_EQ(entry(pSpecialFolder).Name, QStringLiteral("special/folder"));
    EXPECT_TRUE(entry(pApplicationBinary).Extensions.isEmpty());
    EXPECT_EQ(entry(pCss).Extensions, QStringLiteral("*.css"));
    // Type names are matched by exact case, unlike the endings of files.
    EXPECT_EQ(find(QStringLiteral("image/JPEG")), nullptr);
}

TEST(FileTypesTest, ImageListsNameEveryImageTypeOnce) {
    QStringList imageTypes;
    // The image types must stand side by side in the enum from pImageJpeg to pImageXPpm. One added
    // outside that range would not be expected in the lists below.
    for (int p = pImageJpeg; p <= pImageXPpm; ++p)
        imageTypes << entry(Property(p)).Name;
    const QStringList longList = names(longImageList());
    // The order of the long list is free, so it is compared as a set, and the length catches a
    // name listed twice. The list for dropped files must keep the enum order and end with the
    // folder type.
    EXPECT_EQ(longList.size(), imageTypes.size());
    EXPECT_EQ(QSet<QString>(longList.begin(), longList.end()),
              QSet<QString>(imageTypes.begin(), imageTypes.end()));
    EXPECT_EQ(names(droppedFileTypes()),
              imageTypes + QStringList{QStringLiteral("special/folder")});
}

using FileTypeOfTest = test::TempHomeTest;

TEST_F(FileTypeOfTest, FileTakesTheFirstEntryListingItsEnding) {
    // The case of an ending is ignored, and only the part after the last dot counts, so x.tiff.bak
    // has no type. A file without a match gives an empty text and not anytype, even though a
    // filter of anytype would admit it.
    const std::pair<const char*, const char*> cases[] = {
        {"a.txt", "text"},
        {"photo.jpe", "image/jpeg"},
        {"PHOTO.JPG", "image/jpeg"},
        {"x.png", "image/png"},
        {"x.svgz", "image/svg"},
        {"x.pict", "image/pict"},
        {"x.tif", "image/tiff"},
        {"x.rgb", "image/x-sgi"},
        {"x.rgba", "image/x-rgb"},
        {"x.mac", "image/x-macpaint"},
        {"x.xpm", "image/x-xpm"},
        {"style.css", "css"},
        {"README", ""},
        {"notes.doc", ""},
        {"x.tiff.bak", ""},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(typeOf(QFileInfo(path(QString::fromUtf8(name)))), QString::fromUtf8(expected));
    }
    EXPECT_EQ(typeOf(QFileInfo(home())), QStringLiteral("special/folder"));
    // A folder is a folder whatever its name looks like.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("album.jpg")));
    EXPECT_EQ(typeOf(QFileInfo(path(QStringLiteral("album.jpg")))),
              QStringLiteral("special/folder"));
}

TEST_F(FileTypeOfTest, EveryEndingGivesATypeThatListsIt) {
    for (const FileType& type : table()) {
        // Taken as a copy, since the star is cut off below.
        for (QString ending : type.Extensions.split(u';', Qt::SkipEmptyParts)) {
            // The catch-all pattern names no ending to build a file from.
            if (ending == u"*.*")
                continue;
            if (ending.startsWith(u'*'))
                ending.remove(0, 1);
            SCOPED_TRACE(ending.toStdString());
            const QFileInfo file(path(QStringLiteral("file") + ending));
            // The type found may differ from the one being walked: .png belongs to both image/png
            // and image/x-png, and the first entry wins. The file must still match both, so both
            // names are checked below.
            const FileType* found = find(typeOf(file));
            ASSERT_NE(found, nullptr);
            EXPECT_NE(found->Name, QStringLiteral("anytype"));
            EXPECT_TRUE(matchesType(file, found->Name));
            EXPECT_TRUE(matchesType(file, type.Name));
        }
    }
}

TEST_F(FileTypeOfTest, FiltersAdmitTheirTypesOnly) {
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("Pics")));
    const QFileInfo folder(path(QStringLiteral("Pics")));
    const QFileInfo png(path(QStringLiteral("p.png")));
    const QFileInfo unknown(path(QStringLiteral("data.xyz")));
    const QFileInfo text(path(QStringLiteral("list.TXT")));

    struct Case {
        QString filter;
        bool folder, png, unknown, text;
    };
    // anytype admits files but no folder; the full list admits the folder because it also holds
    // special/folder. image/x-png admits p.png although typeOf names image/png, so a filter is
    // tested by its own types and not by the one found first. An unknown name or an empty filter
    // admits nothing.
    const Case cases[] = {
        {QStringLiteral("anytype"), false, true, true, true},
        {All(), true, true, true, true},
        {QStringLiteral("text"), false, false, false, true},
        {QStringLiteral("image/jpeg;image/gif;"), false, false, false, false},
        {QStringLiteral("image/x-png"), false, true, false, false},
        {longImageList(), false, true, false, false},
        {droppedFileTypes(), true, true, false, false},
        {QStringLiteral("special/folder"), true, false, false, false},
        {QStringLiteral("css"), false, false, false, false},
        {QStringLiteral("no/such;"), false, false, false, false},
        {QString(), false, false, false, false},
    };
    for (const Case& c : cases) {
        // The full lists are long, so the trace shows only their start.
        SCOPED_TRACE(c.filter.left(40).toStdString());
        EXPECT_EQ(accepts(c.filter, folder), c.folder);
        EXPECT_EQ(accepts(c.filter, png), c.png);
        EXPECT_EQ(accepts(c.filter, unknown), c.unknown);
        EXPECT_EQ(accepts(c.filter, text), c.text);
    }
}

TEST(FileTypesTest, DialogFiltersOfferTheListedEndingsInOneFilter) {
    // Several image types share the label Images, while other types are listed by name. A closing
    // semicolon makes no difference, an ending shared by two types appears once, and an unknown
    // name is skipped. anytype, the full list and the folder type give no filter.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("text"), {QStringLiteral("text (*.txt)")}},
        {QStringLiteral("css"), {QStringLiteral("css (*.css)")}},
        {QStringLiteral("image/jpeg;image/gif;"),
         {QStringLiteral("Images (*.jpe *.jpeg *.jpg *.gif)")}},
        {QStringLiteral("image/jpeg;image/gif"),
         {QStringLiteral("Images (*.jpe *.jpeg *.jpg *.gif)")}},
        {QStringLiteral("text;css;"), {QStringLiteral("text, css (*.txt *.css)")}},
        {QStringLiteral("image/png;image/x-png;no/such"), {QStringLiteral("Images (*.png)")}},
        {QStringLiteral("anytype"), {}},
        {All(), {}},
        {QStringLiteral("special/folder"), {}},
    };
    for (const auto& [filter, expected] : cases) {
        SCOPED_TRACE(filter.left(40).toStdString());
        EXPECT_EQ(dialogFilters(filter), expected);
    }
}

TEST(FileTypesTest, LongImageListFilterMatchesWhatItAccepts) {
    const QStringList filters = dialogFilters(longImageList());
    ASSERT_EQ(filters.size(), 1);
    // The filter reads like Images (*.a *.b), so this keeps what follows the opening bracket and
    // chops off the closing one.
    const QString patterns = filters.first().section(u'(', 1).chopped(1);
    const QStringList list = patterns.split(u' ');
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size());
    for (const QString& pattern : list) {
        SCOPED_TRACE(pattern.toStdString());
        ASSERT_TRUE(pattern.startsWith(QStringLiteral("*.")));
        // Dropping the star turns *.jpg into /none/x.jpg, a file that need not exist.
        EXPECT_TRUE(
            accepts(longImageList(), QFileInfo(QStringLiteral("/none/x") + pattern.mid(1))));
    }
}

} // namespace
} // namespace merxly::model::FileTypes
