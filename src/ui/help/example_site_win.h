#pragma once

#include "model/project.h"

#include <QWidget>
#include <functional>

class QComboBox;

namespace merxly::ui::help {

// What loading an example asks of the application.
struct ExampleSiteHooks {
    // Opens the example file as the project; false when it was not opened
    // (the user kept the current project), and nothing else changes then.
    std::function<bool(const QString& file)> loadProject;
    // The example's look and output folder were set: the project window
    // shows them, and the example counts as unchanged from here.
    std::function<void()> outputFolderChanged;
};

// "Load Examples": the example projects of the resource folder "support".
// Loading one opens it as the project, sets the built-in basic template
// without a background picture and makes a folder of the example's own, in
// the folder "Merxly Examples" of the user's home, the site's output folder.
// The window does not close itself after a load: the application that opened
// the example closes it and gives the project window the keyboard.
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
