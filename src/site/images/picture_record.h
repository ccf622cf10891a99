#pragma once

#include "imaging/product_pictures.h"
#include "settings/settings.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace merxly::site::images {

// What a product's pictures are made from, as one digest: the source file
// as the disk has it now (path, size, modification and change times, the
// file itself), the turn, the name the files take, and the picture
// settings. Nothing when the source cannot be looked at.
std::optional<QByteArray> pictureKey(const QString& sourcePath, const QString& rotation,
                                     const QString& imageName, const QByteArray& settingsDigest);

// Every setting the pictures of a run depend on, as one digest: the image
// sizes and switches, the whole watermark and frame, the pictures those
// name, and the dates given to the files.
QByteArray pictureSettingsDigest(const settings::Settings& settings);

// The pictures a run made for one site, kept outside the site between runs
// so that a later run can leave alone a product's pictures whose key is the
// one they were made from and whose files are still the very files it left
// (same file, size and modification time): a file written again, by this
// program or another, is a different file.
class PictureRecord {
public:
    // The record of the site in rootFolder, kept in recordFile; a record
    // that is missing or cannot be read holds nothing.
    PictureRecord(const QString& rootFolder, const QString& recordFile);

    // The record file of a site in the per-user cache folder.
    static QString recordFileFor(const QString& rootFolder);

    // What was made for the full-size image at `imagePath` (relative to
    // the root, "cat0/images/name"), when it was made from `key` and its
    // files are as they were left. The pictures carry no bytes: nothing is
    // to be written.
    std::optional<imaging::ProductPictures> kept(const QString& imagePath,
                                                 const QByteArray& key) const;

    // The pictures at `imagePath` were made from `key`, and the files
    // said to be written were written whole. They are looked at when the
    // record is saved.
    void made(const QString& imagePath, const QString& thumbnailPath, const QByteArray& key,
              const imaging::ProductPictures& pictures, bool fullWritten, bool thumbnailWritten);
    // What kept() gave for `imagePath` served the run again.
    void keptAgain(const QString& imagePath);

    // The category folder ("cat0") was written whole: what the record held
    // for it and was not made again is dropped.
    void categoryWritten(const QString& folder);
    // The category folder's new files were thrown away, its old ones kept:
    // what was made for it in this run is forgotten.
    void categoryDropped(const QString& folder);

    // Writes the record, the files of what was made looked at now, once the
    // run has given them their last touch. Returns why it failed, or "".
    QString save();

    struct Stamp {
        qint64 size = -1;
        qint64 modified = 0; // nanoseconds
        quint64 file = 0;    // device and inode, folded
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        QByteArray key;
        QString thumbnailPath;
        std::optional<Stamp> full, thumbnail; // none: no file was written
        int fullSize = 0;                     // imaging::ProductPictures::FullSize
        int entry = 0;                        // imaging::ProductPictures::Entry
        bool scaledPath = false;
        bool thumbnailDue = false;
        QSize pictureSize, thumbnailSize;
    };

private:
    std::optional<Stamp> stampOf(const QString& relativePath) const;
    // Whether the site has a file at the relative path, by the listing of
    // its folder, made once per folder while the record is read.
    bool listed(const QString& relativePath) const;
    // The files an entry names are the very files it was made with.
    bool filesAsLeft(const QString& imagePath, const Entry& entry) const;
    // The sizes an entry gives are those of its files.
    bool sizesAsFiles(const QString& imagePath, const Entry& entry) const;
    // Removes the records of other output folders that no run has written
    // for a long time.
    void removeOldRecords(const QString& folder) const;

    QString root_;
    QString file_;
    QHash<QString, Entry> entries_; // by image path
    QHash<QString, Entry> made_;    // this run's
    QSet<QString> categoriesWritten_;
    // While reading: each folder's file names, none for a folder the site
    // does not have.
    mutable QHash<QString, std::optional<QSet<QString>>> folders_;
};

} // namespace merxly::site::images
