// Publishing onto a disk that fills up, and after a run that was killed.
// The disk is a small tmpfs mounted in a mount namespace of the test's own
// (`unshare -rm`, no privileges needed where user namespaces are allowed);
// where that cannot be had, the full-disk case is skipped.
#include "support/temp_home.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace merxly {
namespace {

const QString kTemporaryPrefix = QStringLiteral(".merxly-writing-");

class SiteFilesTest : public test::TempHomeTest {
protected:
    // Three categories of four text-only products.
    static QByteArray project(const QByteArray& description) {
        QByteArray text;
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i);
            text += "<Roll" + n + ">" + n + "</Roll" + n + "> <Roll" + n + "_name>Shelf " + n +
                    "</Roll" + n + "_name> ";
            for (int j = 0; j < 4; ++j) {
                const QByteArray img = "Img" + QByteArray::number(j);
                const auto element = [&img](const char* name,
                                            const QByteArray& value) -> QByteArray {
                    return "<" + img + "_" + name + ">" + value + "</" + img + "_" + name + "> ";
                };
                text += element("Name", "Item " + n + "-" + QByteArray::number(j) + ".jpg") +
                        element("Desc", description) + element("Options", {}) +
                        element("Path", {}) + element("Rotation", "0") + "\r";
            }
        }
        return text + "\r\r<outfield></outfield>\r<EventName>My Shop</EventName>\r"
                      "<searchbox>true</searchbox>\r";
    }

    // Each file of the folder by its relative path, with a digest of its bytes.
    static QMap<QString, QByteArray> digests(const QString& folder) {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(QDir(folder).relativeFilePath(file),
                         QCryptographicHash::hash(test::readBytes(file), QCryptographicHash::Sha256)
                             .toHex());
        }
        return files;
    }

    // Whether a mount namespace of its own, with a small tmpfs mounted at
    // disk/, can be made here.
    bool canMountADisk() {
        QDir().mkpath(path("disk"));
        return !unshare().isEmpty() &&
               test::runProgram(unshare(), {"-rm", "sh", "-c",
                                            "mount -t tmpfs -o size=8m none \"$0\"", path("disk")})
                       .exitCode == 0;
    }

    // Runs the shell script in a mount namespace of its own, with the test's
    // folder as $T and the driver as $DRIVER.
    test::ProcessResult runInOwnNamespace(const QString& script) {
        return test::runProgram(QStringLiteral("env"),
                                {"T=" + home(), "DRIVER=" + QStringLiteral(MERXLY_DRIVER_PATH),
                                 unshare(), "-rm", "sh", "-c", script});
    }

    static QString unshare() { return QStandardPaths::findExecutable(QStringLiteral("unshare")); }

    static QStringList temporaries(const QString& folder) {
        QStringList found;
        QDirIterator it(folder, {kTemporaryPrefix + u'*'}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(folder).relativeFilePath(it.next()));
        return found;
    }
};

// The script's results are written into files of the test's folder, as the
// disk it fills is seen only inside its namespace.
TEST_F(SiteFilesTest, AFullDiskLeavesTheOldSiteWholeAndSaysWhyOnce) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here";

    test::writeBytes(path("old.txt"), project("The old description"));
    test::writeBytes(path("new.txt"), project("A new description, longer than the old one"));
    // What the new project publishes to on a disk with room.
    ASSERT_EQ(test::runDriver({"publish", path("new.txt"), path("roomy")}).exitCode, 0);
    const QMap<QString, QByteArray> complete = digests(path("roomy"));
    ASSERT_GT(complete.size(), 20);

    const QString script = QStringLiteral(R"(
set -u
mount -t tmpfs -o size=8m none "$T/disk" || exit 99
"$DRIVER" publish "$T/old.txt" "$T/disk/site" >"$T/first.out" 2>"$T/first.err"
echo $? >"$T/first.rc"
cp -a "$T/disk/site" "$T/before"
# Whatever room is left is taken.
dd if=/dev/zero of="$T/disk/filler" bs=4096 2>/dev/null
"$DRIVER" publish "$T/new.txt" "$T/disk/site" >"$T/second.out" 2>"$T/second.err"
echo $? >"$T/second.rc"
cp -a "$T/disk/site" "$T/after"
"$DRIVER" publish "$T/new.txt" "$T/disk/fresh" >"$T/fresh.out" 2>"$T/fresh.err"
echo $? >"$T/fresh.rc"
mkdir -p "$T/disk/fresh"
cp -a "$T/disk/fresh" "$T/fresh"
)");
    const test::ProcessResult run = runInOwnNamespace(script);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(test::readBytes(path("first.rc")), "0\n")
        << test::readBytes(path("first.err")).toStdString();

    // Over a complete site: nothing replaced, nothing cut, nothing left over.
    EXPECT_NE(test::readBytes(path("second.rc")), "0\n");
    const QByteArray told = test::readBytes(path("second.err"));
    EXPECT_EQ(told.count("No space left on device"), 1) << told.toStdString();
    EXPECT_FALSE(told.contains("Unknown error")) << told.toStdString();
    EXPECT_EQ(digests(path("after")), digests(path("before")));
    EXPECT_EQ(temporaries(path("after")), QStringList());

    // Into a fresh folder: every file there is whole, none is cut off.
    EXPECT_NE(test::readBytes(path("fresh.rc")), "0\n");
    const QByteArray freshTold = test::readBytes(path("fresh.err"));
    EXPECT_EQ(freshTold.count("No space left on device"), 1) << freshTold.toStdString();
    EXPECT_EQ(temporaries(path("fresh")), QStringList());
    const QMap<QString, QByteArray> fresh = digests(path("fresh"));
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        EXPECT_EQ(it.value(), complete.value(it.key())) << it.key().toStdString();
}

// A photo copied as it is goes through the same refusal as every other
// file: the one the site had stays whole, and the disk's answer is told once.
TEST_F(SiteFilesTest, ACopiedPhotoThatFindsNoRoomLeavesTheOldOneWhole) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here";

    // Noise does not compress: a photo of several megabytes.
    QImage noise(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        QRandomGenerator(y).fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
    const QByteArray large = test::encoded(noise, "JPG", 100);
    ASSERT_GT(large.size(), 3 * 1024 * 1024);
    test::writeBytes(path("small.jpg"), test::encoded(test::detailedPicture({400, 300}), "JPG"));
    test::writeBytes(path("large.jpg"), large);
    const QByteArray text = "<Roll0>0</Roll0> <Roll0_name>Photos</Roll0_name> "
                            "<Img0_Name>photo.jpg</Img0_Name> <Img0_Desc>A photo</Img0_Desc> "
                            "<Img0_Options></Img0_Options> <Img0_Path>" +
                            path("photo.jpg").toUtf8() +
                            "</Img0_Path> <Img0_Rotation>0</Img0_Rotation>\r\r"
                            "<outfield></outfield>\r<EventName>My Shop</EventName>\r";
    test::writeBytes(path("shop.txt"), text);

    // The merchant replaces the photo by a larger one and publishes again
    // onto a disk with one megabyte left.
    const QString script = QStringLiteral(R"(
set -u
mount -t tmpfs -o size=8m none "$T/disk" || exit 99
cp "$T/small.jpg" "$T/photo.jpg"
"$DRIVER" publish "$T/shop.txt" "$T/disk/site" >"$T/first.out" 2>"$T/first.err"
echo $? >"$T/first.rc"
cp -a "$T/disk/site" "$T/before"
dd if=/dev/zero of="$T/disk/filler" bs=4096 2>/dev/null
truncate -s -1M "$T/disk/filler"
cp "$T/large.jpg" "$T/photo.jpg"
"$DRIVER" publish "$T/shop.txt" "$T/disk/site" >"$T/second.out" 2>"$T/second.err"
echo $? >"$T/second.rc"
cp -a "$T/disk/site" "$T/after"
)");
    const test::ProcessResult run = runInOwnNamespace(script);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(test::readBytes(path("first.rc")), "0\n")
        << test::readBytes(path("first.err")).toStdString();
    ASSERT_EQ(test::readBytes(path("before/cat0/images/photo.jpg")),
              test::readBytes(path("small.jpg")));

    EXPECT_NE(test::readBytes(path("second.rc")), "0\n");
    const QByteArray told = test::readBytes(path("second.err"));
    EXPECT_EQ(told.count("Could not write \"cat0/images/photo.jpg\": No space left on device"), 1)
        << told.toStdString();
    EXPECT_EQ(told.count("No space left on device"), 1) << told.toStdString();
    EXPECT_EQ(digests(path("after")), digests(path("before")));
    EXPECT_EQ(temporaries(path("after")), QStringList());
}

TEST_F(SiteFilesTest, WhatAKilledRunLeftIsClearedByTheNextRunIntoThatFolder) {
    test::writeBytes(path("shop.txt"), project("A description"));
    ASSERT_EQ(test::runDriver({"publish", path("shop.txt"), path("site")}).exitCode, 0);
    EXPECT_EQ(temporaries(path("site")), QStringList());

    // As a run killed while writing leaves them, beside files of the site.
    const QStringList left{kTemporaryPrefix + "a1B2c3D4e5F6", "cat0/" + kTemporaryPrefix + "x",
                           "cat1/pages/" + kTemporaryPrefix + "Zz09Zz09Zz09"};
    for (const QString& name : left)
        test::writeBytes(path("site/" + name), "half a pa");
    // Files of the merchant's own that only look alike stay.
    const QStringList own{"index.html.AbCdEf", "cat0/merxly-writing-notes.txt"};
    for (const QString& name : own)
        test::writeBytes(path("site/" + name), "mine");

    const auto result = test::runDriver({"publish", path("shop.txt"), path("site")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(temporaries(path("site")), QStringList());
    for (const QString& name : own)
        EXPECT_EQ(test::readBytes(path("site/" + name)), "mine") << name.toStdString();
}

TEST_F(SiteFilesTest, ATemplateThatCannotBeReadIsToldOnce) {
    // The template named is a folder: it cannot be read as a page.
    QDir().mkpath(path("template.html"));
    QByteArray text = project("A description");
    text += "<Basic_Template>false</Basic_Template>\r<Path_for_Custom_Template>" +
            path("template.html").toUtf8() + "</Path_for_Custom_Template>\r";
    test::writeBytes(path("shop.txt"), text);
    const auto result = test::runDriver({"publish", path("shop.txt"), path("site")});
    EXPECT_EQ(result.exitCode, 1);
    const QByteArray told = "An Error occured in Load Custom: " + path("template.html").toUtf8() +
                            " could not be read: it is not a regular file.";
    EXPECT_EQ(result.err.count(told), 1) << result.err.toStdString();
}

} // namespace
} // namespace merxly
