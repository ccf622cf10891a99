// merxly-driver bench-images make DIR N: writes N deterministic photos with
// detail into DIR, landscape and portrait, of 5 to 24 megapixels.
// merxly-driver bench-images STAGE DIR OUTDIR: one timed stage over the
// photos in DIR, printing "STAGE SECONDS PEAK_MB CPU_SECONDS". Stages: "plain" writes
// the category's images with factory settings, "scaled" with full-size
// images scaled to 600 pixels high and every fourth product turned,
// "watermark" with a text watermark; "floor-" before each does the same
// decodes, scalings, marks and encodes with plain Qt calls on all cores,
// reading straight from the files as plain Qt does, and nothing else.
// "publish" runs Publish All over a project of the photos (project load,
// pages and images) and prints "publish SECONDS PEAK_MB LOAD_SECONDS
// FLUSH_SECONDS RUN_SECONDS PICTURES_SECONDS WAITED_SECONDS": the project's
// load, then the run's own account of its time (project::PublishResult::
// Times): the flush to the disk that makes the site durable, the whole run,
// the time its pictures were in work and how much of that the run waited
// for them. "text" does the same
// over 100 categories of 100 products without pictures (DIR unused).
// "republish" and "retext" publish the photos' and the text shop into an
// empty folder, then again over the site just written, and print "STAGE
// FRESH_SECONDS FRESH_CPU AGAIN_SECONDS AGAIN_CPU PEAK_MB": the load and
// the run, and the CPU seconds of the whole process, every thread counted.
// "publish-new" runs Publish All over the photos, gives one product
// another photo and runs Publish New, printing "publish-new ALL_SECONDS
// NEW_SECONDS ALL_CPU NEW_CPU" for the two runs. Each stage runs in its own
// process so that the peak memory is its own.
// merxly-driver bench-images load DIR OUTDIR N: saves a project of N
// products in one category whose pictures are the photos in DIR, in turn,
// then opens it as the merchant does, from the file on disk with every
// picture looked for, and prints "load SECONDS PEAK_MB CPU_SECONDS" for the
// opening alone. Used by scripts/bench-publish.sh.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "imaging/product_pictures.h"
#include "imaging/watermark_hook.h"
#include "model/product_section.h"
#include "model/project.h"
#include "project/publish_run.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/watermark.h"
#include "site/images/product_image_writer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QtConcurrentMap>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace merxly::driver {
namespace {

// The photos' sizes in turn: landscape and portrait, 12, 24 and 5 megapixels.
const QSize kPhotoSizes[] = {{4000, 3000}, {3000, 4000}, {6000, 4000}, {2000, 2500}};

// A photo-like picture: soft gradients, shapes, edges and sensor-like noise,
// the same for the same seed.
QImage photo(int seed) {
    const QSize size = kPhotoSizes[seed % std::size(kPhotoSizes)];
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed) * 7919u + 17u);
    const int w = size.width();
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int noise = int(random.bounded(24u)) - 12;
            line[x] = qRgb(std::clamp(60 + x * 120 / w + noise + seed * 3 % 40, 0, 255),
                           std::clamp(80 + y * 100 / h + noise, 0, 255),
                           std::clamp(140 - (x + y) * 60 / (w + h) + noise, 0, 255));
        }
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int n = 0; n < 40; ++n) {
        const QColor colour(int(random.bounded(256u)), int(random.bounded(256u)),
                            int(random.bounded(256u)), 160);
        painter.setPen(QPen(colour.darker(), 6));
        painter.setBrush(colour);
        const QRectF box(random.bounded(w), random.bounded(h), 100 + random.bounded(900),
                         100 + random.bounded(700));
        if (n % 2)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, 40, 40);
    }
    return picture;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QStringList photos(const QString& folder) {
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({"*.jpg"}, QDir::Files, QDir::Name))
        paths.append(QDir(folder).filePath(name));
    return paths;
}

QString rotationOf(int n, bool scaled) {
    return scaled && n % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0");
}

int make(const QString& folder, int count) {
    QDir().mkpath(folder);
    QList<int> seeds;
    for (int n = 0; n < count; ++n)
        seeds.append(n);
    QtConcurrent::blockingMap(seeds, [&folder](int n) {
        photo(n).save(
            QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(n, 4, 10, QChar('0'))), "JPG",
            90);
    });
    return 0;
}

void save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray jpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 85);
    return bytes;
}

enum class Work { Plain, Scaled, Watermark };

Work workOf(const QString& stage) {
    if (stage.endsWith(u"scaled"))
        return Work::Scaled;
    if (stage.endsWith(u"watermark"))
        return Work::Watermark;
    return Work::Plain;
}

const QString kMark = QStringLiteral("MERXLY");

// The codec's share alone, as plain Qt does it straight from the files:
// copy or decode at the size needed, turn, mark, scale, encode and write,
// on all cores.
void floor(const QStringList& paths, const QString& out, Work work) {
    QDir().mkpath(out + "/images");
    QDir().mkpath(out + "/thumbnails");
    QList<int> positions;
    for (int n = 0; n < paths.size(); ++n)
        positions.append(n);
    QtConcurrent::blockingMap(positions, [&](int n) {
        const QString name = QFileInfo(paths.at(n)).fileName();
        QImageReader reader(paths.at(n));
        const QSize size = reader.size();
        const QSize thumbSize(size.width() * 100 / size.height(), 100);
        switch (work) {
        case Work::Plain: {
            QFile::copy(paths.at(n), out + "/images/" + name);
            reader.setScaledSize(thumbSize);
            save(out + "/thumbnails/" + name, jpeg(reader.read()));
            return;
        }
        case Work::Scaled: {
            const bool turn = rotationOf(n, true) == u"1";
            const QSize upright = turn ? size.transposed() : size;
            const QSize full(upright.width() * 600 / upright.height(), 600);
            reader.setScaledSize(turn ? full.transposed() : full);
            QImage picture = reader.read();
            if (turn)
                picture = picture.transformed(QTransform().rotate(90));
            save(out + "/images/" + name, jpeg(picture));
            const QImage thumb = picture.scaled(QSize(full.width() * 100 / full.height(), 100),
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            save(out + "/thumbnails/" + name, jpeg(thumb));
            return;
        }
        case Work::Watermark: {
            QImage picture = reader.read();
            {
                QPainter painter(&picture);
                QFont font;
                font.setPixelSize(60);
                painter.setFont(font);
                painter.setPen(Qt::red);
                painter.drawText(picture.rect(), Qt::AlignCenter, kMark);
            }
            save(out + "/images/" + name, jpeg(picture));
            save(out + "/thumbnails/" + name,
                 jpeg(picture.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            return;
        }
        }
    });
}

settings::Settings watermarkSettings() {
    settings::Settings settings = settings::factorySettings();
    settings.set(keys::shoppingcart::WATERMARKBox, true);
    settings.set(keys::WaterVars::W1Text, kMark);
    settings.set(keys::WaterVars::W1Size, 60);
    settings.set(keys::WaterVars::W1Color, QStringLiteral("FF0000"));
    return settings;
}

void writer(const QStringList& paths, const QString& out, Work work) {
    const bool scaled = work == Work::Scaled;
    imaging::ImageOptions options;
    options.thumbHeight = QStringLiteral("100");
    options.scaleImages = scaled;
    options.imageHeight = QStringLiteral("600");
    options.watermark = work == Work::Watermark;
    const imaging::Watermark mark =
        options.watermark ? imaging::watermarkHook(watermarkSettings()) : imaging::noWatermark();
    QList<site::images::ImageProduct> products;
    for (int n = 0; n < paths.size(); ++n)
        products.append({QFileInfo(paths.at(n)).fileName(), paths.at(n), rotationOf(n, scaled)});
    site::FolderOutput output(out);
    site::images::ProductImageWriter images(output, QStringLiteral("cat0"), options,
                                            QStringLiteral("Bench"), mark);
    images.prepare(products);
    site::images::ImageCategoryState category;
    site::images::ImageRunState run;
    site::Problems problems;
    for (int n = 0; n < products.size(); ++n)
        images.imgCreate(n, n, int(products.size()), category, run, platform::noProgress(),
                         problems);
    if (!problems.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(problems.report()));
}

struct PublishTimes {
    double load = 0; // reading the project file
    project::PublishResult::Times run;
};

double seconds(std::chrono::nanoseconds time) {
    return std::chrono::duration<double>(time).count();
}

// Publish All over the given categories as the merchant's run does it,
// from the project file on.
PublishTimes publishAll(const QList<std::shared_ptr<model::Roll>>& rolls, const QString& out) {
    const QString text =
        model::CreateSaveProductXML(rolls) +
        QStringLiteral("\r\r<EventName>Bench Shop</EventName>\r<outfield></outfield>\r") +
        // The signing key a saved project keeps: two runs write one site.
        QStringLiteral("<adhocSecret>%1</adhocSecret>\r").arg(QString(64, u'b'));
    QDir().mkpath(out);
    const QString projectFile = QDir(out).filePath(QStringLiteral("bench-project.txt"));
    save(projectFile, text.toUtf8());
    // What earlier stages left unwritten is not this run's to flush.
    ::sync();

    QElapsedTimer timer;
    timer.start();
    model::Project project;
    model::ProjectDocument document(project);
    LoadArguments load;
    load.files = {projectFile};
    loadProjects(document, load);
    PublishTimes times;
    times.load = timer.elapsed() / 1000.0;
    project.settings.set(keys::Main2::outputfolderText, QDir(out).filePath(QStringLiteral("site")));
    const project::PublishResult result =
        project::PublishSite(project, project::PublishOptions(), platform::noProgress());
    times.run = result.times;
    if (!result.problems.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(result.problems.join(u'\n')));
    return times;
}

// Publish All, then Publish New after one product of the category changed.
int publishNew(const QList<std::shared_ptr<model::Roll>>& rolls, const QString& out) {
    const QString text =
        model::CreateSaveProductXML(rolls) +
        QStringLiteral("\r\r<EventName>Bench Shop</EventName>\r<outfield></outfield>\r");
    QDir().mkpath(out);
    const QString projectFile = QDir(out).filePath(QStringLiteral("bench-project.txt"));
    save(projectFile, text.toUtf8());
    model::Project project;
    model::ProjectDocument document(project);
    LoadArguments load;
    load.files = {projectFile};
    loadProjects(document, load);
    project.settings.set(keys::Main2::outputfolderText, QDir(out).filePath(QStringLiteral("site")));
    const auto timed = [&](const project::PublishOptions& options, double& cpu) {
        ::sync();
        const double before = cpuSeconds();
        const project::PublishResult result =
            project::PublishSite(project, options, platform::noProgress());
        cpu = cpuSeconds() - before;
        if (!result.problems.isEmpty())
            std::fprintf(stderr, "%s\n", qUtf8Printable(result.problems.join(u'\n')));
        return seconds(result.times.run);
    };
    double allCpu = 0, newCpu = 0;
    const double all = timed(project::PublishOptions(), allCpu);
    model::Roll& roll = *project.RollList.first();
    // It shows another photo now: the one picture to make again.
    roll.Rollpaths[roll.Rollpaths.size() / 2] = roll.Rollpaths.first();
    roll.RollCreatedSinceChanges = false;
    project::PublishOptions onlyChanged;
    onlyChanged.onlyChanged = true;
    const double changed = timed(onlyChanged, newCpu);
    std::printf("publish-new %.3f %.3f %.3f %.3f\n", all, changed, allCpu, newCpu);
    return 0;
}

// One category holding the photos.
QList<std::shared_ptr<model::Roll>> photoCategory(const QStringList& paths) {
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = QStringLiteral("Photos");
    model::ProductArrays arrays;
    for (const QString& path : paths)
        arrays.append({QFileInfo(path).fileName(), QStringLiteral("A photo"), QString(), QString(),
                       path, QStringLiteral("0"), QString(), QString(), QString()});
    arrays.copyInto(*roll);
    return {roll};
}

// 100 categories of 100 products without pictures: the pages alone.
QList<std::shared_ptr<model::Roll>> textCategories() {
    QList<std::shared_ptr<model::Roll>> rolls;
    for (int c = 0; c < 100; ++c) {
        auto roll = std::make_shared<model::Roll>();
        roll->RollMainName = QStringLiteral("Category %1").arg(c);
        roll->RollStartNumber = c * 1000; // item numbers the cart can tell apart
        model::ProductArrays arrays;
        for (int p = 0; p < 100; ++p)
            arrays.append({QStringLiteral("Product %1-%2").arg(c).arg(p),
                           QStringLiteral("A product without a picture"), QString(),
                           QStringLiteral("10101"), QString(), QStringLiteral("0"), QString(),
                           QString(), QString()});
        arrays.copyInto(*roll);
        rolls.append(roll);
    }
    return rolls;
}

// Opening a project of `count` products whose pictures are the photos.
int load(const QStringList& photoPaths, const QString& out, int count) {
    if (photoPaths.isEmpty() || count <= 0)
        return 2;
    QStringList paths;
    for (int n = 0; n < count; ++n)
        paths.append(photoPaths.at(n % photoPaths.size()));
    const QString text =
        model::CreateSaveProductXML(photoCategory(paths)) +
        QStringLiteral("\r\r<EventName>Bench Shop</EventName>\r<outfield></outfield>\r");
    QDir().mkpath(out);
    const QString projectFile = QDir(out).filePath(QStringLiteral("load-project.txt"));
    save(projectFile, text.toUtf8());
    ::sync();

    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuSeconds();
    model::Project project;
    model::ProjectDocument document(project);
    LoadArguments arguments;
    arguments.files = {projectFile};
    const int code = loadProjects(document, arguments);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = timer.elapsed() / 1000.0;
    if (code != 0 || project.RollList.isEmpty() ||
        project.RollList.first()->Rollpaths.size() != count) {
        std::fprintf(stderr, "the project did not load whole\n");
        return 1;
    }
    std::printf("load %.3f %.0f %.3f\n", wall, peakMegabytes(), cpu);
    return 0;
}

int benchImages(const QStringList& arguments) {
    if (arguments.size() == 3 && arguments.at(0) == u"make")
        return make(arguments.at(1), arguments.at(2).toInt());
    if (arguments.size() == 4 && arguments.at(0) == u"load")
        return load(photos(arguments.at(1)), arguments.at(2), arguments.at(3).toInt());
    const QStringList stages = {"plain",       "scaled",       "watermark",      "publish",
                                "publish-new", "text",         "republish",      "retext",
                                "floor-plain", "floor-scaled", "floor-watermark"};
    if (arguments.size() != 3 || !stages.contains(arguments.at(0))) {
        std::fprintf(stderr, "usage: merxly-driver bench-images make DIR N\n"
                             "       merxly-driver bench-images STAGE DIR OUTDIR\n"
                             "       merxly-driver bench-images load DIR OUTDIR N\n");
        return 2;
    }
    const QString stage = arguments.at(0);
    const QStringList paths = photos(arguments.at(1));
    if (stage == u"publish-new")
        return publishNew(photoCategory(paths), arguments.at(2));
    QElapsedTimer timer;
    timer.start();
    if (stage == u"publish" || stage == u"text") {
        const PublishTimes times =
            publishAll(stage == u"text" ? textCategories() : photoCategory(paths), arguments.at(2));
        const project::PublishResult::Times& run = times.run;
        std::printf("%s %.3f %.0f %.3f %.3f %.4f %.4f %.4f\n", qUtf8Printable(stage),
                    timer.elapsed() / 1000.0, peakMegabytes(), times.load, seconds(run.flush),
                    seconds(run.run), seconds(run.picturesInWork), seconds(run.waitedForPictures));
        return 0;
    }
    if (stage == u"republish" || stage == u"retext") {
        const auto rolls = stage == u"retext" ? textCategories() : photoCategory(paths);
        double wall[2], cpu[2];
        for (int run = 0; run < 2; ++run) {
            const double cpuBefore = cpuSeconds();
            // What the merchant waits for: the load and the run, its flush
            // to the disk included.
            const PublishTimes times = publishAll(rolls, arguments.at(2));
            wall[run] = times.load + seconds(times.run.run);
            cpu[run] = cpuSeconds() - cpuBefore;
        }
        std::printf("%s %.3f %.3f %.3f %.3f %.0f\n", qUtf8Printable(stage), wall[0], cpu[0],
                    wall[1], cpu[1], peakMegabytes());
        return 0;
    }
    const double cpuBefore = cpuSeconds();
    if (stage.startsWith(u"floor-"))
        floor(paths, arguments.at(2), workOf(stage));
    else
        writer(paths, arguments.at(2), workOf(stage));
    std::printf("%s %.3f %.0f %.3f\n", qUtf8Printable(stage), timer.elapsed() / 1000.0,
                peakMegabytes(), cpuSeconds() - cpuBefore);
    return 0;
}

const RegisterCommand benchImagesCommand(QStringLiteral("bench-images"), benchImages);

} // namespace
} // namespace merxly::driver
