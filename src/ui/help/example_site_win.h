#pragma once

#include "model/project.h"

#include <QWidget>
#include <functional>

class QComboBox;

namespace merxly::ui::help {

// What loading an example asks of the application.
struct ExampleSiteHooks {
    // Reads a project file into the current project, merging (its
    // categories follow the ones listed; its settings apply over the
    // current ones); the file becomes the project's.
    std::function<void(const QString& file)> loadProject;
    // The output folder was set: the project window shows it.
    std::function<void()> outputFolderChanged;
};

// "Load Examples": the example projects of the resource folder "support".
// Loading one reads it into the project, sets the built-in basic template
// without a background picture and makes a folder of the example's own, in
// the folder "Merxly Examples" of the user's home, the site's output folder.
// It stays open after a load.
class ExampleSiteWin : public QWidget {
    Q_OBJECT
public:
    // The examples' folder and the output folder the examples publish to.
    static QString examplesFolder();
    static QString demoFolder();

    ExampleSiteWin(model::Project& project, ExampleSiteHooks hooks,
                   const QString& examples = examplesFolder(), const QString& demo = demoFolder(),
                   QWidget* parent = nullptr);

    // The example files of a folder, in the folder's order: every item
    // whose name's last "."-separated part is "txt" in any case.
    static QStringList listExamples(const QString& folder);

    void PushButton1_Action();

private:
    model::Project& project_;
    ExampleSiteHooks hooks_;
    QString examples_;
    QString demo_;
    QComboBox* popupMenu1_;
};

} // namespace merxly::ui::help
