#include "site/output/site_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace merxly::site {
namespace {

Problem problemFor(const QString& relativePath, const QString& reason) {
    return {QStringLiteral("Could not write \"") + relativePath + QStringLiteral("\": ") + reason};
}

// A refusal names the output folder (when there is one on disk) and why the
// path leaves it.
Problem outside(const QString& relativePath, const QString& root, const QString& cause) {
    return problemFor(relativePath, QStringLiteral("it lies outside the output folder ") +
                                        (root.isEmpty() ? QString() : root + u' ') +
                                        QStringLiteral("(") + cause +
                                        QStringLiteral("); nothing was written there."));
}

// The path with "." and doubled separators folded away, or a problem when it
// names no file inside the root. Checked on the text alone.
MaybeProblem lexicalPath(const QString& relativePath, const QString& root, QString& cleaned) {
    if (relativePath.isEmpty())
        return problemFor(relativePath, QStringLiteral("the file has no name"));
    if (QDir::isAbsolutePath(relativePath))
        return outside(relativePath, root, QStringLiteral("the path is absolute"));
    if (leavesOutputFolder(relativePath))
        return outside(relativePath, root, QStringLiteral("the path climbs out of it"));
    cleaned = QDir::cleanPath(relativePath);
    return std::nullopt;
}

bool inside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + u'/');
}

} // namespace

bool leavesOutputFolder(const QString& relativePath) {
    if (QDir::isAbsolutePath(relativePath))
        return true;
    const QString cleaned = QDir::cleanPath(relativePath);
    return cleaned == u"." || cleaned == u".." || cleaned.startsWith(QStringLiteral("../"));
}

QByteArray withLineEnds(const QByteArray& bytes, LineEnds lineEnds) {
    if (lineEnds == LineEnds::AsGiven)
        return bytes;
    QByteArray result = bytes;
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    if (lineEnds == LineEnds::Cr)
        result.replace('\n', '\r');
    else if (lineEnds == LineEnds::CrLf)
        result.replace("\n", "\r\n");
    return result;
}

FolderOutput::FolderOutput(const QString& rootFolder)
    : root_(QDir::cleanPath(QDir(rootFolder).absolutePath())) {}

MaybeProblem FolderOutput::target(const QString& relativePath, QString& absolutePath) const {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, root_, cleaned))
        return problem;
    if (!QDir().mkpath(root_))
        return problemFor(relativePath, QStringLiteral("the output folder could not be made"));
    const QString canonicalRoot = QFileInfo(root_).canonicalFilePath();
    // A link inside the site may point anywhere inside it; one that leads
    // out, or nowhere, would have the site written over other files.
    QString walked = root_;
    for (const QString& name : cleaned.split(u'/')) {
        walked += u'/' + name;
        const QFileInfo info(walked);
        if (info.isSymLink()) {
            const QString resolved = info.canonicalFilePath();
            if (resolved.isEmpty() || !inside(resolved, canonicalRoot))
                return outside(relativePath, root_,
                               QStringLiteral("a link in the output folder leads out of it"));
        } else if (!info.exists()) {
            break;
        }
    }
    absolutePath = root_ + u'/' + cleaned;
    return std::nullopt;
}

MaybeProblem FolderOutput::write(const QString& relativePath, const QByteArray& bytes,
                                 LineEnds lineEnds) {
    return save(relativePath, withLineEnds(bytes, lineEnds));
}

MaybeProblem FolderOutput::save(const QString& relativePath, const QByteArray& bytes) {
    QString path;
    if (auto problem = target(relativePath, path))
        return problem;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return problemFor(relativePath, QStringLiteral("its folder could not be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return problemFor(relativePath, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return problemFor(relativePath, file.errorString());
    return std::nullopt;
}

MaybeProblem FolderOutput::makeFolder(const QString& relativePath) {
    QString path;
    if (auto problem = target(relativePath, path))
        return problem;
    if (!QDir().mkpath(path))
        return problemFor(relativePath, QStringLiteral("the folder could not be made"));
    return std::nullopt;
}

MaybeProblem FolderOutput::copy(const QString& sourceFile, const QString& relativePath) {
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return problemFor(relativePath, QStringLiteral("its source \"") + sourceFile +
                                            QStringLiteral("\" could not be read: ") +
                                            source.errorString());
    return save(relativePath, source.readAll());
}

MaybeProblem MemoryOutput::write(const QString& relativePath, const QByteArray& bytes,
                                 LineEnds lineEnds) {
    QString cleaned;
    if (auto problem = lexicalPath(relativePath, {}, cleaned))
        return problem;
    files_.insert(cleaned, withLineEnds(bytes, lineEnds));
    return std::nullopt;
}

MaybeProblem MemoryOutput::makeFolder(const QString& relativePath) {
    QString cleaned;
    return lexicalPath(relativePath, {}, cleaned);
}

MaybeProblem MemoryOutput::copy(const QString& sourceFile, const QString& relativePath) {
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return problemFor(relativePath, QStringLiteral("its source \"") + sourceFile +
                                            QStringLiteral("\" could not be read: ") +
                                            source.errorString());
    return write(relativePath, source.readAll());
}

} // namespace merxly::site
