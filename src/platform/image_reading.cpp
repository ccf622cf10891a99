#include "platform/image_reading.h"

#include "platform/picture_framing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <sys/resource.h>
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

thread_local DecoderMessages* gathering = nullptr;
QtMessageHandler passedOn = nullptr;

// Qt's JPEG reader speaks through Qt's messages, on the decoding thread.
void gatherOrPassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && DecoderMessages::note(message))
        return;
    if (passedOn)
        passedOn(type, context, message);
}

// libtiff writes its warnings and errors to the terminal unless given
// handlers of its own. Qt's TIFF reader leaves them as they are, and the
// library is reached through the loader so that no build needs its headers;
// it is the very library the reader uses, loaded once per process.
using TiffHandler = void (*)(const char* module, const char* format, va_list arguments);
using SetTiffHandler = TiffHandler (*)(TiffHandler);

void gatherTiff(const char* module, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    QString message = QString::fromLocal8Bit(text);
    if (module && *module)
        message = QString::fromLocal8Bit(module) + QStringLiteral(": ") + message;
    DecoderMessages::note(message);
}

void quietenTiff() {
    void* library = ::dlopen("libtiff.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        library = ::dlopen("libtiff.so.5", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return; // no TIFF reader either
    for (const char* name : {"TIFFSetWarningHandler", "TIFFSetErrorHandler"}) {
        if (auto set = reinterpret_cast<SetTiffHandler>(::dlsym(library, name)))
            set(gatherTiff);
    }
}

} // namespace

// libpng writes an error to the terminal before it gives up on a picture,
// unless whoever reads the picture hands it an error handler, and Qt's PNG
// reader hands it only one for warnings. Every png_set_error_fn call of the
// process comes here first (a program's own definition is found before a
// library's), and a missing error handler is filled in with one that
// gathers the error as the other decoders' words are gathered, then leaves
// the decoder as libpng's own handler would.
extern "C" {
struct png_struct_def;
using PngMessage = void (*)(png_struct_def*, const char*);
}

namespace {

using SetPngHandlers = void (*)(png_struct_def*, void*, PngMessage, PngMessage);
using PngLongJump = void (*)(png_struct_def*, int);

[[noreturn]] void gatherPngError(png_struct_def* png, const char* message) {
    DecoderMessages::note(QStringLiteral("libpng error: ") +
                          QString::fromLocal8Bit(message ? message : ""));
    static const auto leave = reinterpret_cast<PngLongJump>(::dlsym(RTLD_NEXT, "png_longjmp"));
    if (leave)
        leave(png, 1);
    std::abort(); // libpng itself aborts when it has nowhere to return to
}

} // namespace

extern "C" __attribute__((visibility("default"))) void
png_set_error_fn(png_struct_def* png, void* data, PngMessage error, PngMessage warning) {
    static const auto set =
        reinterpret_cast<SetPngHandlers>(::dlsym(RTLD_NEXT, "png_set_error_fn"));
    if (set)
        set(png, data, error ? error : gatherPngError, warning);
}

void configureImageReading() {
    QImageReader::setAllocationLimit(kPictureLimitMb);
    static std::once_flag once;
    std::call_once(once, [] {
        passedOn = qInstallMessageHandler(gatherOrPassOn);
        quietenTiff();
    });
}

DecoderMessages::DecoderMessages() : outer_(gathering) {
    gathering = this;
}

DecoderMessages::~DecoderMessages() {
    gathering = outer_;
}

bool DecoderMessages::note(const QString& message) {
    if (!gathering)
        return false;
    gathering->messages_.append(message.trimmed());
    return true;
}

bool DecoderMessages::dataMissing() const {
    for (const QString& message : messages_) {
        if (message.contains(QLatin1StringView("premature end"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString DecoderMessages::damage() const {
    // libjpeg's warnings about what it met inside the entropy-coded data;
    // others (an unknown JFIF revision, a thumbnail's length) leave every
    // pixel as it was meant.
    static const QLatin1StringView damaged[] = {
        QLatin1StringView("Corrupt JPEG data"),
        QLatin1StringView("Inconsistent progression sequence"),
        QLatin1StringView("Invalid SOS parameters"),
    };
    for (const QString& message : messages_) {
        for (const QLatin1StringView words : damaged) {
            if (message.contains(words, Qt::CaseInsensitive))
                return message;
        }
    }
    return {};
}

int freeDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return INT_MAX;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY)
        return INT_MAX;
    // Listing the folder opens one descriptor of its own, counted here; when
    // even that one cannot be opened none is free.
    const qsizetype open = QDir(QStringLiteral("/proc/self/fd"))
                               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                               .size();
    if (open == 0)
        return 0;
    return int(std::max<std::int64_t>(0, std::int64_t(limit.rlim_cur) - open));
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

FileStamp fileStamp(const QFile& file) {
    struct stat status {};
    const int fd = file.handle();
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return {};
    return {std::int64_t(status.st_size),
            std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            std::int64_t(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

QByteArray contentDigest(const QFile& file) {
    const int fd = file.handle();
    if (fd < 0)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, block.data(), std::size_t(block.size()), at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        if (got == 0)
            break;
        hash.addData(QByteArrayView(block.constData(), qsizetype(got)));
        at += got;
    }
    return hash.result();
}

bool changedSince(const QFile& file, const FileStamp& stamp, const QByteArray& digest) {
    const FileStamp now = fileStamp(file);
    if (now == stamp)
        return false;
    if (digest.isEmpty() || now.size != stamp.size)
        return true;
    return contentDigest(file) != digest;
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

QString descriptorShortage() {
    // Per core a thread, the picture it reads and the one waiting for it;
    // then the run's own files, its pages, and what the libraries keep.
    const int needed = 3 * std::max(1, QThread::idealThreadCount()) + 24;
    const int free = freeDescriptors();
    if (free >= needed)
        return {};
    return QStringLiteral("Too many files are open to publish: ") + QString::number(free) +
           QStringLiteral(" more may be opened, and publishing needs ") + QString::number(needed) +
           QStringLiteral(". Raise the limit of open files (ulimit -n) and try again.");
}

QByteArray pictureFormat(QFile& file) {
    const QByteArray format = QImageReader::imageFormat(&file);
    file.seek(0);
    if (format == "ico" || format == "cur" || format.isEmpty()) {
        constexpr QByteArrayView kTgaFooter("TRUEVISION-XFILE.\0", 18);
        const qint64 size = file.size();
        QByteArray footer;
        if (size >= 18 + 26 && file.seek(size - 18))
            footer = file.read(18);
        file.seek(0);
        if (footer == kTgaFooter)
            return "tga";
    }
    return format;
}

QSize storedSize(QImageReader& reader, const PictureFraming& framing) {
    QSize size = reader.size();
    if (reader.format() == "bmp" && size.height() < 0 && size.height() > INT_MIN)
        size.setHeight(-size.height());
    if (!size.isValid() && framing.canvas.isValid())
        size = framing.canvas;
    return size;
}

QSize pictureFileSize(const QString& path) {
    QFile file;
    QString reason;
    if (!openPictureFile(file, path, reason))
        return {};
    const QByteArray format = pictureFormat(file);
    const PictureFraming framing = pictureFraming(file, format);
    if (framing.overruns || !framing.refusal.isEmpty())
        return {};
    QImageReader reader(&file, format);
    // A reader that cannot get the memory its header asks for throws.
    try {
        return storedSize(reader, framing);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

QImage readPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    {
        // The bytes decide what the picture is, whatever its name says; a
        // file whose blocks run past its end, or whose picture data stops
        // short, is no picture to show, and no reader may allocate what such
        // a block declares.
        QFile file;
        QString reason;
        if (!openPictureFile(file, path, reason))
            return {};
        QByteArray format = QImageReader::imageFormat(&file);
        file.seek(0);
        if (format.isEmpty()) // TGA has no signature: only its name tells
            format = QFileInfo(path).suffix().toLower().toLatin1();
        const PictureFraming framing = pictureFraming(file, format);
        if (framing.overruns || !framing.complete)
            return {};
        // The pictures inside (an MNG's frames, an icon's largest) are
        // decoded at the sizes their own headers give, whatever the canvas.
        if (framing.innerPixels > pictureLimitBytes() / 4)
            return {};
    }
    // A decoder that cannot get the memory it asks for throws: no picture.
    try {
        QImage picture = readWith(path, false);
        if (picture.isNull())
            picture = readWith(path, true);
        return picture;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace merxly::platform
