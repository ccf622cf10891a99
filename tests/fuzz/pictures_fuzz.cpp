// A product's picture work over mutated picture files: the header read, the
// checks of what the file can hold, and the decoding, on both of the run's
// ways (copied or re-encoded at its size, and scaled).
#include "fuzz/fuzz_loop.h"
#include "imaging/product_pictures.h"
#include "platform/image_reading.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    using namespace merxly;
    platform::configureImageReading();
    // Qt loads its picture plugins on the first picture it is asked about,
    // once per process: not a cost of the first input.
    {
        QByteArray nothing(16, '\0');
        QBuffer buffer(&nothing);
        buffer.open(QIODevice::ReadOnly);
        QImageReader::imageFormat(&buffer);
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    return fuzz::runMutationLoop(argc, argv, [&path](const QByteArray& input) {
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return;
            file.write(input);
        }
        // Whatever the header declares is tried: no input of at most a
        // megabyte may cost more than the loop's limits.
        imaging::ImageOptions options;
        options.thumbHeight = QStringLiteral("100");
        imaging::makeProductPictures(path, QStringLiteral("0"), QStringLiteral("p.jpg"), options,
                                     imaging::noWatermark());
        options.scaleImages = true;
        options.imageHeight = QStringLiteral("200");
        imaging::makeProductPictures(path, QStringLiteral("1"), QStringLiteral("p.jpg"), options,
                                     imaging::noWatermark());
    });
}
