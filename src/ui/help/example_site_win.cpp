/*
 * Lists the example projects of a folder in a combo box and loads the chosen one. The list is read
 * once, in the constructor. Loading opens the file through a hook first, then sets the template,
 * creates an output folder and stores its path in the settings, and finally tells the application
 * through a second hook. The project is held by reference and has to outlive the window.
 */
#include "ui/help/example_site_win.h"

#include "base/text_helpers.h"
#include "platform/app_paths.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "ui/help/help_common.h"
#include "ui/widgets/fixed_placement.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

namespace merxly::ui::help {

using widgets::placeAt;

QString ExampleSiteWin::examplesFolder() {
    return platform::AppPaths::resourceFolder(QStringLiteral("support"));
}

QString ExampleSiteWin::demoFolder() {
    // The examples lie in a read-only resource folder; what is published
    // from them goes where the user finds it, each example into a folder of
    // its own so two shops never mix their files.
    return QDir(platform::AppPaths::defaultFolder()).filePath(QStringLiteral("Merxly Examples"));
}

QStringList ExampleSiteWin::listExamples(const QString& folder) {
    QStringList names;
    const QFileInfo info(folder);
    // The empty path is turned away here because QDir would take it for the current directory.
    if (folder.isEmpty() || !info.isDir())
        return names;
    // The listing order is the file system's, as the folder shows it.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries) {
        // With several dots the last part counts, so "shop.v2.txt" gives "txt". A name without a
        // dot is returned whole, so an item called just "TXT" is listed too. Folders are among the
        // entries and pass by the same test.
        const QString last = name.section(QLatin1Char('.'), -1);
        if (last.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            names.append(name);
    }
    return names;
}

ExampleSiteWin::ExampleSiteWin(model::Project& project, ExampleSiteHooks hooks,
                               const QString& examples, const QString& demo, QWidget* parent)
    : QWidget(parent, Qt::Window), project_(project), hooks_(std::move(hooks)), examples_(examples),
      demo_(demo) {
    setObjectName(QStringLiteral("ExampleSiteWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Load Examples"));
    resize(442, 118);

    auto* group = placeAt(new QGroupBox(QStringLiteral("Example 1"), this),
                          QStringLiteral("GroupBox1"), {14, 10, 414, 90});
    popupMenu1_ = placeAt(new QComboBox(group), QStringLiteral("PopupMenu1"), {16, 38, 260, 26});
    auto* load = placeAt(new QPushButton(QStringLiteral("Load"), group),
                         QStringLiteral("PushButton1"), {300, 38, 96, 26});
    connect(load, &QPushButton::clicked, this, &ExampleSiteWin::PushButton1_Action);
    popupMenu1_->addItems(listExamples(examples_));
    closeOnCtrlW(this);
}

void ExampleSiteWin::PushButton1_Action() {
    const QString chosen = popupMenu1_->currentText();
    // A refused load returns before this method has changed anything. With nothing chosen, or
    // without the hook, loading is skipped and the steps below still run.
    if (!chosen.isEmpty() && hooks_.loadProject &&
        !hooks_.loadProject(QDir(examples_).filePath(chosen)))
        return;
    project_.arrays.ArrayReDim();
    settings::Settings& settings = project_.settings;
    settings.set(keys::prefs::CustomPathField, QString());
    settings.set(keys::prefs::BGIMagePath, QString());
    // The two template choices are set as a pair, one off and the other on.
    settings.set(keys::prefs::CustomBox, false);
    settings.set(keys::prefs::BasicBox, true);
    // Without the examples' folder there is no place for their output.
    const QString own = chosen.isEmpty() || demo_.isEmpty()
                            ? demo_
                            : QDir(demo_).filePath(QFileInfo(chosen).completeBaseName());
    // The folder name drops just the last suffix: "shop.v2.txt" gives "shop.v2", which keeps it
    // apart from the "shop" of "shop.txt". mkpath also creates missing parents and accepts a
    // folder that already exists.
    if (!examples_.isEmpty() && QFileInfo(examples_).isDir() && !own.isEmpty())
        QDir().mkpath(own);
    // This test decides whether the output settings change. If the folder could not be made, they
    // keep their values from before.
    if (!own.isEmpty() && QFileInfo(own).isDir()) {
        const QString path = base::GetFullPath(QFileInfo(own));
        // The same path goes under both keys, so a change to one has to be made to the other.
        settings.set(keys::Main2::outputfolderText, path);
        settings.set(keys::prefs::outfield, path);
        settings.set(keys::Main2::Canvas1Visible, true);
    }
    // Comes last so that the listener finds the settings complete. It is called even when no
    // output folder was set, since the template settings have changed by then.
    if (hooks_.outputFolderChanged)
        hooks_.outputFolderChanged();
}

} // namespace merxly::ui::help
