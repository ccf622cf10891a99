#include "platform/image_reading.h"

#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merxly::platform {
namespace {

QImage readWith(const QString& path, bool decideFromContent) {
    QFile file(path);
    QString reason;
    if (!openPictureFile(file, path, reason))
        return {};
    QImageReader reader(&file, decideFromContent ? QByteArray()
                                                 : QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(decideFromContent);
    const QSize size = reader.size();
    if (size.isValid() && decodedBytes(size.width(), size.height()) > pictureLimitBytes())
        return {};
    return reader.read();
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void configureImageReading() {
    QImageReader::setAllocationLimit(kPictureLimitMb);
}

std::int64_t decodedBytes(std::int64_t width, std::int64_t height, int bitsPerPixel) {
    if (width <= 0 || height <= 0)
        return 0;
    const std::int64_t lineBytes = (width * std::max(bitsPerPixel, 1) + 31) / 32 * 4;
    return lineBytes * height;
}

std::int64_t pictureLimitBytes() {
    return std::int64_t(kPictureLimitMb) * 1024 * 1024;
}

bool openPictureFile(QFile& file, const QString& path, QString& reason) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps open() from waiting for a writer on a named pipe; it
    // means nothing to a regular file, so it is simply left on.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reason = systemReason(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISFIFO(status.st_mode) ? QStringLiteral("it is a named pipe, not a regular file")
                 : S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder, not a file")
                                           : QStringLiteral("it is not a regular file");
        ::close(fd);
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

QImage readPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    QImage picture = readWith(path, false);
    if (picture.isNull())
        picture = readWith(path, true);
    return picture;
}

} // namespace merxly::platform
