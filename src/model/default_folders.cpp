/*
 * Carries two folder paths between the settings and a small text file. On loading, a line's
 * position decides which folder it sets; its label is not checked. Without a file, the save
 * routine writes one from the current settings. A failed read shows a message and leaves both
 * settings as they were.
 */
#include "model/default_folders.h"

#include "base/text_clamp.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/user_interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::model {
namespace {

const QString kFileName = QStringLiteral("defaultfolders.txt");

QString folderFromLine(const QStringList& lines, int index) {
    if (index >= lines.size())
        return platform::AppPaths::defaultFolder();
    // Later equals signs belong to the path: "default input folder = /a=b" gives "/a=b".
    const QString& line = lines.at(index);
    const qsizetype equals = line.indexOf(u'=');
    const QString value = equals < 0 ? QString() : base::text::trim(line.mid(equals + 1));
    if (value.isEmpty())
        return platform::AppPaths::defaultFolder();
    // A path of another system's form names no folder here.
    if (!QDir::isAbsolutePath(value))
        return QString();
    return QDir::cleanPath(value);
}

} // namespace

bool SaveDefaultFolders(Settings& settings) {
    // The defaults go into the settings before the write, so they stay there even when writing
    // fails.
    for (const Key<QString>& key : {DefaultFolders::kOut, DefaultFolders::kIn}) {
        if (settings.get(key).isEmpty())
            settings.set(key, platform::AppPaths::defaultFolder());
    }
    const QString text =
        QStringLiteral("default output folder = ") + settings.get(DefaultFolders::kOut) + u'\n' +
        QStringLiteral("default input folder = ") + settings.get(DefaultFolders::kIn) + u'\n';
    if (!platform::AppPaths::ensureConfigFolder() ||
        !platform::writeTextAtomically(platform::AppPaths::configFile(kFileName), text)) {
        platform::showMessage(QStringLiteral("Error in SavedefaultFolders"));
        return false;
    }
    return true;
}

void SetDefaultFolders(Settings& settings) {
    const QString path = platform::AppPaths::configFile(kFileName);
    if (!QFileInfo::exists(path)) {
        SaveDefaultFolders(settings);
        return;
    }
    const auto text = platform::readTextFile(path);
    if (!text) {
        platform::showMessage(QStringLiteral("error in SetDefaultFolders"));
        return;
    }
    // "\r\n" stands first so that a CRLF counts as one break; otherwise an empty line would follow
    // the output folder and be read as the input folder.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text->split(lineEnd);
    settings.set(DefaultFolders::kOut, folderFromLine(lines, 0));
    settings.set(DefaultFolders::kIn, folderFromLine(lines, 1));
}

} // namespace merxly::model
