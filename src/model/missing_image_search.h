#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::model {

// The file name of a stored image path: the part after the last "/", or,
// for a path without one (a colon-separated path from an old project file),
// after the last ":".
QString imageFileName(const QString& storedPath);

// Finds the images of a project being loaded when they are no longer where
// the project file says: in the folders the user has pointed to before
// during this run, else in a folder the user is asked for. Every folder the
// user chooses is remembered for the rest of the run.
//
// Whether an image is there is answered from one listing of its folder,
// taken the first time the folder is asked about and kept until
// forgetListings(): a project names its thousands of pictures in a few
// folders. An image a listing lacks is looked for on the disk itself before
// anyone is asked, as it may have been put there since.
class MissingImageSearch {
public:
    struct Result {
        enum Kind {
            Found,     // path is the image's absolute path
            Cancelled, // the user gave up: the load stops
            Failed,    // the search itself failed; the message has been shown
        };
        Kind kind = Failed;
        QString path;
    };

    // name is the image's file name, path the stored path (absolute, or a
    // colon-separated path from an old project file, which names nothing
    // here and is relinked by its file name).
    Result LoadCheck(const QString& name, const QString& path);

    // The folders chosen so far, in the order chosen; nothing removes them.
    const QStringList& tempfolders() const { return tempfolders_; }

    // Drops the folder listings: a load starts and ends with this, so that
    // what one load saw never answers for the next.
    void forgetListings() { listings_.clear(); }

private:
    Result search(const QString& name, const QString& path);
    // The image's full path when the path names an existing file.
    std::optional<QString> existingImage(const QString& path);
    // Whether the folder's listing holds the file name; lists it when new.
    bool listed(const QString& folder, const QString& name);

    QStringList tempfolders_;
    // Folder -> the names of the files in it (links to files included).
    QHash<QString, QSet<QString>> listings_;
};

} // namespace merxly::model
