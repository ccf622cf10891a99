#include "model/missing_image_search.h"

#include "base/text_helpers.h"
#include "platform/user_interaction.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace merxly::model {
namespace {

// Only an absolute path names a file: a colon path read as a relative one
// would name something in whatever folder the program runs in.
std::optional<QString> existingImage(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return base::GetFullPath(file);
}

} // namespace

QString imageFileName(const QString& storedPath) {
    const qsizetype slash = storedPath.lastIndexOf(u'/');
    if (slash >= 0)
        return storedPath.mid(slash + 1);
    return storedPath.mid(storedPath.lastIndexOf(u':') + 1);
}

MissingImageSearch::Result MissingImageSearch::LoadCheck(const QString& name, const QString& path) {
    try {
        return search(name, path);
    } catch (const std::exception&) {
        platform::showMessage(QStringLiteral("Error finding some of the images"));
        return {Result::Failed, {}};
    }
}

MissingImageSearch::Result MissingImageSearch::search(const QString& name, const QString& path) {
    if (auto found = existingImage(path))
        return {Result::Found, *found};
    // A name that is empty or a path of its own would make every folder
    // "hold" the image; there is nothing to look for.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
        platform::showMessage(QStringLiteral("Error finding some of the images"));
        return {Result::Failed, {}};
    }
    for (;;) {
        for (const QString& folder : std::as_const(tempfolders_)) {
            if (auto found = existingImage(QDir(folder).filePath(name)))
                return {Result::Found, *found};
        }
        platform::showMessage(QStringLiteral("The image ") + name +
                              QStringLiteral(" was not found, Please locate the folder where "
                                             "the image is stored"));
        const auto chosen = platform::interaction().chooseFolder(
            QStringLiteral("Locate the folder of ") + name,
            tempfolders_.isEmpty() ? QString() : tempfolders_.last());
        if (!chosen)
            return {Result::Cancelled, {}};
        const QString folder = base::GetFullPath(QFileInfo(*chosen));
        tempfolders_.append(folder);
        if (auto found = existingImage(QDir(folder).filePath(name)))
            return {Result::Found, *found};
    }
}

} // namespace merxly::model
