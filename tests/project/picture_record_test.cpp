#include "site/images/picture_record.h"

#include "model/project.h"
#include "project/publish_run.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output_folder_text.h"
#include "support/picture_record_files.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly {
namespace {

namespace record = test::record;

// A shop of two categories of three photos each, published through the
// run with the record in the test's own cache folder.
class PictureRecordTest : public test::TempHomeTest {
protected:
    PictureRecordTest() {
        QDir().mkpath(path("pics"));
        for (const char* prefix : {"a", "b"}) {
            auto roll = std::make_shared<model::Roll>();
            roll->RollMainName = QLatin1String(prefix);
            model::ProductArrays arrays;
            for (int i = 0; i < 3; ++i) {
                const QString name = QStringLiteral("%1%2.jpg").arg(QLatin1String(prefix)).arg(i);
                const QString file = path("pics/" + name);
                test::writeBytes(file, test::encoded(test::detailedPicture({400, 300}, i), "JPG"));
                arrays.append({name, QStringLiteral("A photo"), QString(), QString(), file,
                               QStringLiteral("0"), QString(), QString(), QString()});
            }
            arrays.copyInto(*roll);
            rolls_.append(roll);
        }
    }

    QString out(const QString& name = {}) const { return QDir(path("out")).filePath(name); }
    QString recordFile() const { return site::images::PictureRecord::recordFileFor(path("out")); }

    // The shop as a freshly started program has it, to be published into
    // `folder`.
    void load(model::Project& project, const QString& folder) {
        project.settings = settings::factorySettings();
        project.settings.set(keys::Main2::EventNameField, QStringLiteral("My Shop"));
        project.settings.set(keys::Main2::outputfolderText, folder);
        project.RollList.clear();
        for (const auto& roll : rolls_)
            project.RollList.append(std::make_shared<model::Roll>(*roll));
    }

    // The run, or a failure when it has not ended after a minute: a run
    // that waits on something never ends.
    project::PublishResult publish(model::Project& project, bool onlyChanged) {
        project::PublishOptions options;
        options.onlyChanged = onlyChanged;
        auto run = std::async(std::launch::async, [&] {
            return project::PublishSite(project, options, platform::noProgress());
        });
        if (run.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // Lets a run blocked on a pipe go, so the test can end.
            ::close(::open(QFile::encodeName(recordFile()).constData(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "the run waited on the record";
        }
        return run.get();
    }

    static QMap<QString, QByteArray> filesUnder(const QString& folder) {
        QMap<QString, QByteArray> files;
        QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString file = entries.next();
            files.insert(QDir(folder).relativeFilePath(file), test::readBytes(file));
        }
        return files;
    }

    // The site is the one a Publish All into an empty folder writes.
    void expectAsFresh(model::Project& project) {
        model::Project fresh;
        ASSERT_NO_FATAL_FAILURE(load(fresh, path("fresh")));
        project::PublishSite(fresh, project::PublishOptions(), platform::noProgress());
        const auto site = filesUnder(out());
        const auto expected = filesUnder(path("fresh"));
        EXPECT_EQ(site.keys(), expected.keys());
        for (auto file = expected.cbegin(); file != expected.cend(); ++file)
            EXPECT_TRUE(site.value(file.key()) == file.value()) << file.key().toStdString();
        QDir(path("fresh")).removeRecursively();
    }

private:
    QList<std::shared_ptr<model::Roll>> rolls_;
};

// An entry with a number of its own changed: its picture kind (the bytes
// before its two bools and sizes) or its thumbnail's width (the first of
// its last eight).
QByteArray withNumber(QByteArray entry, qsizetype fromEnd, qint32 value) {
    QByteArray number;
    QDataStream out(&number, QIODevice::WriteOnly);
    out.setVersion(record::kStream);
    out << value;
    entry.replace(entry.size() - fromEnd, 4, number);
    return entry;
}
// A text as the entries hold it: UTF-16, the high byte first.
QByteArray utf16(const char* text) {
    QByteArray bytes;
    for (const QChar c : QString::fromLatin1(text)) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return bytes;
}

constexpr qsizetype kKindFromEnd = 8 + 8 + 1 + 1 + 4;
constexpr qsizetype kThumbnailWidthFromEnd = 8;

// Whatever stands in the record's place, Publish New neither waits on it
// nor trusts it: the site is the one a fresh Publish All writes, and the
// record is a regular file again where it can be.
TEST_F(PictureRecordTest, ADamagedOrHostileRecordLeavesTheSiteAsAFreshPublishWrites) {
    using Damage = std::function<void(const QString& file, const record::Parsed& parsed)>;
    struct Case {
        const char* what;
        Damage damage;
        bool regularAfter = true;
    };
    // Each entry changed, its digest made again when `forged`.
    const auto changed = [](qsizetype fromEnd, qint32 value, bool forged) {
        return [=](const QString& file, const record::Parsed& parsed) {
            QByteArray bytes = parsed.header;
            for (const QByteArray& entry : parsed.entries) {
                QByteArray framed = record::framed(withNumber(entry, fromEnd, value));
                if (!forged)
                    framed.replace(framed.size() - 32, 32, record::framed(entry).right(32));
                bytes += framed;
            }
            test::writeBytes(file, bytes);
        };
    };
    const Case cases[] = {
        {"a named pipe",
         [](const QString& file, const record::Parsed&) {
             QFile::remove(file);
             ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         }},
        {"a folder",
         [](const QString& file, const record::Parsed&) {
             QFile::remove(file);
             ASSERT_TRUE(QDir().mkpath(file));
         },
         false},
        {"a link to the record of another folder",
         [](const QString& file, const record::Parsed&) {
             ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".elsewhere")));
             ASSERT_TRUE(QFile::link(file + QStringLiteral(".elsewhere"), file));
         }},
        // Read as made without a picture: only the digest tells.
        {"a kind changed by a damaged disk", changed(kKindFromEnd, 1, false)},
        // The album page would say width="149" for a 133-pixel thumbnail.
        {"thumbnail sizes forged with their digests", changed(kThumbnailWidthFromEnd, 149, true)},
        {"a record cut in its middle",
         [](const QString& file, const record::Parsed&) {
             QByteArray bytes = test::readBytes(file);
             test::writeBytes(file, bytes.left(bytes.size() / 2));
         }},
        {"lengths past any entry",
         [](const QString& file, const record::Parsed& parsed) {
             test::writeBytes(file, parsed.header + QByteArray(64, '\xff'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out()).removeRecursively();
        QDir(QFileInfo(recordFile()).path()).removeRecursively();
        model::Project project;
        ASSERT_NO_FATAL_FAILURE(load(project, out()));
        publish(project, false);
        const record::Parsed parsed = record::parse(test::readBytes(recordFile()));
        ASSERT_EQ(parsed.entries.size(), 6);
        ASSERT_NO_FATAL_FAILURE(c.damage(recordFile(), parsed));

        project.RollList[0]->RollCreatedSinceChanges = false;
        QElapsedTimer clock;
        clock.start();
        const auto result = publish(project, true);
        std::printf("%s: Publish New took %lld ms\n", c.what, clock.elapsed());
        EXPECT_EQ(result.written, QList<int>{0});
        ASSERT_NO_FATAL_FAILURE(expectAsFresh(project));
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(recordFile()).constData(), &info), 0);
        EXPECT_EQ(S_ISREG(info.st_mode), c.regularAfter);
    }
}

// A record keeps only what may serve a later run: entries of folders the
// site no longer has, of files gone and of files written again since are
// dropped by the next run, whatever it writes.
TEST_F(PictureRecordTest, StaleEntriesAreDroppedByTheNextRun) {
    model::Project project;
    ASSERT_NO_FATAL_FAILURE(load(project, out()));
    publish(project, false);
    const record::Parsed parsed = record::parse(test::readBytes(recordFile()));
    ASSERT_EQ(parsed.entries.size(), 6);
    QByteArray bytes = test::readBytes(recordFile());
    for (int i = 0; i < 500; ++i) {
        bytes += record::framed(record::entry(QStringLiteral("cat9/images/p%1.jpg").arg(i),
                                              QStringLiteral("cat9/thumbnails/p%1.jpg").arg(i), i));
        bytes +=
            record::framed(record::entry(QStringLiteral("cat0/images/gone%1.jpg").arg(i),
                                         QStringLiteral("cat0/thumbnails/gone%1.jpg").arg(i), i));
    }
    test::writeBytes(recordFile(), bytes);
    // A picture of the second category written again by someone else.
    test::writeBytes(out("cat1/images/b1.jpg"), test::readBytes(out("cat1/images/b1.jpg")));

    publish(project, true);
    const record::Parsed after = record::parse(test::readBytes(recordFile()));
    EXPECT_EQ(after.entries.size(), 5);
    for (const QByteArray& entry : after.entries)
        EXPECT_FALSE(entry.contains(utf16("gone")) || entry.contains(utf16("cat9")));
}

// The records of output folders not published into for 90 days go; those
// of folders published since stay.
TEST_F(PictureRecordTest, RecordsOfFoldersNotPublishedForNinetyDaysAreRemoved) {
    const QString folder = QFileInfo(recordFile()).path();
    QDir().mkpath(folder);
    const QDateTime now = QDateTime::currentDateTime();
    const std::pair<const char*, int> ages[] = {{"old", 91}, {"recent", 89}};
    for (const auto& [name, days] : ages) {
        test::writeBytes(QDir(folder).filePath(QLatin1String(name)), "record");
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(now.addDays(-days), QFileDevice::FileModificationTime));
    }
    model::Project project;
    ASSERT_NO_FATAL_FAILURE(load(project, out()));
    publish(project, false);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("old")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("recent")));
    EXPECT_TRUE(QFileInfo(recordFile()).isFile());
}

} // namespace
} // namespace merxly
