#pragma once

#include <QString>
#include <QStringList>

namespace merxly::model {

// The file name of a stored image path: the part after the last "/", or,
// for a path without one (a colon-separated path from an old project file),
// after the last ":".
QString imageFileName(const QString& storedPath);

// Finds the images of a project being loaded when they are no longer where
// the project file says: in the folders the user has pointed to before
// during this run, else in a folder the user is asked for. Every folder the
// user chooses is remembered for the rest of the run.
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

private:
    Result search(const QString& name, const QString& path);

    QStringList tempfolders_;
};

} // namespace merxly::model
