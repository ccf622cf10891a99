// merxly-driver bench-images make DIR N: writes N deterministic 12-megapixel
// photos with detail into DIR.
// merxly-driver bench-images STAGE DIR OUTDIR: one timed stage over the
// photos in DIR, printing "STAGE SECONDS PEAK_MB". Stages: "plain" writes
// the category's images with factory settings, "scaled" with full-size
// images scaled to 600 pixels high and every fourth product turned; "floor-"
// before either does the same decodes, scalings and encodes with plain Qt
// calls on all cores and nothing else. Each stage runs in its own process so
// that the peak memory is its own. Used by scripts/bench-publish.sh.
#include "driver/driver_command.h"
#include "imaging/product_pictures.h"
#include "site/images/product_image_writer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QtConcurrent>

#include <sys/resource.h>

#include <cstdio>

namespace merxly::driver {
namespace {

constexpr QSize kPhotoSize(4000, 3000);

// A photo-like picture: soft gradients, shapes, edges and sensor-like noise,
// the same for the same seed.
QImage photo(int seed) {
    QImage picture(kPhotoSize, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed) * 7919u + 17u);
    const int w = kPhotoSize.width();
    const int h = kPhotoSize.height();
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

// The codec's share alone: read, decode at the size needed, turn, scale,
// encode and write, on all cores.
void floor(const QStringList& paths, const QString& out, bool scaled) {
    QDir().mkpath(out + "/images");
    QDir().mkpath(out + "/thumbnails");
    QList<int> positions;
    for (int n = 0; n < paths.size(); ++n)
        positions.append(n);
    QtConcurrent::blockingMap(positions, [&](int n) {
        QFile file(paths.at(n));
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        const QString name = QFileInfo(paths.at(n)).fileName();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        const QSize size = reader.size();
        if (!scaled) {
            reader.setScaledSize(QSize(size.width() * 100 / size.height(), 100));
            const QImage thumb = reader.read();
            save(out + "/images/" + name, bytes);
            save(out + "/thumbnails/" + name, jpeg(thumb));
            return;
        }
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
    });
}

void writer(const QStringList& paths, const QString& out, bool scaled) {
    imaging::ImageOptions options;
    options.thumbHeight = QStringLiteral("100");
    options.scaleImages = scaled;
    options.imageHeight = QStringLiteral("600");
    QList<site::images::ImageProduct> products;
    for (int n = 0; n < paths.size(); ++n)
        products.append({QFileInfo(paths.at(n)).fileName(), paths.at(n), rotationOf(n, scaled)});
    site::FolderOutput output(out);
    site::images::ProductImageWriter images(output, QStringLiteral("cat0"), options,
                                            QStringLiteral("Bench"));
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

int benchImages(const QStringList& arguments) {
    if (arguments.size() == 3 && arguments.at(0) == u"make")
        return make(arguments.at(1), arguments.at(2).toInt());
    const QStringList stages = {"plain", "scaled", "floor-plain", "floor-scaled"};
    if (arguments.size() != 3 || !stages.contains(arguments.at(0))) {
        std::fprintf(stderr, "usage: merxly-driver bench-images make DIR N\n"
                             "       merxly-driver bench-images STAGE DIR OUTDIR\n");
        return 2;
    }
    const QString stage = arguments.at(0);
    const QStringList paths = photos(arguments.at(1));
    const bool scaled = stage.endsWith(u"scaled");
    QElapsedTimer timer;
    timer.start();
    if (stage.startsWith(u"floor-"))
        floor(paths, arguments.at(2), scaled);
    else
        writer(paths, arguments.at(2), scaled);
    std::printf("%s %.3f %.0f\n", qUtf8Printable(stage), timer.elapsed() / 1000.0, peakMegabytes());
    return 0;
}

const RegisterCommand benchImagesCommand(QStringLiteral("bench-images"), benchImages);

} // namespace
} // namespace merxly::driver
