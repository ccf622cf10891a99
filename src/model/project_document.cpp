/*
 * Ties the project in memory to its file: naming it, saving, loading, and noticing when someone
 * else changed it. A save checks the values for breaking tags, builds the text from the product
 * and settings sections and writes it atomically; a load reads into a separate project and moves
 * the result over afterwards. After either, rememberDisk notes the file's hash and takes its lock,
 * and later saves compare against that hash before they overwrite. The file's name and path are
 * kept in the settings as well as in albumFile_, so the two have to change together.
 */
#include "model/project_document.h"

#include "base/text_clamp.h"
#include "base/text_helpers.h"
#include "base/xml_element.h"
#include "model/default_folders.h"
#include "model/file_types.h"
#include "model/product_section.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output.h"
#include "settings/keys/ordering/order_records.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <exception>

using merxly::base::kCr;
using merxly::settings::Secrets;
using merxly::settings::SettingsSection;

namespace merxly::model {
namespace {

constexpr auto kAlbumName = keys::prefs::albumname;
constexpr auto kAlbumFilePath = keys::prefs::albumFilePath;
constexpr auto kOutfield = keys::prefs::outfield;

using platform::guarded;

// Hashes the content, so a file that was merely touched or rewritten with the same bytes counts as
// unchanged. Nothing is returned when the file cannot be opened or read.
std::optional<QByteArray> fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

// Where a project file's holder is marked: one lock file per project file
// in the per-user folder, named after the file's full path.
QString lockFileFor(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // The hash turns a path of any length and with any separators into 40 hex digits that can
    // serve as a file name.
    const QByteArray key =
        QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(platform::AppPaths::configFolder())
        .filePath(QStringLiteral("locks/") + QString::fromLatin1(key) + QStringLiteral(".lock"));
}

} // namespace

ProjectDocument::ProjectDocument(Project& project, const SettingsSection& section)
    : project_(project), section_(section) {}

ProjectDocument::~ProjectDocument() = default;

// Empty when the lock was refused or never tried, even though diskFile_ still names the file for
// the comparison on disk.
QString ProjectDocument::heldFile() const {
    return lock_ ? diskFile_ : QString();
}

// Has to follow each read or write of the project's file: with an old hash, the next save would
// take this copy's own write for a foreign change. A file that cannot be read leaves an empty
// hash, which no real hash equals, so it counts as changed once it can be read.
void ProjectDocument::rememberDisk(const QString& path) {
    diskFile_ = base::GetFullPath(QFileInfo(path));
    diskHash_ = fileHash(diskFile_).value_or(QByteArray());
    hold(diskFile_);
}

bool ProjectDocument::changedOnDisk(const QString& path) const {
    // A different path has no remembered hash to compare with, and a missing file has nothing that
    // could be lost, so neither counts as changed.
    if (diskFile_.isEmpty() || base::GetFullPath(QFileInfo(path)) != diskFile_ ||
        !QFileInfo::exists(path))
        return false;
    const auto now = fileHash(path);
    return now && *now != diskHash_;
}

void ProjectDocument::hold(const QString& path) {
    if (!holdsFiles_)
        return;
    const QString lockPath = lockFileFor(path);
    // Repeated saves of the same file come through here and keep the lock they have.
    if (lock_ && lock_->fileName() == lockPath && lock_->isLocked())
        return;
    // The previous file's lock is given up before the new one is tried, so a refusal leaves this
    // copy holding nothing. The document stays usable all the same: the lock warns and does not
    // prevent a save.
    lock_.reset();
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Only a holder that has ended leaves its mark behind, however old.
    lock->setStaleLockTime(0);
    // A timeout of 0 tries once and does not wait, so opening a file is not held up by another
    // copy.
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // Without details of a holder there is nobody to name, for instance when the lock file could
    // not be created, so nothing is said.
    if (!lock->getLockInfo(&pid, &host, &application))
        return;
    platform::showMessage(
        QLatin1Char('"') + QFileInfo(path).fileName() +
            QStringLiteral("\" is open in another copy of Merxly Professional (process ") +
            QString::number(pid) + QStringLiteral(" on \"") + host +
            QStringLiteral("\"). Both copies can change it: when the other copy has saved it, "
                           "a save here asks before it writes over those changes."),
        platform::UserInteraction::MessageKind::Information);
}

// True tells the caller to write the file itself. False tells it to stop and return `written`,
// which becomes true when the user chose Save As and that save succeeded.
bool ProjectDocument::mayOverwrite(const QString& path, bool& written) {
    written = false;
    if (!changedOnDisk(path))
        return true;
    QStringList answers{QStringLiteral("Save As\u2026"), QStringLiteral("Overwrite")};
    // Reload has to stay the last answer: it is index 2 and is offered when reload_ is set, so the
    // call in case 2 never meets an empty function.
    if (reload_)
        answers.append(QStringLiteral("Reload"));
    const QString question =
        QLatin1Char('"') + QFileInfo(path).fileName() +
        QStringLiteral("\" was changed on disk since this project was read or saved here "
                       "(by another copy of Merxly Professional or a sync client, perhaps).\n"
                       "Save As puts this project into a new file and leaves that one as it is. "
                       "Overwrite replaces what the file holds now with this project.") +
        (reload_ ? QStringLiteral(" Reload reads the file again and drops the changes made here.")
                 : QString());
    // A dismissed question has no index and becomes -1, which ends in the default branch: nothing
    // is written.
    switch (platform::interaction().askAmong(question, answers).value_or(-1)) {
    case 0:
        written = PrefsSaveAllXML();
        return false;
    case 1:
        return true;
    case 2:
        reload_(path);
        return false;
    default:
        return false;
    }
}

QString ProjectDocument::albumname() const {
    return project_.settings.get(kAlbumName);
}

QString ProjectDocument::albumFilePath() const {
    return project_.settings.get(kAlbumFilePath);
}

// Blank names count as unnamed, and so does "untitled" in any letter case, the name MenuNewMXP
// gives a new project.
bool ProjectDocument::isUnnamed() const {
    const QString name = base::text::trim(albumname());
    return name.isEmpty() || name.compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0;
}

// The name and path also go into the settings because other code here reads them from there when
// albumFile_ is empty.
void ProjectDocument::setIdentity(const QString& path) {
    const QFileInfo file(path);
    albumFile_ = base::GetFullPath(file);
    project_.settings.set(kAlbumFilePath, albumFile_);
    project_.settings.set(kAlbumName, file.fileName());
}

// Drops the remembered hash and the lock too, so that another copy can take the file and the next
// save is not compared with the old one.
void ProjectDocument::clearIdentity() {
    albumFile_.clear();
    diskFile_.clear();
    diskHash_.clear();
    lock_.reset();
    project_.settings.set(kAlbumFilePath, QString());
    project_.settings.set(kAlbumName, QString());
}

// Tries the folder of the project's file, then the folder last used in a dialog, then the home
// folder. A folder that no longer exists is passed over, and so is a relative path, whose meaning
// would depend on the working directory.
QString ProjectDocument::dialogFolder() const {
    const QString file = albumFile_.isEmpty() ? albumFilePath() : albumFile_;
    if (!file.isEmpty() && QDir::isAbsolutePath(file)) {
        const QString folder = QFileInfo(file).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir())
        return lastFolder_;
    return QDir::homePath();
}

void ProjectDocument::markSaved() {
    savedText_ = projectText();
}

// Builds the whole project text anew and compares it with the text kept by markSaved. A changed
// setting therefore counts like a changed product, while an edit still in the working arrays does
// not show until it reaches the category.
bool ProjectDocument::hasUnsavedChanges() const {
    return projectText() != savedText_;
}

// The optional keeps a failure apart from a project without categories, whose product text is
// empty but valid.
std::optional<QString> ProjectDocument::CreateSaveProductXML(Secrets secrets) const {
    return guarded(QStringLiteral("Error in CreateSaveProductXML"), std::optional<QString>(), [&] {
        return std::optional(merxly::model::CreateSaveProductXML(project_.RollList, secrets));
    });
}

std::optional<QString> ProjectDocument::CreateSaveSettingXML(Secrets secrets) const {
    return guarded(QStringLiteral("Error in CreateSaveSettingXML"), std::optional<QString>(),
                   [&] { return std::optional(section_.write(project_.settings, secrets)); });
}

// Products come first, then two CRs, the settings and a last CR. If either part fails there is no
// text at all, so half a project is never handed to a writer.
std::optional<QString> ProjectDocument::projectText(Secrets secrets) const {
    const auto products = CreateSaveProductXML(secrets);
    if (!products)
        return std::nullopt;
    const auto settings = CreateSaveSettingXML(secrets);
    if (!settings)
        return std::nullopt;
    return *products + kCr + kCr + *settings + kCr;
}

bool ProjectDocument::writeProject(const QString& path, Secrets secrets,
                                   const QString& failureMessage) {
    // Written, the file would read back with products lost: nothing is
    // written, and the old file stays.
    if (const auto breaking = firstBreakingValue(project_.RollList)) {
        platform::showMessage(
            breakingValueMessage(*breaking, failureMessage + QStringLiteral(": ") + path +
                                                QStringLiteral(" was not written")));
        return false;
    }
    const auto text = projectText(secrets);
    if (!text)
        return false;
    // The copy for the web keeps the permissions it has; the project's own
    // file, which holds the secrets, is the owner's alone.
    const auto access =
        secrets == Secrets::Blank ? platform::FileAccess::Normal : platform::FileAccess::OwnerOnly;
    if (const auto written = platform::writeTextAtomically(path, *text, access); !written) {
        // Once, with the file and the reason: a full disk must say so.
        platform::showMessage(failureMessage + QStringLiteral(": ") + path + QStringLiteral(": ") +
                              written.error);
        return false;
    }
    FileTypes::setTypeOfNewFile(path, QStringLiteral("text"));
    return true;
}

// False means that nothing was changed: there was no category to clear, or the question was not
// agreed to. A given `confirm` replaces the built-in question.
bool ProjectDocument::MenuNewMXP(const std::function<bool()>& confirm) {
    return guarded(QStringLiteral("Error in New Document Button"), false, [&] {
        if (project_.RollList.isEmpty())
            return false;
        const bool agreed =
            confirm ? confirm()
                    : platform::interaction().ask(
                          QStringLiteral("Are You Sure That You Want To Make a New dEder?\n"
                                         "Hit cancel if you need to save"),
                          false) == platform::UserInteraction::Answer::Yes;
        if (!agreed)
            return false;
        project_.arrays.ArrayReDim();
        project_.RollList.clear();
        clearIdentity();
        // Has to come after clearIdentity, which empties the name. With "untitled" and no path,
        // the next MenuSaveMXP goes to the Save As dialog. The other settings carry over into the
        // new project.
        project_.settings.set(kAlbumName, QStringLiteral("untitled"));
        return true;
    });
}

bool ProjectDocument::MenuSaveMXP() {
    return guarded(QStringLiteral("Error in menusaveMXP"), false, [&] {
        // A name without a file to go with it has nowhere to be saved.
        const bool written = isUnnamed() || (albumFile_.isEmpty() && albumFilePath().isEmpty())
                                 ? PrefsSaveAllXML()
                                 : saveProjectFile(false);
        // Folders and recent files are stored whether or not the save succeeded.
        SaveRecentItems();
        return written;
    });
}

// Save As: asks for a file and makes it the project's own. A cancelled dialog returns before
// anything has changed.
bool ProjectDocument::PrefsSaveAllXML() {
    return guarded(QStringLiteral("Error in SavePref Prefs"), false, [&] {
        const auto chosen = platform::interaction().chooseSaveFile(
            QStringLiteral("Save your dEder"),
            QDir(dialogFolder()).filePath(QStringLiteral("newdEder.txt")),
            FileTypes::dialogFilters(QStringLiteral("text")));
        if (!chosen || chosen->isEmpty())
            return false;
        lastFolder_ = QFileInfo(*chosen).absolutePath();
        // The settings section carries the new name and path, so they are
        // the project's before the text is built; they go back when nothing
        // could be written.
        const QString previousFile = albumFile_;
        // Name and path are kept apart from albumFile_ because they can differ from it: after
        // readMainPrefs or a new project, for example, albumFile_ is empty while the name is
        // "untitled".
        const QString previousName = albumname();
        const QString previousPath = albumFilePath();
        setIdentity(*chosen);
        if (writeProject(albumFile_, Secrets::Keep, QStringLiteral("Error in SavePref Prefs"))) {
            // Runs after a successful write, so a failed Save As keeps the old file's hash and
            // lock, matching the identity restored below.
            rememberDisk(albumFile_);
            return true;
        }
        albumFile_ = previousFile;
        project_.settings.set(kAlbumName, previousName);
        project_.settings.set(kAlbumFilePath, previousPath);
        return false;
    });
}

// Saves without a file dialog unless a problem leads to Save As. With toSiteCopy and an outfield
// set, the target is the copy in that folder: "/srv/shop" gives "/srv/shop/deder.xml". With an
// empty outfield the project's own file is saved instead.
bool ProjectDocument::saveProjectFile(bool toSiteCopy) {
    return guarded(QStringLiteral("Error in SavePref Prefs1"), false, [&] {
        QString target = albumFile_.isEmpty() ? albumFilePath() : albumFile_;
        bool siteCopy = false;
        const QString outfield = project_.settings.get(kOutfield);
        if (toSiteCopy && !outfield.isEmpty()) {
            siteCopy = true;
            // A relative outfield gives an empty target, which the check below turns into a quiet
            // false.
            target = QDir::isAbsolutePath(outfield)
                         ? QDir(outfield).filePath(QStringLiteral("deder.xml"))
                         : QString();
        }
        if (target.isEmpty() || !QDir::isAbsolutePath(target))
            return false;
        // The copy on the web is only ever refreshed, never created.
        if (siteCopy && QFileInfo(target).size() <= 0)
            return false;
        // The folder went (moved, renamed, a drive taken away): the file is
        // named and Save As offered, rather than a failed creation reported.
        if (const QString folder = QFileInfo(target).absolutePath();
            !siteCopy && !QFileInfo(folder).isDir()) {
            const QString question =
                QLatin1Char('"') + QFileInfo(target).fileName() +
                QStringLiteral("\" cannot be saved: its folder\n") + folder +
                QStringLiteral("\nis not there any more (moved, renamed, or on a drive that is "
                               "gone). Save As puts the project into a file you choose.");
            if (platform::interaction().askAmong(question, {QStringLiteral("Save As\u2026")}) == 0)
                return PrefsSaveAllXML();
            return false;
        }
        // Another copy of the program or a sync client changed the file:
        // it is not written over without the user's word.
        if (!siteCopy) {
            // Set by mayOverwrite when its Save As branch has already saved the project elsewhere;
            // that counts as success for this call too.
            bool written = false;
            if (!mayOverwrite(target, written))
                return written;
        }
        // The site copy goes out with blank passwords and secrets; the project's own file keeps
        // them.
        if (!writeProject(target, siteCopy ? Secrets::Blank : Secrets::Keep,
                          QStringLiteral("Error in SavePref Prefs1")))
            return false;
        // The site copy must not become the remembered file: the lock and the hash belong to the
        // project's own file, which later saves compare with.
        if (!siteCopy)
            rememberDisk(target);
        recentItems_.Add(target);
        return true;
    });
}

// Stores the current settings, without categories, as the defaults that readMainPrefs loads.
bool ProjectDocument::CreatePrefs() {
    return guarded(QStringLiteral("Error in Create Prefs"), false, [&] {
        // Each site signs its ad-hoc lines with a key of its own: a project
        // started from the defaults makes a new one.
        settings::Settings defaults = project_.settings;
        // Done on a copy, so the open project keeps its own key. That is also why section_.write
        // is called directly: CreateSaveSettingXML would write the project's settings.
        defaults.set(keys::shoppingcart::adhocSecret, QString());
        const auto settings =
            guarded(QStringLiteral("Error in CreateSaveSettingXML"), std::optional<QString>(),
                    [&] { return std::optional(section_.write(defaults, Secrets::Keep)); });
        if (!settings)
            return false;
        const QString path = mainPrefsFile();
        // The folder has to exist before the write; if it cannot be made, the write is not tried.
        if (!platform::AppPaths::ensureConfigFolder() ||
            !platform::writeTextAtomically(path, *settings + kCr,
                                           platform::FileAccess::OwnerOnly)) {
            platform::showMessage(QStringLiteral("Error in Create Prefs"));
            return false;
        }
        FileTypes::setTypeOfNewFile(path, QStringLiteral("text"));
        return true;
    });
}

ReadResult ProjectDocument::MenuLoadMXP(const LoadChooser& choose) {
    return guarded(QStringLiteral("Error in FileLoad menu"), ReadResult::Failed, [&] {
        const ReadResult result = PrefsLoadAllXML(choose);
        SaveRecentItems();
        return result;
    });
}

// Asks for a file and lets `choose`, if given, decide how to open it. It can refuse (NotRead), ask
// for the file alone with given start settings, or let it be added to the categories already
// there.
ReadResult ProjectDocument::PrefsLoadAllXML(const LoadChooser& choose) {
    return guarded(QStringLiteral("Error in Load Prefs XML"), ReadResult::Failed, [&] {
        const auto chosen = platform::interaction().chooseOpenFile(
            QStringLiteral("Load dEder"), FileTypes::dialogFilters(QStringLiteral("anytype")),
            dialogFolder());
        if (!chosen || chosen->isEmpty() || !QFileInfo::exists(*chosen))
            return ReadResult::NotRead;
        lastFolder_ = QFileInfo(*chosen).absolutePath();
        if (choose) {
            const LoadWay way = choose(*chosen);
            if (!way.read)
                return ReadResult::NotRead;
            if (way.alone)
                return openAlone(*chosen, *way.alone);
        }
        // RollList is not cleared here, so the file's categories are appended after the present
        // ones.
        return readFile(*chosen, [this] { project_.arrays.ArrayReDim(); });
    });
}

// Empties neither the working arrays nor the category list, unlike loadFile, which replaces the
// project's categories with the file's.
ReadResult ProjectDocument::loadProjectFile(const QString& path) {
    return readFile(path, [] {});
}

ReadResult ProjectDocument::loadFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return ReadResult::NotRead;
    return readFile(path, [this] {
        project_.arrays.ArrayReDim();
        project_.RollList.clear();
    });
}

// Like loadFile, but the read begins from the settings in `start` instead of the open project's,
// so none of those carry over.
ReadResult ProjectDocument::openAlone(const QString& path, const settings::Settings& start) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return ReadResult::NotRead;
    return readFile(
        path,
        [this] {
            project_.arrays.ArrayReDim();
            project_.RollList.clear();
        },
        &start);
}

// Common end of every load. The file is read into `fresh`, and a cancelled read returns before the
// project is touched. `emptyFirst` holds what the particular load clears beforehand.
ReadResult ProjectDocument::readFile(const QString& path, const std::function<void()>& emptyFirst,
                                     const settings::Settings* start) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        removeUnnamedCategories(project_);
        return ReadResult::NotRead;
    }
    const QString file = base::GetFullPath(QFileInfo(path));
    // The file is the project's before its settings are read, as the
    // settings section does not name it.
    Project fresh;
    fresh.settings = start != nullptr ? *start : project_.settings;
    fresh.settings.set(kAlbumFilePath, file);
    fresh.settings.set(kAlbumName, QFileInfo(file).fileName());
    imageSearch_.forgetListings();
    // Listings gathered during this read are dropped on every way out, a cancelled read included,
    // so that a later search does not rely on folders that may have changed since.
    const auto forget = qScopeGuard([this] { imageSearch_.forgetListings(); });
    // Captures local variables by reference, so a runner has to finish the work before it returns,
    // even if it shows progress meanwhile.
    const ReadWork work = [&](platform::Progress& progress) {
        progress.setStep(QStringLiteral("Loading ") + QFileInfo(file).fileName());
        const auto text = platform::readTextFile(file);
        if (!text) {
            platform::showMessage(QStringLiteral("Error in Load Prefs XML"));
            return ReadResult::Failed;
        }
        return readProjectText(
            *text, fresh, section_,
            [this](const QString& name, const QString& stored) {
                return imageSearch_.LoadCheck(name, stored);
            },
            progress);
    };
    const ReadResult result = readRunner_ ? readRunner_(work) : work(platform::noProgress());
    if (result == ReadResult::Cancelled)
        return result;
    recentItems_.Add(file);
    // Runs after the read, so that cancelling loses no categories, and before the append below,
    // which it would otherwise undo.
    emptyFirst();
    albumFile_ = file;
    rememberDisk(file);
    // Includes the new name and path set on `fresh` above, so the settings agree with albumFile_.
    project_.settings = std::move(fresh.settings);
    project_.RollList.append(fresh.RollList);
    removeUnnamedCategories(project_);
    return result;
}

void ProjectDocument::SaveRecentItems() {
    SaveDefaultFolders(project_.settings);
    writeRecentItems(recentItems_);
}

QString mainPrefsFile() {
    return platform::AppPaths::configFile(QStringLiteral("main_prefs"));
}

// Loads the defaults into the project at hand, if there are any, and leaves it without a file of
// its own.
void readMainPrefs(ProjectDocument& document) {
    const QString path = mainPrefsFile();
    // The defaults are every copy's to read: no copy holds them.
    const bool holds = document.holdsFiles_;
    document.holdsFiles_ = false;
    if (QFileInfo::exists(path))
        document.loadProjectFile(path);
    // readFile has made the defaults file the project's own. Without this, a plain save would
    // write the whole project into it. It runs even when there was no file to read, so the project
    // ends up unnamed in both cases.
    document.clearIdentity();
    // Restored last, so that project files opened from now on are locked as before.
    document.holdsFiles_ = holds;
}

} // namespace merxly::model
