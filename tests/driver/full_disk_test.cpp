// Publishing onto a disk that fills up or a site the user may not write,
// over a site that holds what the run would write, beside another run into
// the same folder, and after a run that was killed; onto a site holding
// another disk, one in an overlay's lower layer or on a FAT disk, one whose
// folders get files while it runs, and one that lost a category. The disks
// are mounted in a mount namespace of the test's own (`unshare -rm`, no
// privileges needed where user namespaces are allowed; FAT needs root);
// where that cannot be had, the case is skipped, saying why.
#include "support/temp_home.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly {
namespace {

const QString kTemporaryPrefix = QStringLiteral(".merxly-writing-");

// A driver left running, its standard error read as it comes.
class RunningDriver {
public:
    explicit RunningDriver(const QStringList& arguments) {
        process_.setReadChannel(QProcess::StandardError);
        process_.start(QStringLiteral(MERXLY_DRIVER_PATH), arguments);
    }
    ~RunningDriver() {
        if (process_.state() != QProcess::NotRunning) {
            signal(SIGKILL);
            process_.waitForFinished();
        }
    }

    // Whether the driver says the text on its standard error within a minute.
    bool says(const QByteArray& text) {
        const QDeadlineTimer deadline(60000);
        for (;;) {
            told_ += process_.readAllStandardError();
            if (told_.contains(text))
                return true;
            if (deadline.hasExpired() ||
                (process_.state() == QProcess::NotRunning && process_.bytesAvailable() == 0))
                return false;
            process_.waitForReadyRead(100);
        }
    }
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    // The exit code once it has ended, or -1 after a crash or a minute.
    int finish() {
        process_.waitForFinished(60000);
        told_ += process_.readAllStandardError();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    const QByteArray& told() const { return told_; }

private:
    QProcess process_;
    QByteArray told_;
};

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

    // A shop of `categories` categories of `products` products without
    // pictures, but for the first products of the first category, which
    // show the pictures given, the second of them turned a quarter. Its
    // signing key is its own, as a saved project keeps it, so that two runs
    // write the same site.
    static QByteArray shop(const QByteArray& description, int categories, int products,
                           const QStringList& pictures = {}) {
        QByteArray text;
        for (int i = 0; i < categories; ++i) {
            const QByteArray n = QByteArray::number(i);
            text += "<Roll" + n + ">" + n + "</Roll" + n + "> <Roll" + n + "_name>Shelf " + n +
                    "</Roll" + n + "_name> ";
            for (int j = 0; j < products; ++j) {
                const QByteArray img = "Img" + QByteArray::number(j);
                const auto element = [&img](const char* name,
                                            const QByteArray& value) -> QByteArray {
                    return "<" + img + "_" + name + ">" + value + "</" + img + "_" + name + "> ";
                };
                const QString picture = i == 0 ? pictures.value(j) : QString();
                text += element("Name", "Item " + n + "-" + QByteArray::number(j) + ".jpg") +
                        element("Desc", description) + element("Options", {}) +
                        element("Path", picture.toUtf8()) +
                        element("Rotation", i == 0 && j == 1 ? "1" : "0") + "\r";
            }
        }
        return text +
               "\r\r<outfield></outfield>\r<EventName>My Shop</EventName>\r"
               "<adhocSecret>" +
               QByteArray(64, 'a') + "</adhocSecret>\r";
    }

    // Noise does not compress: a photo of several megabytes.
    static QByteArray noisePhoto() {
        QImage noise(1600, 1200, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            QRandomGenerator(y).fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)),
                                          noise.width());
        return test::encoded(noise, "JPG", 100);
    }

    // The lines of each run of one `publish ... --then ...`, which parts
    // them by a line "then".
    static QList<QByteArray> runs(const QByteArray& output) {
        QList<QByteArray> parts{{}};
        for (const QByteArray& line : output.split('\n')) {
            if (line == "then")
                parts.append(QByteArray());
            else if (!line.isEmpty())
                parts.last() += line + '\n';
        }
        return parts;
    }

    // How the driver is started so that the folders' permissions bind it as
    // they bind a merchant: a test running as root, whom they do not bind,
    // starts it in a user namespace of its own, where it is nobody. Nothing
    // when that cannot be had here.
    static std::optional<QStringList> boundByPermissions() {
        if (::geteuid() != 0)
            return QStringList{};
        if (unshare().isEmpty() || test::runProgram(unshare(), {"-U", "true"}).exitCode != 0)
            return std::nullopt;
        return QStringList{unshare(), QStringLiteral("-U")};
    }

    // Each file of the folder as the file system knows it: a file written
    // again, even with the same bytes, is another file or has another time.
    static QMap<QString, std::pair<ino_t, qint64>> identities(const QString& folder) {
        QMap<QString, std::pair<ino_t, qint64>> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            struct stat info {};
            ::stat(QFile::encodeName(file).constData(), &info);
            files.insert(
                QDir(folder).relativeFilePath(file),
                {info.st_ino, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
        }
        return files;
    }

    // Gives every file of the folder a modification time long past.
    static void ageFiles(const QString& folder) {
        const timespec longAgo[2] = {{978307200, 0}, {978307200, 0}};
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            ::utimensat(AT_FDCWD, QFile::encodeName(it.next()).constData(), longAgo, 0);
    }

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

// A site on a disk mounted read-only: the publish and the refresh of the
// project's copy there both say so, never that a file "is not writable".
TEST_F(SiteFilesTest, ARefusalOnAReadOnlyDiskNamesTheReadOnlyDisk) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here";
    test::writeBytes(path("old.txt"), project("The old description"));
    test::writeBytes(path("new.txt"), project("A new description"));
    const QString script = QStringLiteral(R"(
set -u
mount -t tmpfs -o size=8m none "$T/disk" || exit 99
"$DRIVER" publish "$T/old.txt" "$T/disk/site" >/dev/null 2>&1 || exit 98
echo "a copy" >"$T/disk/site/deder.xml"
mount -o remount,ro "$T/disk" || exit 97
"$DRIVER" publish "$T/new.txt" "$T/disk/site" >"$T/second.out" 2>"$T/second.err"
echo $? >"$T/second.rc"
)");
    const test::ProcessResult run = runInOwnNamespace(script);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(test::readBytes(path("second.rc")), "1\n");
    const QByteArray told = test::readBytes(path("second.err"));
    EXPECT_TRUE(told.contains("deder.xml: creating failed: Read-only file system"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(": Read-only file system")) << told.toStdString();
    EXPECT_FALSE(told.contains("is not writable")) << told.toStdString();
}

// A photo copied as it is goes through the same refusal as every other
// file: the one the site had stays whole, and the disk's answer is told once.
TEST_F(SiteFilesTest, ACopiedPhotoThatFindsNoRoomLeavesTheOldOneWhole) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here";

    const QByteArray large = noisePhoto();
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

// What killed runs left is cleared by the next run into the folder from
// every folder of the site: those it writes, those Publish New leaves as
// unchanged and that of a category the shop no longer has.
TEST_F(SiteFilesTest, WhatAKilledRunLeftIsClearedByTheNextRunIntoThatFolder) {
    test::writeBytes(path("shop.txt"), project("A description"));
    // As a run killed while writing leaves them, beside files of the site.
    const QStringList left{kTemporaryPrefix + "a1B2c3D4e5F6", "cat0/" + kTemporaryPrefix + "x",
                           "cat1/pages/" + kTemporaryPrefix + "Zz09Zz09Zz09",
                           "cat7/images/" + kTemporaryPrefix + "q1W2e3R4t5Y6"};
    // Files of the merchant's own that only look alike stay.
    const QStringList own{"index.html.AbCdEf", "cat0/merxly-writing-notes.txt"};
    QString leave;
    for (const QString& name : left + own) {
        const QString file = path("site/" + name);
        leave += QStringLiteral("mkdir -p '%1' && printf '%2' > '%3' && ")
                     .arg(QFileInfo(file).path(), own.contains(name) ? "mine" : "half a pa", file);
    }
    leave += QStringLiteral("true");

    struct Case {
        const char* what;
        QStringList arguments; // after the project and the folder
        QStringList told;      // what the second run says of the categories
    };
    const Case cases[] = {
        {"Publish All", {"--then", leave}, {"cat0 written", "cat1 written", "cat2 written"}},
        {"Publish New with nothing changed",
         {"--then", leave, "--new"},
         {"cat0 unchanged", "cat1 unchanged", "cat2 unchanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("site")).removeRecursively();
        const auto result =
            test::runDriver(QStringList{"publish", path("shop.txt"), path("site")} + c.arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QString second = QString::fromUtf8(result.out).section(QStringLiteral("then\n"), 1);
        for (const QString& line : c.told)
            EXPECT_TRUE(second.contains(line + u'\n')) << second.toStdString();
        EXPECT_EQ(temporaries(path("site")), QStringList());
        for (const QString& name : own)
            EXPECT_EQ(test::readBytes(path("site/" + name)), "mine") << name.toStdString();
    }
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

// The disk refuses a category's new photo: the category does not count as
// published, and once there is room again "Publish New" writes it and leaves
// the categories published before alone. One session: the run marks what it
// published in the project it holds.
TEST_F(SiteFilesTest, ACategoryAFullDiskCutShortIsWrittenAgainByPublishNew) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here";

    test::writeBytes(path("large.jpg"), noisePhoto());
    test::writeBytes(path("small.jpg"), test::encoded(test::detailedPicture({400, 300}), "JPG"));
    test::writeBytes(path("shop.txt"), shop("A description", 3, 4, {path("photo.jpg")}));
    // The shop with the large photo, published on a disk with room.
    QFile::copy(path("large.jpg"), path("photo.jpg"));
    ASSERT_EQ(test::runDriver({"publish", path("shop.txt"), path("roomy")}).exitCode, 0);
    QFile::remove(path("photo.jpg"));

    const QString script = QStringLiteral(R"(
set -u
mount -t tmpfs -o size=8m none "$T/disk" || exit 99
cp "$T/small.jpg" "$T/photo.jpg"
"$DRIVER" publish "$T/shop.txt" "$T/disk/site" \
  --then 'cp "$T/large.jpg" "$T/photo.jpg"; dd if=/dev/zero of="$T/disk/filler" bs=4096 2>/dev/null; truncate -s -1M "$T/disk/filler"' \
  --then 'rm "$T/disk/filler"' --new >"$T/runs.out" 2>"$T/runs.err"
echo $? >"$T/runs.rc"
cp -a "$T/disk/site" "$T/after"
)");
    const test::ProcessResult run = runInOwnNamespace(script);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> lines = runs(test::readBytes(path("runs.out")));
    const QList<QByteArray> told = runs(test::readBytes(path("runs.err")));
    ASSERT_EQ(lines.size(), 3) << test::readBytes(path("runs.err")).toStdString();
    ASSERT_EQ(told.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("cat0 written\ncat1 written\ncat2 written\n"))
        << lines[0].data();
    // The stop is told once, with the file it met.
    EXPECT_TRUE(lines[1].startsWith("cat0 failed\n")) << lines[1].data();
    EXPECT_FALSE(lines[1].contains("written")) << lines[1].data();
    EXPECT_EQ(told[1].count("No space left on device"), 1) << told[1].data();
    EXPECT_EQ(told[1].count("Could not write \"cat0/images/"), 1) << told[1].data();
    EXPECT_TRUE(lines[2].startsWith("cat0 written\ncat1 unchanged\ncat2 unchanged\n"))
        << lines[2].data();
    EXPECT_FALSE(told[2].contains("Could not write")) << told[2].data();
    EXPECT_EQ(test::readBytes(path("runs.rc")), "1\n");
    EXPECT_EQ(digests(path("after")), digests(path("roomy")));
}

// A site, or a category of it, that the user may not write: the refusal is
// told once, the category does not count as published, and once the
// merchant has made the folder writable "Publish New" writes it.
TEST_F(SiteFilesTest, ASiteTheUserMayNotWriteIsToldOnceAndPublishNewWritesItLater) {
    const std::optional<QStringList> launcher = boundByPermissions();
    if (!launcher)
        GTEST_SKIP() << "no way to have the permissions bind the driver here";
    test::writeBytes(path("first.jpg"), test::encoded(test::detailedPicture({400, 300}, 1), "JPG"));
    test::writeBytes(path("second.jpg"),
                     test::encoded(test::detailedPicture({300, 400}, 2), "JPG"));
    test::writeBytes(path("shop.txt"), shop("A description", 3, 4, {path("photo.jpg")}));
    QFile::copy(path("second.jpg"), path("photo.jpg"));
    ASSERT_EQ(test::runDriver({"publish", path("shop.txt"), path("writable")}).exitCode, 0);

    const std::pair<const char*, QString> cases[] = {
        {"the whole site", path("site")},
        {"one category", path("site/cat0")},
    };
    for (const auto& [what, locked] : cases) {
        SCOPED_TRACE(what);
        QDir(path("site")).removeRecursively();
        QFile::remove(path("photo.jpg"));
        QFile::copy(path("first.jpg"), path("photo.jpg"));
        const QStringList arguments{QStringLiteral(MERXLY_DRIVER_PATH),
                                    "publish",
                                    path("shop.txt"),
                                    path("site"),
                                    "--then",
                                    "cp '" + path("second.jpg") + "' '" + path("photo.jpg") +
                                        "' && chmod -R a-w '" + locked + "'",
                                    "--then",
                                    "chmod -R u+w '" + path("site") + "'",
                                    "--new"};
        const test::ProcessResult result =
            launcher->isEmpty() ? test::runProgram(arguments.first(), arguments.mid(1))
                                : test::runProgram(launcher->first(), launcher->mid(1) + arguments);
        const QList<QByteArray> lines = runs(result.out);
        const QList<QByteArray> told = runs(result.err);
        ASSERT_EQ(lines.size(), 3) << result.err.toStdString();
        ASSERT_EQ(told.size(), 3);
        EXPECT_TRUE(lines[1].startsWith("cat0 failed\n")) << lines[1].data();
        EXPECT_EQ(told[1].count("Permission denied"), 1) << told[1].data();
        // Refused before anything of the category is written: its folder is
        // replaced whole or not at all.
        EXPECT_EQ(told[1].count("Could not write \"cat0\": Permission denied"), 1)
            << told[1].data();
        EXPECT_TRUE(lines[2].startsWith("cat0 written\ncat1 unchanged\ncat2 unchanged\n"))
            << lines[2].data();
        EXPECT_FALSE(told[2].contains("Could not write")) << told[2].data();
        EXPECT_EQ(digests(path("site")), digests(path("writable")));
    }
}

// Publishing a shop again that did not change writes no file: every file
// keeps its time and is the file it was, pictures copied or made alike. A
// changed text rewrites the pages it is on and leaves the pictures alone.
TEST_F(SiteFilesTest, PublishingAnUnchangedShopAgainWritesNoFile) {
    // Copied as they are; turned, so made again.
    test::writeBytes(path("copied.jpg"),
                     test::encoded(test::detailedPicture({400, 300}, 3), "JPG"));
    test::writeBytes(path("turned.jpg"),
                     test::encoded(test::detailedPicture({300, 200}, 4), "JPG"));
    test::writeBytes(path("shop.txt"),
                     shop("A description", 3, 4, {path("copied.jpg"), path("turned.jpg")}));
    ASSERT_EQ(test::runDriver({"publish", path("shop.txt"), path("site")}).exitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(path("site/cat0/images/Item 0-1.jpg")));
    ageFiles(path("site"));
    const auto before = identities(path("site"));
    const auto bytes = digests(path("site"));

    const auto again = test::runDriver({"publish", path("shop.txt"), path("site")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(identities(path("site")), before);
    EXPECT_EQ(digests(path("site")), bytes);

    test::writeBytes(path("shop.txt"),
                     shop("Another description", 3, 4, {path("copied.jpg"), path("turned.jpg")}));
    ASSERT_EQ(test::runDriver({"publish", path("shop.txt"), path("site")}).exitCode, 0);
    const auto after = identities(path("site"));
    for (const char* picture : {"cat0/images/Item 0-0.jpg", "cat0/images/Item 0-1.jpg",
                                "cat0/thumbnails/Item 0-0.jpg", "cat0/thumbnails/Item 0-1.jpg"})
        EXPECT_EQ(after.value(picture), before.value(picture)) << picture;
    // The product pages hold the description.
    qsizetype pages = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.key().contains(QStringLiteral("/pages/"))) {
            EXPECT_NE(it.value(), before.value(it.key())) << it.key().toStdString();
            ++pages;
        }
    }
    EXPECT_EQ(pages, 12);
}

// A run killed while it publishes a changed shop over the old site leaves
// every file whole, old or new; the next run finishes the site.
TEST_F(SiteFilesTest, ARepublishKilledHalfWayLeavesEveryFileWhole) {
    test::writeBytes(path("old.jpg"), test::encoded(test::detailedPicture({400, 300}, 5), "JPG"));
    test::writeBytes(path("new.jpg"), test::encoded(test::detailedPicture({400, 300}, 6), "JPG"));
    test::writeBytes(path("old.txt"), shop("The old description", 16, 30, {path("old.jpg")}));
    test::writeBytes(path("new.txt"), shop("A new description", 16, 30, {path("new.jpg")}));
    ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("old")}).exitCode, 0);
    ASSERT_EQ(test::runDriver({"publish", path("new.txt"), path("new")}).exitCode, 0);
    const auto oldSite = digests(path("old"));
    const auto newSite = digests(path("new"));
    ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("site")}).exitCode, 0);

    {
        RunningDriver run({"publish", path("new.txt"), path("site")});
        ASSERT_TRUE(run.says("Creating html files for Roll Shelf 3")) << run.told().data();
        run.signal(SIGKILL);
        EXPECT_EQ(run.finish(), -1);
    }
    int fromOld = 0, fromNew = 0;
    QSet<QString> oldIn, newIn; // the folders holding files of either site
    const auto killed = digests(path("site"));
    for (auto it = killed.cbegin(); it != killed.cend(); ++it) {
        // A temporary file, or one of the category being written aside.
        const QStringList names = it.key().split(u'/');
        if (std::any_of(names.cbegin(), names.cend(),
                        [](const QString& name) { return name.startsWith(kTemporaryPrefix); }))
            continue;
        const bool isOld = it.value() == oldSite.value(it.key());
        const bool isNew = it.value() == newSite.value(it.key());
        EXPECT_TRUE(isOld || isNew) << it.key().toStdString();
        fromOld += isOld && !isNew;
        fromNew += isNew && !isOld;
        // A category is the old one or the new one, never a mix.
        if (names.size() > 1 && (isOld != isNew))
            (isOld ? oldIn : newIn).insert(names.first());
    }
    // Cut off half way: new categories, the old main index page.
    EXPECT_GT(fromNew, 0);
    EXPECT_GT(fromOld, 0);
    EXPECT_FALSE(oldIn.intersects(newIn));
    EXPECT_TRUE(newIn.contains(QStringLiteral("cat0"))) << newIn.size();
    EXPECT_TRUE(oldIn.contains(QStringLiteral("cat15"))) << oldIn.size();

    const auto next = test::runDriver({"publish", path("new.txt"), path("site")});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(digests(path("site")), newSite);
}

// A disk or a share the merchant mounted in a folder of a category, or in
// what a killed run left aside, is left whole and where it is mounted, and
// the run names it; the category is still published.
TEST_F(SiteFilesTest, ADiskMountedInACategoryIsLeftWholeAndNamed) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace with a tmpfs can be made here";
    test::writeBytes(path("old.txt"), project("The old description"));
    test::writeBytes(path("new.txt"), project("A new description"));
    struct Case {
        const char* what;
        const char* at;    // inside the site
        const char* mount; // the shell lines that mount something at $AT
    };
    const Case cases[] = {
        {"a disk in the merchant's folder", "cat0/photos",
         R"(mount -t tmpfs -o size=1m none "$AT")"},
        {"a folder of the same disk bound there", "cat0/photos",
         R"(mkdir -p "$T/share" && mount --bind "$T/share" "$AT")"},
        {"a share deep in a folder of the category", "cat1/pages/shared/more",
         R"(mkdir -p "$T/share" && mount --bind "$T/share" "$AT")"},
        {"a disk in what a killed run left aside", ".merxly-writing-cat0/photos",
         R"(mount -t tmpfs -o size=1m none "$AT")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("site")).removeRecursively();
        QDir(path("share")).removeRecursively();
        for (const char* file : {"found", "mounted", "rc", "told"})
            QFile::remove(path(file));
        ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("site")}).exitCode, 0);
        const QString script = QStringLiteral("AT=\"$T/site/") + QLatin1String(c.at) +
                               QStringLiteral("\"\nmkdir -p \"$AT\"\n") + QLatin1String(c.mount) +
                               QStringLiteral(R"( || exit 99
mkdir "$AT/sub" && echo kept >"$AT/a.txt" && echo deep >"$AT/sub/b.txt" || exit 98
"$DRIVER" publish "$T/new.txt" "$T/site" >/dev/null 2>"$T/told"
echo $? >"$T/rc"
cat "$AT/a.txt" "$AT/sub/b.txt" >"$T/found"
mountpoint -q "$AT" && echo yes >"$T/mounted"
exit 0
)");
        const test::ProcessResult run = runInOwnNamespace(script);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QByteArray told = test::readBytes(path("told"));
        EXPECT_EQ(test::readBytes(path("rc")), "0\n") << told.toStdString();
        EXPECT_EQ(test::readBytes(path("found")), "kept\ndeep\n");
        EXPECT_EQ(test::readBytes(path("mounted")), "yes\n");
        const QByteArray named = "The folder " + QByteArray(c.at) + " is another disk or share";
        EXPECT_EQ(told.count(named), 1) << told.toStdString();
        // Every category is the new one.
        for (const char* page : {"cat0/pages/p001.html", "cat1/pages/p001.html"})
            EXPECT_TRUE(test::readBytes(path("site/") + page).contains("A new description"))
                << page;
    }
}

// What the merchant, a sync client or an editor puts into the categories
// every 20 ms while a publish writes them all anew (a file into each, a
// folder now and then, a file saved by a rename over its older copy) is
// all there after it.
TEST_F(SiteFilesTest, FilesPutIntoTheCategoriesWhileAPublishRunsAreKept) {
    test::writeBytes(path("old.txt"), shop("The old description", 16, 30));
    test::writeBytes(path("new.txt"), shop("A new description", 16, 30));
    ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("site")}).exitCode, 0);
    const QString script = QStringLiteral(R"sh(
(
  i=0
  while [ ! -e "$T/stop" ]; do
    for n in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do echo "$i" >"$T/site/cat$n/upload-$i.txt"; done
    c="$T/site/cat$((i % 16))"
    echo "$i" >"$c/.notes.saving" && { mv "$c/.notes.saving" "$c/notes.txt" || echo "$i" >>"$T/unsaved"; }
    if [ $((i % 5)) -eq 0 ]; then mkdir -p "$c/mine-$i" && echo "$i" >"$c/mine-$i/file.txt"; fi
    i=$((i + 1))
    sleep 0.02
  done
  echo "$i" >"$T/made"
) &
"$DRIVER" publish "$T/new.txt" "$T/site" >/dev/null 2>"$T/told"
echo $? >"$T/rc"
touch "$T/stop"
wait
)sh");
    const test::ProcessResult run = test::runProgram(
        QStringLiteral("env"),
        {"T=" + home(), QStringLiteral("DRIVER=" MERXLY_DRIVER_PATH), "sh", "-c", script}, {},
        120000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(test::readBytes(path("rc")), "0\n") << test::readBytes(path("told")).toStdString();
    const int made = test::readBytes(path("made")).trimmed().toInt();
    EXPECT_GT(made, 0) << "the publish ended before a file went into the categories";
    // A rename-save whose folder was swapped between its write and its rename
    // fails, as the editor is told; what it wrote is carried over as that
    // temporary file, so the notes are the last save that succeeded and the
    // failed one after it is still there.
    QSet<int> unsaved;
    if (QFileInfo::exists(path("unsaved")))
        for (const QByteArray& line : test::readBytes(path("unsaved")).split('\n'))
            if (!line.isEmpty())
                unsaved.insert(line.toInt());
    int lost = 0;
    QMap<int, int> last;        // category to the last number saved as its notes
    QMap<int, int> lastUnsaved; // category to a later save that failed
    for (int i = 0; i < made; ++i) {
        const QString folder = path("site/cat") + QString::number(i % 16);
        if (unsaved.contains(i)) {
            lastUnsaved[i % 16] = i;
        } else {
            last[i % 16] = i;
            lastUnsaved.remove(i % 16);
        }
        for (int n = 0; n < 16; ++n)
            if (test::readBytes(path("site/cat") + QString::number(n) + "/upload-" +
                                QString::number(i) + ".txt") != QByteArray::number(i) + '\n')
                ++lost;
        if (i % 5 == 0 && test::readBytes(folder + "/mine-" + QString::number(i) + "/file.txt") !=
                              QByteArray::number(i) + '\n')
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << 16 * made + made / 5 + 1;
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        EXPECT_EQ(test::readBytes(path("site/cat") + QString::number(it.key()) + "/notes.txt"),
                  QByteArray::number(it.value()) + '\n')
            << it.key();
    for (auto it = lastUnsaved.cbegin(); it != lastUnsaved.cend(); ++it)
        EXPECT_EQ(test::readBytes(path("site/cat") + QString::number(it.key()) + "/.notes.saving"),
                  QByteArray::number(it.value()) + '\n')
            << it.key();
    for (const char* page : {"cat0/pages/p001.html", "cat15/pages/p001.html"})
        EXPECT_TRUE(test::readBytes(path("site/") + page).contains("A new description")) << page;
    EXPECT_EQ(temporaries(path("site")), QStringList());
}

// A publish killed between a category's swap and the carrying over of
// what the merchant put into it meanwhile leaves those files in the old
// folder, out of the site: the next publish carries them into the
// category, and the site is the new one with them.
TEST_F(SiteFilesTest, APublishKilledAmidASwapLosesNoFileTheMerchantPutIn) {
    test::writeBytes(path("old.txt"), shop("The old description", 3, 4));
    test::writeBytes(path("new.txt"), shop("A new description", 3, 4));
    ASSERT_EQ(test::runDriver({"publish", path("new.txt"), path("fresh")}).exitCode, 0);
    ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("site")}).exitCode, 0);
    const QString script = QStringLiteral(R"sh(
"$DRIVER" publish "$T/new.txt" "$T/site" --stop-at "Creating html file for Image 3 for Roll Shelf 1" \
  --stop-at-swap 1,amid >/dev/null 2>"$T/killed.err" &
run=$!
stopped() { until grep -Eq '^State:[[:space:]]*[TZ]' /proc/$run/status; do sleep 0.01; done; }
stopped
echo mine >"$T/site/cat1/upload.txt"
mkdir -p "$T/site/cat1/mine" && echo deep >"$T/site/cat1/mine/file.txt"
kill -CONT $run
stopped
kill -KILL $run
wait $run
ls -A "$T/site/.merxly-writing-cat1" >"$T/aside"
"$DRIVER" publish "$T/new.txt" "$T/site" >/dev/null 2>"$T/next.err"
echo $? >"$T/rc"
)sh");
    const test::ProcessResult run = test::runProgram(
        QStringLiteral("env"),
        {"T=" + home(), QStringLiteral("DRIVER=" MERXLY_DRIVER_PATH), "sh", "-c", script}, {},
        120000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(test::readBytes(path("aside")).split('\n').contains("upload.txt"))
        << "the publish was not killed amid the swap: " << test::readBytes(path("aside")).data();
    const QByteArray told = test::readBytes(path("next.err"));
    EXPECT_EQ(test::readBytes(path("rc")), "0\n") << told.toStdString();
    EXPECT_EQ(test::readBytes(path("site/cat1/upload.txt")), "mine\n");
    EXPECT_EQ(test::readBytes(path("site/cat1/mine/file.txt")), "deep\n");
    EXPECT_TRUE(told.contains("were carried into its place now: cat1/mine, cat1/upload.txt."))
        << told.toStdString();
    QMap<QString, QByteArray> expected = digests(path("fresh"));
    for (const auto& [file, bytes] :
         {std::pair{"cat1/upload.txt", "mine\n"}, std::pair{"cat1/mine/file.txt", "deep\n"}})
        expected.insert(QString::fromLatin1(file),
                        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(digests(path("site")), expected);
}

// A category the project no longer has loses what the publish wrote there;
// the merchant's own files in it stay, a folder an older release wrote
// without a record of its files is named and left, and a folder of the
// merchant's that only looks like a category is not touched.
TEST_F(SiteFilesTest, ARemovedCategoryLosesThePublishedFilesAndKeepsTheMerchants) {
    test::writeBytes(path("four.txt"), shop("A description", 4, 3));
    test::writeBytes(path("two.txt"), shop("A description", 2, 3));
    ASSERT_EQ(test::runDriver({"publish", path("two.txt"), path("fresh")}).exitCode, 0);
    ASSERT_EQ(test::runDriver({"publish", path("four.txt"), path("site")}).exitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(path("site/cat3/.merxly-site-files")));
    const QMap<QString, QByteArray> older = digests(path("site/cat3"));
    // As an older release left it.
    QFile::remove(path("site/cat3/.merxly-site-files"));
    const QMap<QString, QByteArray> merchants = {{"cat2/mine.html", "mine"},
                                                 {"cat2/pages/notes.txt", "notes"},
                                                 {"cat9/index.html", "the merchant's"}};
    for (auto it = merchants.cbegin(); it != merchants.cend(); ++it)
        test::writeBytes(path("site/") + it.key(), it.value());

    const test::ProcessResult run = test::runDriver({"publish", path("two.txt"), path("site")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count("publishing removed the pages and scripts it had written there: cat2 "
                            "(the files publishing did not write stay)."),
              1)
        << run.err.toStdString();
    EXPECT_EQ(run.err.count("kept no record of its files there, so they were left as they are; "),
              1)
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no longer sells: cat3.")) << run.err.toStdString();
    QMap<QString, QByteArray> cat3 = older;
    cat3.remove(QStringLiteral(".merxly-site-files"));
    EXPECT_EQ(digests(path("site/cat3")), cat3);
    QDir(path("site/cat3")).removeRecursively();
    QMap<QString, QByteArray> expected = digests(path("fresh"));
    for (auto it = merchants.cbegin(); it != merchants.cend(); ++it)
        expected.insert(it.key(),
                        QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(digests(path("site")), expected);
}

// A site in an overlay's lower layer (a container image, an overlay-mounted
// web root), where no folder of the layer below can be renamed: each
// category is written in place, the run says why once, and the site is
// the one a fresh publish writes.
TEST_F(SiteFilesTest, ASiteInAnOverlaysLowerLayerIsPublishedInPlace) {
    if (!canMountADisk())
        GTEST_SKIP() << "no mount namespace can be made here";
    test::writeBytes(path("old.txt"), project("The old description"));
    test::writeBytes(path("new.txt"), project("A new description"));
    ASSERT_EQ(test::runDriver({"publish", path("new.txt"), path("fresh")}).exitCode, 0);
    ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("lower")}).exitCode, 0);
    const QString script = QStringLiteral(R"sh(
mkdir -p "$T/upper" "$T/work" "$T/site"
mount -t overlay overlay -o "lowerdir=$T/lower,upperdir=$T/upper,workdir=$T/work" "$T/site" ||
  exit 99
"$DRIVER" publish "$T/new.txt" "$T/site" >/dev/null 2>"$T/first.err"
echo $? >"$T/first.rc"
"$DRIVER" publish "$T/new.txt" "$T/site" >/dev/null 2>"$T/again.err"
echo $? >"$T/again.rc"
cp -a "$T/site" "$T/merged"
exit 0
)sh");
    const test::ProcessResult run = runInOwnNamespace(script);
    if (run.exitCode == 99)
        GTEST_SKIP() << "the kernel here mounts no overlay in a namespace of the test's own: "
                     << run.err.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray told = test::readBytes(path("first.err"));
    EXPECT_EQ(test::readBytes(path("first.rc")), "0\n") << told.toStdString();
    EXPECT_EQ(
        told.count("(it cannot swap or rename a category's folder: Invalid cross-device link)"), 1)
        << told.toStdString();
    EXPECT_FALSE(told.contains("Could not write")) << told.toStdString();
    EXPECT_EQ(test::readBytes(path("again.rc")), "0\n");
    EXPECT_EQ(digests(path("merged")), digests(path("fresh")));
}

// A FAT disk, through FUSE or the kernel's driver: it keeps no modes and
// links no files, so the categories are written in place and the run says
// why; a publish over the site there writes what a fresh one writes.
class FatDiskTest : public SiteFilesTest {
protected:
    // Runs the publishes with the FAT image mounted by `mount` at $T/site.
    void publishOnFat(const QString& mount) {
        test::writeBytes(path("old.txt"), shop("The old description", 3, 4));
        test::writeBytes(path("new.txt"), shop("A new description", 3, 4));
        ASSERT_EQ(test::runDriver({"publish", path("new.txt"), path("fresh")}).exitCode, 0);
        const QString script = QStringLiteral(R"sh(
truncate -s 64M "$T/fat.img" && mkfs.fat "$T/fat.img" >/dev/null || exit 98
mkdir -p "$T/site"
)sh") + mount + QStringLiteral(R"sh( || exit 99
"$DRIVER" publish "$T/old.txt" "$T/site" >/dev/null 2>"$T/first.err"
echo $? >"$T/first.rc"
"$DRIVER" publish "$T/new.txt" "$T/site" >/dev/null 2>"$T/second.err"
echo $? >"$T/second.rc"
cp -r "$T/site" "$T/copied"
exit 0
)sh");
        const test::ProcessResult run =
            test::runProgram(QStringLiteral("env"),
                             {"T=" + home(), QStringLiteral("DRIVER=" MERXLY_DRIVER_PATH),
                              unshare(), "-m", "sh", "-c", script},
                             {}, 120000);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(test::readBytes(path("first.rc")), "0\n")
            << test::readBytes(path("first.err")).toStdString();
        const QByteArray told = test::readBytes(path("second.err"));
        EXPECT_EQ(test::readBytes(path("second.rc")), "0\n") << told.toStdString();
        EXPECT_FALSE(told.contains("Could not write")) << told.toStdString();
        EXPECT_EQ(told.count("so the categories are written into their folders in place"), 1)
            << told.toStdString();
        EXPECT_EQ(digests(path("copied")), digests(path("fresh")));
    }

    // Publishes the old shop and then the new one, stopped in the middle of
    // its second category, onto the site `prepare` mounts; checks the books.
    void stopInTheMiddle(const QString& unshareFlags, const QString& prepare);

    // Why FAT cannot be mounted here, or "".
    static QString whyNoFat(const QStringList& programs) {
        if (::geteuid() != 0)
            return QStringLiteral("mounting a FAT image needs root");
        if (unshare().isEmpty())
            return QStringLiteral("there is no unshare here");
        for (const QString& program : programs)
            if (QStandardPaths::findExecutable(program).isEmpty() &&
                QStandardPaths::findExecutable(program, {"/sbin", "/usr/sbin"}).isEmpty())
                return program + QStringLiteral(" is not installed (scripts/setup.sh installs it)");
        return {};
    }
};

TEST_F(FatDiskTest, ThroughFuse) {
    if (const QString why = whyNoFat({"fusefat", "fusermount", "mkfs.fat"}); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
        GTEST_SKIP() << "this machine has no /dev/fuse";
    publishOnFat(QStringLiteral(
        R"sh(trap 'fusermount -u "$T/site"' EXIT; fusefat -o rw+ "$T/fat.img" "$T/site")sh"));
}

TEST_F(FatDiskTest, ThroughTheKernelsDriver) {
    if (const QString why = whyNoFat({"mkfs.fat", "losetup"}); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    if (!test::readBytes(QStringLiteral("/proc/filesystems")).contains("vfat") &&
        test::runProgram(QStringLiteral("modprobe"), {"vfat"}).exitCode != 0)
        GTEST_SKIP() << "the kernel here has no vfat driver (none in /proc/filesystems, and "
                        "none that modprobe loads)";
    publishOnFat(QStringLiteral(R"sh(mount -o loop "$T/fat.img" "$T/site")sh"));
}

// The costs the PHP price book takes for each item number: its line and
// the earlier ones it holds beside it.
QMap<QString, QSet<QString>> bookCosts(const QByteArray& book) {
    static const QRegularExpression item(QStringLiteral("^  '([0-9]+)' => \\[.*'c' => ([0-9.]+)"));
    static const QRegularExpression earlier(
        QStringLiteral("^  \\['n' => '([0-9]+)'.*'c' => ([0-9.]+)"));
    QMap<QString, QSet<QString>> costs;
    for (const QString& line : QString::fromUtf8(book).split(u'\n'))
        for (const QRegularExpression* pattern : {&item, &earlier})
            if (const QRegularExpressionMatch match = pattern->match(line); match.hasMatch())
                costs[match.captured(1)].insert(match.captured(2));
    return costs;
}

// The same of the ASP price book: its line of each item number and the
// earlier ones under the number, ChrW(1) and their count.
QMap<QString, QSet<QString>> aspBookCosts(const QByteArray& book) {
    static const QRegularExpression line(QStringLiteral(
        R"re(^items\("([0-9]+)"(?: & ChrW\(1\) & "[0-9]+")?\) = Array\(.*, ([0-9.]+), [0-9.]+\)$)re"));
    QMap<QString, QSet<QString>> costs;
    for (const QString& text : QString::fromUtf8(book).split(QStringLiteral("\r\n")))
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            costs[match.captured(1)].insert(match.captured(2));
    return costs;
}

// A category written in place, on a FAT disk through FUSE or in an
// overlay's lower layer, its cost changed from 2.50 to 2.75, and the
// publish killed in its middle: its pages offer both, and the books take
// both for each of its items. Changed again to 3.00 and killed in its
// middle once more, before the pages the first run wrote: its pages offer
// all three, and the books take all three, then and through the next run
// until it is written whole; every other category's items only the cost
// its pages offer.
TEST_F(FatDiskTest, ACategoryStoppedInItsMiddleIsSoldAtBothItsCosts) {
    QString noFat = whyNoFat({"fusefat", "fusermount", "mkfs.fat"});
    if (noFat.isEmpty() && !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        noFat = QStringLiteral("this machine has no /dev/fuse");
    struct Case {
        const char* what;
        QString cannot; // why it cannot be had here, or ""
        QString unshareFlags;
        QString prepare; // mounts $T/site, the old shop published there
    };
    const Case cases[] = {
        {"a FAT disk through FUSE", noFat, "-m", QStringLiteral(R"sh(
truncate -s 64M "$T/fat.img" && mkfs.fat "$T/fat.img" >/dev/null || exit 98
mkdir -p "$T/site"
trap 'fusermount -u "$T/site"' EXIT
fusefat -o rw+ "$T/fat.img" "$T/site" || exit 99
"$DRIVER" publish "$T/old.txt" "$T/site" >/dev/null 2>"$T/first.err" || exit 97
)sh")},
        {"an overlay's lower layer",
         canMountADisk() ? QString() : QStringLiteral("no mount namespace can be made here"), "-rm",
         QStringLiteral(R"sh(
"$DRIVER" publish "$T/old.txt" "$T/lower" >/dev/null 2>"$T/first.err" || exit 97
mkdir -p "$T/upper" "$T/work" "$T/site"
mount -t overlay overlay -o "lowerdir=$T/lower,upperdir=$T/upper,workdir=$T/work" "$T/site" ||
  exit 99
)sh")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.cannot.isEmpty()) {
            std::printf("skipped %s: %s\n", c.what, qPrintable(c.cannot));
            continue;
        }
        for (const char* folder :
             {"site", "lower", "upper", "work", "killed", "again", "next", "last"})
            QDir(path(folder)).removeRecursively();
        for (const char* file : {"fat.img", "stopped.err", "last.rc"})
            QFile::remove(path(file));
        stopInTheMiddle(c.unshareFlags, c.prepare);
    }
}

void FatDiskTest::stopInTheMiddle(const QString& unshareFlags, const QString& prepare) {
    const auto priced = [](QByteArray text, const QByteArray& cost) {
        for (int j = 0; j < 4; ++j) {
            const QByteArray img = "Img" + QByteArray::number(j);
            const QByteArray none = "<" + img + "_Options></" + img + "_Options>";
            const QByteArray first = "<" + img + "_Options>1</" + img + "_Options>";
            text.replace(none, first);
        }
        // Item numbers of its own for each category: 100 on, 200 on, 300 on.
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray name = "<Roll" + n + "_name>Shelf " + n + "</Roll" + n + "_name>";
            const QByteArray start = name + " <Roll" + n + "_startnumber>" +
                                     QByteArray::number(100 * (i + 1)) + "</Roll" + n +
                                     "_startnumber>";
            text.replace(name, start);
        }
        // Orders through ASP: the run writes both books.
        return QByteArray(text + "<CostField0>" + cost +
                          "</CostField0>\r<SelectedProcessType>2</SelectedProcessType>\r"
                          "<ASP_To_Address>merchant@example.com</ASP_To_Address>\r"
                          "<ASP_From_Address>shop@example.com</ASP_From_Address>\r"
                          "<ASP_Subject>Order</ASP_Subject>\r");
    };
    test::writeBytes(path("old.txt"), priced(shop("A description", 3, 4), "2.50"));
    test::writeBytes(path("new.txt"), priced(shop("A description", 3, 4), "2.75"));
    test::writeBytes(path("newer.txt"), priced(shop("A description", 3, 4), "3.00"));
    // Stopped and killed: in the middle of the second category (two of its
    // product pages written), in its middle again at another cost (one of
    // them written again), then as the next run starts its first.
    const QString script = prepare + QStringLiteral(R"sh(
stopped() {
  "$DRIVER" publish "$T/$1.txt" "$T/site" --stop-at "$2" >/dev/null 2>>"$T/stopped.err" &
  run=$!
  until grep -Eq '^State:[[:space:]]*[TZ]' /proc/$run/status; do sleep 0.01; done
  kill -KILL $run
  wait $run
  cp -r "$T/site" "$T/$3"
}
stopped new "Creating html file for Image 3 for Roll Shelf 1" killed
stopped newer "Creating html file for Image 2 for Roll Shelf 1" again
stopped newer "Creating html files for Roll Shelf 0" next
"$DRIVER" publish "$T/newer.txt" "$T/site" >/dev/null 2>"$T/last.err"
echo $? >"$T/last.rc"
cp -r "$T/site" "$T/last"
exit 0
)sh");
    const test::ProcessResult run =
        test::runProgram(QStringLiteral("env"),
                         {"T=" + home(), QStringLiteral("DRIVER=" MERXLY_DRIVER_PATH), unshare(),
                          unshareFlags, "sh", "-c", script},
                         {}, 120000);
    if (run.exitCode == 99) {
        std::printf("skipped: the disk cannot be mounted here: %s\n", run.err.constData());
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString()
                               << test::readBytes(path("first.err")).toStdString();
    // The costs the pages of each category offer.
    const auto offered = [this](const QString& site, int category) {
        QSet<QString> costs;
        QDirIterator it(path(site + "/cat" + QString::number(category)), {"*.html"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray page = test::readBytes(it.next());
            for (const char* cost : {"2.50", "2.75", "3.00"})
                if (page.contains(cost))
                    costs.insert(QString::fromLatin1(cost));
        }
        return costs;
    };
    const QSet<QString> both{"2.50", "2.75"};
    const QSet<QString> three{"2.50", "2.75", "3.00"};
    ASSERT_EQ(offered("killed", 1), both) << "the publish was not stopped in the category's middle";
    ASSERT_EQ(offered("again", 1), three)
        << "the second publish was not stopped before the pages the first wrote";
    struct Stage {
        const char* site;
        QList<QSet<QString>> costs; // each category's items take
    };
    const Stage stages[] = {
        {"killed", {{"2.75"}, both, {"2.50"}}},
        {"again", {{"3.00"}, three, {"2.50"}}},
        {"next", {{"3.00"}, three, {"2.50"}}},
        {"last", {{"3.00"}, {"3.00"}, {"3.00"}}},
    };
    for (const Stage& stage : stages) {
        for (const char* name : {"price-book.php", "price-book.asp"}) {
            SCOPED_TRACE(std::string(stage.site) + "/" + name);
            const QByteArray text = test::readBytes(path(stage.site) + u'/' + QLatin1String(name));
            ASSERT_FALSE(text.isEmpty());
            const QMap<QString, QSet<QString>> book =
                QByteArray(name).endsWith(".asp") ? aspBookCosts(text) : bookCosts(text);
            int untaken = 0;
            for (int category = 0; category < 3; ++category) {
                for (const QString& cost : offered(stage.site, category))
                    for (int i = 0; i < 4; ++i)
                        untaken +=
                            !book.value(QString::number(100 * (category + 1) + i)).contains(cost);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(book.value(QString::number(100 * (category + 1) + i)),
                              stage.costs.at(category))
                        << "item " << 100 * (category + 1) + i;
            }
            EXPECT_EQ(untaken, 0) << "of the costs the pages on disk offer, item by item";
        }
    }
    EXPECT_EQ(test::readBytes(path("last.rc")), "0\n")
        << test::readBytes(path("last.err")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("last/cat1/.merxly-cart-lines-writing")));
}

// A category whose folder is a link within the site is written in place:
// stopped in its middle, its pages offer two costs. A later publish that
// swaps another category while it stands so keeps both taken: the book
// names the swap with the swapped category's items alone, for the order
// scripts to narrow those by, and not as an older release's scripts read
// it, which would drop every earlier line of the book, the linked
// category's too.
TEST_F(SiteFilesTest, ASwapBesideACategoryOfTwoCostsKeepsBothTaken) {
    const auto priced = [](const QByteArray& cost) {
        QByteArray text = shop("A description", 3, 4);
        for (int i = 0; i < 4; ++i) {
            const QByteArray img = "Img" + QByteArray::number(i);
            const QByteArray none = "<" + img + "_Options></" + img + "_Options>";
            const QByteArray first = "<" + img + "_Options>1</" + img + "_Options>";
            text.replace(none, first);
        }
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray name = "<Roll" + n + "_name>Shelf " + n + "</Roll" + n + "_name>";
            const QByteArray start = name + " <Roll" + n + "_startnumber>" +
                                     QByteArray::number(100 * (i + 1)) + "</Roll" + n +
                                     "_startnumber>";
            text.replace(name, start);
        }
        return QByteArray(text + "<CostField0>" + cost + "</CostField0>\r");
    };
    test::writeBytes(path("old.txt"), priced("2.50"));
    test::writeBytes(path("mid.txt"), priced("2.75"));
    test::writeBytes(path("new.txt"), priced("3.00"));
    ASSERT_EQ(test::runDriver({"publish", path("old.txt"), path("site")}).exitCode, 0);
    const QString script = QStringLiteral(R"sh(
mv "$T/site/cat2" "$T/site/shelf2" && ln -s shelf2 "$T/site/cat2" || exit 97
stopped() {
  "$DRIVER" publish "$T/$1.txt" "$T/site" "$2" "$3" >/dev/null 2>>"$T/stopped.err" &
  run=$!
  until grep -Eq '^State:[[:space:]]*[TZ]' /proc/$run/status; do sleep 0.01; done
  cp -r "$T/site" "$T/$4"
  kill -KILL $run
  wait $run
}
stopped mid --stop-at "Creating html file for Image 3 for Roll Shelf 2" killed
stopped new --stop-at-swap 0,before swapping
exit 0
)sh");
    const test::ProcessResult run = test::runProgram(
        QStringLiteral("env"),
        {"T=" + home(), QStringLiteral("DRIVER=" MERXLY_DRIVER_PATH), "sh", "-c", script}, {},
        120000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(path("killed/shelf2/.merxly-cart-lines-writing")))
        << "the publish was not stopped in the linked category";
    const QByteArray book = test::readBytes(path("swapping/price-book.php"));
    EXPECT_FALSE(book.contains("'swap' =>"));
    EXPECT_TRUE(book.contains("'narrow' => ['folder' => 'cat0', 'edition' => '"));
    EXPECT_TRUE(book.contains("'items' => ['100', '101', '102', '103']]"));
    const QMap<QString, QSet<QString>> costs = bookCosts(book);
    const QList<QSet<QString>> expected = {{"2.75", "3.00"}, {"2.75"}, {"2.50", "2.75"}};
    for (int category = 0; category < 3; ++category)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(costs.value(QString::number(100 * (category + 1) + i)), expected.at(category))
                << "item " << 100 * (category + 1) + i;
}

// Two publishes into one folder, from two processes: the second waits for
// the first, says so, and then writes its own site whole.
TEST_F(SiteFilesTest, ASecondPublishIntoTheFolderWaitsForTheFirst) {
    test::writeBytes(path("first.txt"), shop("The first shop", 40, 30));
    test::writeBytes(path("second.txt"), shop("The second shop", 40, 30));
    ASSERT_EQ(test::runDriver({"publish", path("second.txt"), path("alone")}).exitCode, 0);

    RunningDriver first({"publish", path("first.txt"), path("site")});
    ASSERT_TRUE(first.says("Creating html files for Roll Shelf 0")) << first.told().data();
    // Held up half way, as a slow disk would.
    first.signal(SIGSTOP);
    RunningDriver second({"publish", path("second.txt"), path("site")});
    const bool waits = second.says("Another publish is writing into this folder");
    first.signal(SIGCONT);
    EXPECT_TRUE(waits) << second.told().data();
    EXPECT_EQ(first.finish(), 0) << first.told().data();
    EXPECT_EQ(second.finish(), 0) << second.told().data();
    EXPECT_EQ(digests(path("site")), digests(path("alone")));
}

} // namespace
} // namespace merxly
