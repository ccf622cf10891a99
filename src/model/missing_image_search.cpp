#include "model/missing_image_search.h"

#include "base/text_helpers.h"
#include "platform/user_interaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <exception>

namespace merxly::model {

// Only an absolute path names a file: a colon path read as a relative one
// would name something in whatever folder the program runs in.
std::optional<QString> MissingImageSearch::existingImage(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    // A path with "." or ".." parts or doubled separators is left to the
    // disk: through a link, ".." climbs from where the link leads, which
    // the text alone does not tell.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (QDir::cleanPath(path) == path && slash >= 0 && slash + 1 < path.size()) {
        const QString folder = slash == 0 ? QStringLiteral("/") : path.first(slash);
        if (listed(folder, path.sliced(slash + 1)))
            return path;
    }
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return base::GetFullPath(file);
}

bool MissingImageSearch::listed(const QString& folder, const QString& name) {
    auto listing = listings_.find(folder);
    if (listing == listings_.end()) {
        QSet<QString> names;
        // Hidden files count; what is no file (a folder, a link to one or
        // to nothing) does not, as for QFileInfo::isFile().
        QDirIterator entries(folder, QDir::Files | QDir::Hidden);
        while (entries.hasNext())
            names.insert(entries.nextFileInfo().fileName());
        listing = listings_.insert(folder, std::move(names));
    }
    return listing->contains(name);
}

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
