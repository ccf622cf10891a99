#pragma once

#include "settings/settings.h"
#include "site/output/site_output.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace merxly::project {

// The modification date the watermark window's "Set the modified date to"
// gives every full-size product picture a run writes; empty when the box is
// off or the date cannot be read ("YYYY-MM-DD HH:MM:SS", local time).
std::optional<QDateTime> pictureModifiedTime(const settings::Settings& settings);

// Gives the written file that time. Returns what went wrong, or nothing.
QString setPictureFileTime(const QString& file, const QDateTime& modified);

// The site output of a run, noting the full-size product pictures written
// through it ("cat<n>/images/<name>") so their file times can be set once
// they are complete.
class PictureNotingOutput final : public site::SiteOutput {
public:
    explicit PictureNotingOutput(const QString& rootFolder) : output_(rootFolder) {}

    using SiteOutput::write;
    site::MaybeProblem write(const QString& relativePath, const QByteArray& bytes,
                             site::LineEnds lineEnds = site::LineEnds::AsGiven) override;
    site::MaybeProblem copy(const QString& sourceFile, const QString& relativePath) override;
    site::MaybeProblem copy(QFile& source, const QString& relativePath) override;
    site::MaybeProblem makeFolder(const QString& relativePath) override {
        return output_.makeFolder(relativePath);
    }
    site::MaybeProblem remove(const QString& relativePath) override {
        return output_.remove(relativePath);
    }
    std::unique_ptr<site::ReadyFile> ready(const QString& relativePath, QByteArray bytes) override;
    std::unique_ptr<site::ReadyFile> readyCopy(std::shared_ptr<QFile> source,
                                               const QString& relativePath) override;

    site::FolderOutput& folder() { return output_; }
    // The absolute paths of the pictures written, in order.
    const QStringList& pictures() const { return pictures_; }

private:
    void note(const QString& relativePath);
    // The file, noted once it is committed.
    std::unique_ptr<site::ReadyFile> noting(std::unique_ptr<site::ReadyFile> file,
                                            const QString& relativePath);

    site::FolderOutput output_;
    QStringList pictures_;
};

} // namespace merxly::project
