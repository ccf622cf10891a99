/*
 * Puts single files of a published site into its output and takes stray copies of private files
 * out again. The logo file and the index page's background both pass through copyPicture, which
 * writes only bytes that decode as a picture; the built-in logo is written from memory.
 * readCouponFiles fills the checkout inputs from the per-user folder, and putCheckoutFile later
 * carries out what a checkout file asks for. Failures are handed back to the caller as a problem
 * or a text.
 */
#include "project/site_files.h"

#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "settings/keys/page/header_footer.h"
#include "site/pages/main_index_page.h"
#include "site/scripts/coupon_check.h"
#include "site/scripts/private_copies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

using merxly::settings::Settings;

namespace merxly::project {
namespace {

// Large enough for any logo or background picture.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

} // namespace

site::MaybeProblem copyPicture(const QString& source, const QString& name, const QString& what,
                               site::FolderOutput& output) {
    const QString target = QDir(output.root()).filePath(name);
    // A picture already lying at its target needs no copy. The two absolute paths are compared as
    // they are spelled.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return std::nullopt;
    const platform::ReadResult read = platform::readNamedFile(source, kMaxPictureBytes);
    if (!read.bytes)
        return site::Problem{what + source + QStringLiteral(" was not copied: ") + read.error +
                             u'.'};
    // The decoded image serves as a test and is dropped. The bytes written below are those read,
    // so the picture is not encoded anew and loses no quality.
    if (QImage::fromData(*read.bytes).isNull())
        return site::Problem{what + source +
                             QStringLiteral(" was not copied: it is not a picture.")};
    return output.write(name, *read.bytes);
}

QString writeLogoFile(const Settings& settings, site::FolderOutput& output) {
    return writeLogoFile(site::pages::LogoCreate(settings), output);
}

QString writeLogoFile(const site::pages::LogoFile& logo, site::FolderOutput& output) {
    if (!logo.problem.isEmpty())
        return logo.problem;
    // An empty `copyFrom` means that the logo was made in memory, and its bytes are written as
    // they are.
    if (logo.copyFrom.isEmpty()) {
        if (const site::MaybeProblem problem = output.write(logo.fileName, logo.bytes))
            return QStringLiteral("Unable to make created logo: ") + problem->text;
        return {};
    }
    // A logo file that is gone is no problem: the bar still names it.
    if (!QFileInfo(logo.copyFrom).isFile())
        return {};
    if (const site::MaybeProblem problem =
            copyPicture(logo.copyFrom, logo.fileName, QStringLiteral("the logo "), output))
        return QStringLiteral("Error on Folder Create: ") + problem->text;
    return {};
}

IndexBodyTag indexBodyTag(const Settings& settings, site::FolderOutput& output) {
    const QString tag = site::pages::CreateBodyNoJS(settings);
    const QString background = settings.get(keys::prefs::BGIMagePath);
    if (!background.isEmpty()) {
        // The file name without its folders puts the image at the root of the output. When the
        // copy fails, the tag is still returned, together with the problem.
        if (const site::MaybeProblem problem =
                copyPicture(background, QFileInfo(background).fileName(),
                            QStringLiteral("the background image "), output))
            return {tag, QStringLiteral("Error on CreateBody: ") + problem->text};
    }
    return {tag, {}};
}

// The folder is set whether or not there is a list. When the list cannot be opened, `couponList`
// keeps what it held.
void readCouponFiles(site::checkout::CheckoutInputs& inputs) {
    inputs.couponFolder = platform::AppPaths::configFolder();
    QFile list(platform::AppPaths::configFile(QLatin1String(site::scripts::couponListName)));
    if (list.open(QIODevice::ReadOnly))
        inputs.couponList = list.readAll();
}

site::MaybeProblem putCheckoutFile(site::SiteOutput& output,
                                   const site::checkout::CheckoutFile& file) {
    // The order of the tests settles what a file means: a removal comes first, then bytes to write
    // when no source is named, and last a source to copy.
    if (file.remove)
        return output.remove(file.path);
    if (file.sourceFile.isEmpty())
        return output.write(file.path, file.bytes);
    if (QFileInfo(file.sourceFile).isFile())
        return output.copy(file.sourceFile, file.path);
    return std::nullopt;
}

QStringList removePrivateCopies(site::FolderOutput& output, QStringList& problems) {
    const QDir root(output.root());
    QStringList copies;
    // The paths are gathered first and removed in a second loop, so that the folder does not
    // change under the iterator.
    QDirIterator found(output.root(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        found.next();
        if (!site::scripts::isCopyOfPrivateFile(found.fileName()))
            continue;
        const QString relative = root.relativeFilePath(found.filePath());
        // What a run of this program is writing is its own.
        const QStringList parts = relative.split(u'/');
        // Each part of the path is tested, not just the file's own name, so a file inside a
        // temporary folder is passed over as well.
        if (std::any_of(parts.cbegin(), parts.cend(), [](const QString& part) {
                return part.startsWith(site::FolderOutput::kTemporaryPrefix);
            }))
            continue;
        copies.append(relative);
    }
    // The iterator promises no order, so sorting here gives both the removals and the answer a
    // steady one.
    copies.sort();
    QStringList removed;
    for (const QString& copy : copies) {
        if (const site::MaybeProblem problem = output.remove(copy))
            problems.append(problem->text);
        else
            removed.append(copy);
    }
    return removed;
}

} // namespace merxly::project
