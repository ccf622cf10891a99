/*
 * Clears the project in memory before trying the file, so those changes stand even when deletion
 * fails.
 */
#include "model/restore_defaults.h"

#include "model/project_document.h"
#include "settings/keys/page/header_footer.h"

#include <QFile>
#include <QFileInfo>

namespace merxly::model {

bool RestoreFactoryDefaults(Project& project) {
    project.RollList.clear();
    project.settings.set(keys::prefs::BGIMagePath, QString());
    const QString defaults = mainPrefsFile();
    // exists() follows links, so isSymLink() is needed to have a dangling link removed too.
    if (!QFileInfo(defaults).exists() && !QFileInfo(defaults).isSymLink())
        return true;
    return QFile::remove(defaults);
}

} // namespace merxly::model
