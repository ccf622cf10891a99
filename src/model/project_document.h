#pragma once

#include "model/missing_image_search.h"
#include "model/project.h"
#include "model/project_reader.h"
#include "model/recent_items.h"
#include "platform/progress.h"
#include "settings/settings_section.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace merxly::model {

// The project's file and the commands that write and read it: New, Save,
// Save As, "Save as default dEder", Load, opening a file from the desktop or
// the Open Recent list, and the "deder.xml" copy of a publish run. Every
// question, file choice and message goes through platform::interaction(),
// and every file is replaced atomically, so a failed save leaves the old
// file whole.
//
// The project's name and full path are the settings keys::prefs::albumname and
// keys::prefs::albumFilePath (the settings section writes them); the file
// itself is AlbumFile(). One document lives for the whole run: the Open
// Recent list and the folders remembered by the missing-image search belong
// to it.
class ProjectDocument {
public:
    static constexpr int kRecentLimit = 5;

    explicit ProjectDocument(Project& project, const settings::SettingsSection& section =
                                                   settings::SettingsSection::standard());
    ~ProjectDocument();
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    Project& project() { return project_; }
    const Project& project() const { return project_; }
    RecentItemsManager& RecentItems() { return recentItems_; }
    MissingImageSearch& imageSearch() { return imageSearch_; }

    QString albumname() const;
    QString albumFilePath() const;
    // The project's file; empty for a project never saved or read.
    const QString& AlbumFile() const { return albumFile_; }
    // The name is empty, blanks only, or "untitled" in any letter case.
    bool isUnnamed() const;
    // The file becomes the project's: name, full path and file.
    void setIdentity(const QString& path);
    // Name, path and file become empty (start-up, after "main_prefs").
    void clearIdentity();
    // Where the Save As and Load dialogs start: the folder of the project's
    // file, else the folder of the last file chosen in them, else home.
    QString dialogFolder() const;

    // The project as it stands is what was last saved or read: the text the
    // writer makes now is kept, and later edits show as a different text.
    void markSaved();
    // The writer would now write something else than at markSaved().
    bool hasUnsavedChanges() const;

    // The sections and the whole text of the project file (product section,
    // two CRs, settings section, and a CR as the last line end). Nothing
    // when a section cannot be built; its message has then been shown.
    std::optional<QString>
    CreateSaveProductXML(settings::Secrets secrets = settings::Secrets::Keep) const;
    std::optional<QString>
    CreateSaveSettingXML(settings::Secrets secrets = settings::Secrets::Keep) const;
    std::optional<QString> projectText(settings::Secrets secrets = settings::Secrets::Keep) const;

    // New: when the project has categories and confirm() agrees, empties
    // the categories and the working arrays and names the project
    // "untitled"; every setting stays. Without confirm the question is
    // asked through the interaction (Yes or Cancel). True when renewed.
    bool MenuNewMXP(const std::function<bool()>& confirm = {});

    // Save: Save As for an unnamed project, else writes the project's file
    // (also when it was deleted meanwhile; a file changed since this
    // document read or wrote it, and a folder that went, ask first); then
    // saves the default folders and the Open Recent list. True when the
    // project was written.
    bool MenuSaveMXP();
    // Save As: asks for a file (suggested "newdEder.txt") and writes the
    // project there. True when written; a cancelled or failed Save As
    // leaves the project's name and file as they were.
    bool PrefsSaveAllXML();
    // Writes the project's own file; with toSiteCopy and an output folder
    // (keys::prefs::outfield), writes "deder.xml" there instead, only over an
    // existing non-empty one and with every secret empty. The file written
    // joins the Open Recent list. True when written.
    bool saveProjectFile(bool toSiteCopy);
    // "Save as default dEder": the settings section alone into "main_prefs".
    bool CreatePrefs();

    // How Load reads the file chosen: merged into the project (the default),
    // as a project of its own read over `alone`, or not at all.
    struct LoadWay {
        bool read = true;
        std::optional<settings::Settings> alone;
    };
    using LoadChooser = std::function<LoadWay(const QString& file)>;
    // Load: asks for a file and reads it, merging unless `choose` decides
    // otherwise; then saves the default folders and the Open Recent list.
    ReadResult MenuLoadMXP(const LoadChooser& choose = {});
    // The Load dialog and read, without the saving that MenuLoadMXP adds.
    ReadResult PrefsLoadAllXML(const LoadChooser& choose = {});
    // Reads a project file, merging into the project; the file becomes the
    // project's and the newest Open Recent entry. A cancelled read
    // (ReadResult::Cancelled) changes nothing.
    ReadResult loadProjectFile(const QString& path);
    // A file opened from the desktop or the Open Recent list: replaces the
    // categories (settings are still merged). Nothing happens when the file
    // does not exist.
    ReadResult loadFile(const QString& path);
    // A file opened as a project of its own: its categories replace the
    // project's and its settings are read over `start` instead of over the
    // current ones. A cancelled read changes nothing.
    ReadResult openAlone(const QString& path, const settings::Settings& start);

    // Writes "defaultfolders.txt" and the Open Recent file.
    void SaveRecentItems();

    // The project's file as another copy of the program or a sync client
    // may change it. Save over a file whose bytes differ from those this
    // document last read or wrote there asks first: Save As, Overwrite, or
    // Reload (offered when a reloader is set, which reads the file again in
    // place of the project).
    void setReloader(std::function<void(const QString& file)> reload) {
        reload_ = std::move(reload);
    }
    // With holding on (the application's own document), the file read or
    // saved is marked as this copy's (a lock file in the per-user folder
    // naming the process and the computer); a file another running copy
    // holds is read all the same, and the user is told. A mark left by a
    // copy that has ended is taken over silently.
    void setHoldsFiles(bool holds) { holdsFiles_ = holds; }
    // The file this document holds; empty when none.
    QString heldFile() const;

    // Runs the reading of a project file and returns its result. The
    // application runs it behind the progress window; until a runner is
    // set, it runs at once and cannot be cancelled. The reading touches
    // neither the project nor the document's Open Recent list, so it may
    // run on another thread.
    using ReadWork = std::function<ReadResult(platform::Progress&)>;
    using ReadRunner = std::function<ReadResult(const ReadWork&)>;
    void setReadRunner(ReadRunner runner) { readRunner_ = std::move(runner); }

private:
    bool writeProject(const QString& path, settings::Secrets secrets,
                      const QString& failureMessage);
    // Reads the file into a fresh project that carries the current settings,
    // then, unless the read was cancelled, lets emptyFirst empty what the
    // command replaces and takes the result over: a cancelled read leaves
    // the project, its name and the Open Recent list as they were.
    ReadResult readFile(const QString& path, const std::function<void()>& emptyFirst,
                        const settings::Settings* start = nullptr);

    // The file's bytes as this document last read or wrote them.
    void rememberDisk(const QString& path);
    // The file exists and holds other bytes than those remembered for it.
    bool changedOnDisk(const QString& path) const;
    // Save over a file changed on disk: true to write it, false when the
    // save ends here; `written` tells what the user's answer wrote.
    bool mayOverwrite(const QString& path, bool& written);
    void hold(const QString& path);
    friend void readMainPrefs(ProjectDocument& document);

    Project& project_;
    const settings::SettingsSection& section_;
    QString albumFile_;
    QString diskFile_;
    QByteArray diskHash_;
    std::function<void(const QString&)> reload_;
    bool holdsFiles_ = false;
    std::unique_ptr<QLockFile> lock_;
    // The folder of the last file chosen in the Save As or Load dialog.
    QString lastFolder_;
    std::optional<QString> savedText_;
    RecentItemsManager recentItems_{kRecentLimit};
    MissingImageSearch imageSearch_;
    ReadRunner readRunner_;
};

// "main_prefs" in the per-user folder.
QString mainPrefsFile();

// Start-up: reads "main_prefs" like a project when it exists, then leaves
// the project unnamed, so the first Save asks for a file.
void readMainPrefs(ProjectDocument& document);

} // namespace merxly::model
