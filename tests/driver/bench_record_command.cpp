// merxly-driver bench-record make DIR N: writes 12 photos and a project of
// one category of them into DIR, publishes it into DIR/out and adds N stale
// entries to the picture record the run left (pictures of the category's
// folder that are gone), as years of publishing leave it.
// merxly-driver bench-record run DIR: opens that project, gives one product
// another photo and runs Publish New, printing "record-run SECONDS
// CPU_SECONDS PEAK_MB BYTES_BEFORE BYTES_AFTER" for the process: the
// record's size before the run and after. Run both with one XDG_CACHE_HOME.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "model/product_section.h"
#include "model/project.h"
#include "project/publish_run.h"
#include "settings/keys/application/output_folder_text.h"
#include "site/images/picture_record.h"
#include "support/picture_record_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <cstdio>

namespace merxly::driver {
namespace {

constexpr int kPhotos = 12;

// The one place that maps a product number to its picture, so the file run overwrites for product
// 0 is the very path make stored in the project.
QString photo(const QString& dir, int i) {
    return QDir(dir).filePath(QStringLiteral("photos/p%1.jpg").arg(i));
}

// The seed picks both the hue and the printed number, so equal seeds draw equal pictures. Seeds 0
// to 11 give hues 0, 37, 74 and so on, wrapping to 10 and 47 for the last two; seed 1000 gives
// 37000 % 360 = 280, which none of them has. The folder has to exist already, as saving an image
// does not create it, and a file already there is replaced.
bool writePhoto(const QString& file, int seed) {
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((seed * 37) % 360, 180, 200));
    QPainter painter(&picture);
    painter.drawText(40, 300, QStringLiteral("photo %1").arg(seed));
    painter.end();
    return picture.save(file, "JPEG", 85);
}

// Looks at the file afresh on each call, so the sizes before and after a run are not one cached
// value. A missing file counts as 0.
qint64 sizeOf(const QString& file) {
    return QFileInfo(file).size();
}

// User plus system time of every thread since the process began; only the difference of two
// readings measures a piece of work.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int make(const QString& dir, qint64 stale) {
    QDir().mkpath(QDir(dir).filePath(QStringLiteral("photos")));
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = QStringLiteral("Photos");
    model::ProductArrays arrays;
    for (int i = 0; i < kPhotos; ++i) {
        if (!writePhoto(photo(dir, i), i))
            return 1;
        arrays.append({QStringLiteral("p%1.jpg").arg(i), QStringLiteral("A photo"), QString(),
                       QString(), photo(dir, i), QStringLiteral("0"), QString(), QString(),
                       QString()});
    }
    arrays.copyInto(*roll);
    QFile file(QDir(dir).filePath(QStringLiteral("shop.txt")));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write((model::CreateSaveProductXML({roll}) +
                QStringLiteral("\r\r<EventName>My Shop</EventName>\r<outfield></outfield>\r"))
                   .toUtf8());
    // Closing pushes buffered bytes to the file, which loadProjects opens by name next.
    file.close();

    model::Project project;
    model::ProjectDocument document(project);
    LoadArguments load;
    load.files = {file.fileName()};
    if (const int code = loadProjects(document, load))
        return code;
    const QString out = QDir(dir).filePath(QStringLiteral("out"));
    // Set on the loaded project only, not in shop.txt, so run has to set the same folder again to
    // reach the same record.
    project.settings.set(keys::Main2::outputfolderText, out);
    project::PublishSite(project, project::PublishOptions(), platform::noProgress());

    const QString record = site::images::PictureRecord::recordFileFor(out);
    // Opened only after the publish, and for appending, so the entries of the real pictures stay
    // ahead of the stale ones.
    QFile kept(record);
    if (!kept.open(QIODevice::Append))
        return 1;
    QByteArray block;
    for (qint64 i = 0; i < stale; ++i) {
        block += test::record::framed(
            test::record::entry(QStringLiteral("cat0/images/old-%1.jpg").arg(i),
                                QStringLiteral("cat0/thumbnails/old-%1.jpg").arg(i), i));
        // Writes out whenever more than 4 MiB (1 << 22 = 4194304 bytes) has gathered, so memory
        // stays bounded however large N is.
        if (block.size() > (1 << 22)) {
            kept.write(block);
            block.clear();
        }
    }
    // The remainder since the last full block; empty when N is 0.
    kept.write(block);
    std::printf("record of %lld bytes\n", qint64(kept.size()));
    return 0;
}

int run(const QString& dir) {
    QElapsedTimer clock;
    clock.start();
    // Both clocks start before the load, so the figures cover loading, redrawing the photo and
    // publishing.
    const double cpuBefore = processorSeconds();
    model::Project project;
    model::ProjectDocument document(project);
    LoadArguments load;
    load.files = {QDir(dir).filePath(QStringLiteral("shop.txt"))};
    if (const int code = loadProjects(document, load))
        return code;
    const QString out = QDir(dir).filePath(QStringLiteral("out"));
    project.settings.set(keys::Main2::outputfolderText, out);
    const QString record = site::images::PictureRecord::recordFileFor(out);
    // Has to be read before PublishSite, which may rewrite the record.
    const qint64 before = sizeOf(record);
    // One product gets another photo.
    if (!writePhoto(photo(dir, 0), 1000))
        return 1;
    project::PublishOptions options;
    options.onlyChanged = true;
    project::PublishSite(project, options, platform::noProgress());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("record-run %.3f %.3f %ld %lld %lld\n", double(clock.nsecsElapsed()) / 1e9,
                processorSeconds() - cpuBefore, usage.ru_maxrss / 1024, before, sizeOf(record));
    return 0;
}

int benchRecord(const QStringList& arguments) {
    // A count that is not a number converts to 0, which adds no stale entries.
    if (arguments.size() == 3 && arguments.at(0) == u"make")
        return make(arguments.at(1), arguments.at(2).toLongLong());
    if (arguments.size() == 2 && arguments.at(0) == u"run")
        return run(arguments.at(1));
    std::fprintf(stderr, "usage: merxly-driver bench-record make DIR N | run DIR\n");
    return 2;
}

const RegisterCommand benchRecordCommand(QStringLiteral("bench-record"), benchRecord);

} // namespace
} // namespace merxly::driver
