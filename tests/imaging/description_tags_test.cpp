/*
 * Runs CreateNewDesc over short texts with tags in them and compares both halves of its result,
 * the text and the messages. Each test writes its own files under the fixture's temporary folder
 * first, so sizes, names and metadata are known to the byte. The cases separate three outcomes: a
 * tag is filled, a tag stays as written, or the text comes back empty with an error message. A
 * second fixture checks SavedSetupsLoad, whose missing list of names means failure while an empty
 * list means an empty folder.
 */
#include "imaging/description_tags.h"
#include "imaging/watermark/saved_setups.h"

#include "imaging/jpeg_builder.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace merxly::imaging {
namespace {

class DescriptionTagsTest : public test::TempHomeTest {
protected:
    // Writes before it makes the QFileInfo, so what the info reports is the finished file.
    QFileInfo file(const QString& name, const QByteArray& bytes) {
        test::writeBytes(path(name), bytes);
        return QFileInfo(path(name));
    }
};

TEST_F(DescriptionTagsTest, FileTagsAreFilledWhereTheyOccur) {
    // A kb is 1024 bytes here: 1536 / 1024 gives 1.5 and 1280 / 1024 gives 1.25. The two dots in
    // the name show that only the last suffix is cut off.
    const QFileInfo notes = file("notes.v2.txt", QByteArray(1536, 'x'));
    const QFileInfo plain = file("README", QByteArray(1280, 'x'));
    const struct {
        QFileInfo item;
        const char* text;
        const char* expected;
    } cases[] = {
        {notes, "plain text", "plain text"},
        {notes, "<!--MerxFileName--> and <!--MerxFileName-->", "notes.v2.txt and notes.v2.txt"},
        {notes, "<!--MerxFileNameNoExtension-->", "notes.v2"},
        {plain, "<!--MerxFileNameNoExtension-->/<!--MerxFileName-->", "README/README"},
        {notes, "<!--MerxFileSize-->", "1.5 kb"},
        {plain, "<!--MerxFileSize-->", "1.25 kb"},
        {notes, "<!--MerxFileType-->", "text"},
    };
    for (const auto& c : cases) {
        const DescriptionResult result = CreateNewDesc(c.item, c.text);
        EXPECT_EQ(result.text, c.expected) << c.text;
        EXPECT_TRUE(result.messages.isEmpty()) << c.text;
    }
    // The date depends on when the test runs, so it is only checked for being there.
    EXPECT_FALSE(CreateNewDesc(notes, "<!--MerxCreationDate-->").text.isEmpty());
}

TEST_F(DescriptionTagsTest, PictureSizesAndPicturesThatDoNotOpen) {
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path("red.png")));
    EXPECT_EQ(
        CreateNewDesc(QFileInfo(path("red.png")), "<!--MerxImgWidth-->x<!--MerxImgHeight-->").text,
        "7x3");

    // Both size tags become empty and the letter between them stays, hence "broken.jpg: x". Two
    // tags need the picture, yet the message comes once.
    const DescriptionResult broken =
        CreateNewDesc(file("broken.jpg", "not a picture"),
                      "<!--MerxFileName-->: <!--MerxImgWidth-->x<!--MerxImgHeight-->");
    EXPECT_EQ(broken.text, "broken.jpg: x");
    EXPECT_EQ(broken.messages, QStringList{"unable to open picture"});
}

TEST_F(DescriptionTagsTest, MetadataTagsTakeThePicturesValues) {
    namespace jpeg = test::jpeg;
    jpeg::Exif exif;
    // Without the link, IFD0 holds just the two entries given below.
    exif.linkExif = false;
    exif.ifd0 = {jpeg::ascii(0x010F, "Canon"), jpeg::ascii(0x0110, "EOS")};
    // Dataset 2:5 is IPTC's object name, so one tag prefix reaches both EXIF and IPTC values. The
    // photo has no FNumber, and that tag must survive between filled ones.
    const QFileInfo photo =
        file("photo.jpg", jpeg::file({jpeg::app1(exif), jpeg::app13({{2, 0x05, "Vase"}})}));
    const DescriptionResult result =
        CreateNewDesc(photo, "<!--EXIF...Make--> <!--EXIF...Model--> <!--EXIF...ObjectName--> "
                             "<!--EXIF...FNumber--> <!--EXIF...Make-->");
    EXPECT_EQ(result.text, "Canon EOS Vase <!--EXIF...FNumber--> Canon");
    EXPECT_TRUE(result.messages.isEmpty());

    // A picture without metadata leaves the tags as they are.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path("plain.png")));
    EXPECT_EQ(CreateNewDesc(QFileInfo(path("plain.png")), "<!--EXIF...Make-->").text,
              "<!--EXIF...Make-->");
}

TEST_F(DescriptionTagsTest, MissingFilesAndNoFile) {
    // Without a file, metadata tags stay; a file tag is an error.
    const DescriptionResult exifOnly = CreateNewDesc(std::nullopt, "<!--EXIF...Make--> x");
    EXPECT_EQ(exifOnly.text, "<!--EXIF...Make--> x");
    EXPECT_TRUE(exifOnly.messages.isEmpty());
    for (const char* text : {"<!--MerxFileName-->", "<!--MerxImgWidth-->"}) {
        const DescriptionResult result = CreateNewDesc(std::nullopt, text);
        EXPECT_EQ(result.text, "") << text;
        EXPECT_EQ(result.messages, QStringList{"Error in CreateNewDesc"}) << text;
    }
    // A picture that is gone: its name is known, nothing else.
    const QFileInfo gone(path("gone.jpg"));
    EXPECT_EQ(CreateNewDesc(gone, "<!--MerxFileName-->").text, "gone.jpg");
    // The metadata tag that stays when there is no file at all is an error when the file is named
    // but missing.
    for (const char* text : {"<!--MerxFileSize-->", "<!--EXIF...Make-->"}) {
        const DescriptionResult result = CreateNewDesc(gone, text);
        EXPECT_EQ(result.text, "") << text;
        EXPECT_EQ(result.messages, QStringList{"Error in CreateNewDesc"}) << text;
    }
}

class SavedSetupsTest : public test::TempHomeTest {};

TEST_F(SavedSetupsTest, ListsTheSetupFilesByName) {
    const QString folder = path("config/watermark");
    const SetupListing first = SavedSetupsLoad(folder);
    ASSERT_TRUE(first.names.has_value());
    EXPECT_TRUE(first.names->isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Matching ignores case, "x" loses both of its suffixes, and "fwmss" is listed although it has
    // no dot.
    for (const char* name : {"a.fwmss", "c.txt", "x.fwmss.fwmss", "fwmss", "B.FWMSS"})
        test::writeBytes(folder + "/" + name, "setup");
    // A folder with the right suffix must not be listed.
    ASSERT_TRUE(QDir(folder).mkdir("d.fwmss"));
    const SetupListing listing = SavedSetupsLoad(folder);
    ASSERT_TRUE(listing.names.has_value());
    QStringList names = *listing.names;
    // Sorted here so that the test does not depend on the listing's order; capitals sort first.
    names.sort();
    EXPECT_EQ(names, (QStringList{"B", "a", "fwmss", "x"}));
    EXPECT_EQ(SavedSetupsLoad(folder).names->size(), 4); // not doubled

    // A plain file stands where the parent folder would be, so the folder cannot be made.
    test::writeBytes(path("file"), "x");
    const SetupListing blocked = SavedSetupsLoad(path("file/watermark"));
    EXPECT_FALSE(blocked.names.has_value());
    EXPECT_EQ(blocked.message, "unable to open watermark folder, make sure writeable,  aborting");
}

} // namespace
} // namespace merxly::imaging
