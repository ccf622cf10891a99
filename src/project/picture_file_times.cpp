/*
 * Collects the product pictures a run writes and gives files a chosen modification time.
 * PictureNotingOutput passes each write or copy to its FolderOutput and adds the path to pictures_
 * only after success; files prepared for later are wrapped so that they are noted at their commit.
 * The times are to be set after all writing, since a later write would change them again.
 */
#include "project/picture_file_times.h"
#include "settings/keys/watermark.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace merxly::project {

std::optional<QDateTime> pictureModifiedTime(const settings::Settings& settings) {
    if (!settings.get(keys::WaterVars::nonvisual_modifiedbox))
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromString(settings.get(keys::WaterVars::nonvisual_modified).trimmed(),
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A date that fits the pattern but does not exist, such as 30 February, is invalid as well.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString setPictureFileTime(const QString& file, const QDateTime& modified) {
    QFile picture(file);
    // Setting a time needs the file open; appending changes no byte.
    if (!picture.open(QIODevice::Append) ||
        !picture.setFileTime(modified, QFileDevice::FileModificationTime))
        return QStringLiteral("The modified date of ") + file +
               QStringLiteral(" could not be set: ") + picture.errorString();
    return {};
}

void PictureNotingOutput::note(const QString& relativePath) {
    // The last part allows no further "/": "cat3/images/a.jpg" matches, "cat3/images/small/a.jpg"
    // does not.
    static const QRegularExpression picture(QStringLiteral("^cat[0-9]+/images/[^/]+$"));
    if (picture.match(relativePath).hasMatch())
        pictures_.append(QDir(output_.root()).filePath(relativePath));
}

site::MaybeProblem PictureNotingOutput::write(const QString& relativePath, const QByteArray& bytes,
                                              site::LineEnds lineEnds) {
    site::MaybeProblem problem = output_.write(relativePath, bytes, lineEnds);
    // An empty problem means success; a failed write is not noted, so no time is set on its file.
    if (!problem)
        note(relativePath);
    return problem;
}

// A picture that needs no change is copied byte for byte; it gets the date
// all the same.
site::MaybeProblem PictureNotingOutput::copy(const QString& sourceFile,
                                             const QString& relativePath) {
    site::MaybeProblem problem = output_.copy(sourceFile, relativePath);
    if (!problem)
        note(relativePath);
    return problem;
}

site::MaybeProblem PictureNotingOutput::copy(QFile& source, const QString& relativePath) {
    site::MaybeProblem problem = output_.copy(source, relativePath);
    if (!problem)
        note(relativePath);
    return problem;
}

namespace {

// Delays the note until the wrapped file's commit succeeds; one dropped without a commit never
// enters the list.
class NotedFile final : public site::ReadyFile {
public:
    NotedFile(std::unique_ptr<site::ReadyFile> file, std::function<void()> note)
        : file_(std::move(file)), note_(std::move(note)) {}
    site::MaybeProblem commit() override {
        site::MaybeProblem problem = file_->commit();
        if (!problem)
            note_();
        return problem;
    }

private:
    std::unique_ptr<site::ReadyFile> file_;
    std::function<void()> note_;
};

} // namespace

std::unique_ptr<site::ReadyFile> PictureNotingOutput::noting(std::unique_ptr<site::ReadyFile> file,
                                                             const QString& relativePath) {
    // The lambda copies the path but holds a plain pointer to this output, so the output must
    // outlive the returned file. Commits append to pictures_ without a lock and must not run at
    // the same time.
    return std::make_unique<NotedFile>(std::move(file),
                                       [this, relativePath] { note(relativePath); });
}

std::unique_ptr<site::ReadyFile> PictureNotingOutput::ready(const QString& relativePath,
                                                            QByteArray bytes) {
    // Nothing is noted yet, so pictures() follows the order of the commits, not of these calls.
    return noting(output_.ready(relativePath, std::move(bytes)), relativePath);
}

std::unique_ptr<site::ReadyFile> PictureNotingOutput::readyCopy(std::shared_ptr<QFile> source,
                                                                const QString& relativePath) {
    return noting(output_.readyCopy(std::move(source), relativePath), relativePath);
}

} // namespace merxly::project
