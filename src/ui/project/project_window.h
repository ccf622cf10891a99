#pragma once

#include "model/project.h"
#include "project/category_list_model.h"
#include "project/publish_run.h"
#include "ui/project/new_category_dialog.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace merxly::ui::widgets {
class AnchoredPlacement;
class FolderPathLabel;
} // namespace merxly::ui::widgets

namespace merxly::ui::project {

// The publish run as the window starts it: the work, and how to run it (the
// application shows the progress window while it runs).
using PublishWork = std::function<merxly::project::PublishResult(platform::Progress&)>;
using PublishRunner =
    std::function<merxly::project::PublishResult(QWidget* window, const PublishWork& work)>;

// What the project window hands to other windows and services. Every hook
// left empty does nothing, except runPublish (the run is called directly
// without progress) and openIndexPage (the page opens in the desktop's
// browser).
struct ProjectWindowHooks {
    // "Configure Category" of the new-category dialog: fill and show the
    // product editor for the new category.
    std::function<void(const NewCategoryRequest&)> openNewCategoryEditor;
    // "Edit Category": open the category in the product editor.
    std::function<void(const std::shared_ptr<model::Roll>&)> openCategoryEditor;
    // "Properties": the category properties window.
    std::function<void(const std::shared_ptr<model::Roll>&)> showCategoryProperties;
    // "Ad Hoc Items".
    std::function<void()> showAdHocWindow;
    // The new-category dialog's image pre-scaling dialog.
    std::function<void(WinAddConfig&)> showPrescaleDialog;
    // The update prompt, offered once about twelve seconds after the window
    // opened unless switched off.
    std::function<void()> showUpdatePrompt;
    // After a publish run stopped at incomplete order e-mail settings.
    std::function<void(site::pages::OrderMailWindow)> showOrderMailSettings;
    // A finished run emptied the working arrays: the product editor closes.
    std::function<void()> closeProductEditor;
    std::function<void(const QString& path)> openIndexPage;
    PublishRunner runPublish;
    // Rewrites the output folder's "deder.xml" (see merxly::project::PublishOptions).
    std::function<bool(const QString& path)> refreshDederXml;
    // The category writer of a run; the folder-only writer when empty.
    std::function<std::unique_ptr<merxly::project::CategoryWriter>()> makeCategoryWriter;
};

// The project window (Main2): output folder, site name, the category list
// with the selected category's details, the publish buttons and the
// page-kind choice. Its fields are views of the project's settings.
class ProjectWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window over a project of its own.
    explicit ProjectWindow(QWidget* parent = nullptr);
    // A window over the application's project, which outlives it.
    explicit ProjectWindow(model::Project& project, QWidget* parent = nullptr);
    ~ProjectWindow() override;

    model::Project& project() { return *project_; }
    merxly::project::CategoryListModel& categoryModel() { return *model_; }
    ProjectWindowHooks& hooks() { return hooks_; }
    // The buttons of windows that do not exist yet (no hook) are disabled;
    // called when the window shows and after hooks were set on a shown one.
    void enableHookedButtons();

    // The project's settings changed from outside (a project loaded): the
    // output folder, site name, page kinds and text-only box show them again.
    void showSettings();
    // The category list was replaced as a whole (a project loaded, New, an
    // import): the list is rebuilt and no row is selected. `projectFile`
    // names the project now open (empty while it has no file), whose
    // publish warnings are remembered for as long as the program runs.
    void reloadCategories(const QString& projectFile = {});
    // The project open was saved into `projectFile` (a first Save, Save
    // As): what it has shown goes with it.
    void projectSavedAs(const QString& projectFile);
    // The product editor saved a category: a category not yet in the list
    // gets its row, and its row is selected and shown.
    void categorySaved(const std::shared_ptr<model::Roll>& roll);

    // The new-category dialog while it is open.
    WinAddConfig* newCategoryDialog() const { return addConfig_; }

    // "Publish All" (false) and "Publish New" (true).
    merxly::project::PublishResult PublishSite(bool onlyChanged);
    // Fills the details group from the category at the row; an invalid row
    // empties it.
    void UpdateRollBox(int row);

    // The keyboard goes to the category list.
    void focusCategoryList();

    // Button handlers, also pressed by code.
    void chooseOutputFolder();
    void addCategory();
    void removeCategory();
    void saveCategory();
    void chooseTemplate();
    void editCategory();
    void offerUpdatePrompt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    // Names the widget and places it on the window, anchored to its sides.
    void place(QWidget* widget, const QString& name, QRect rect, int anchors);
    void buildTopRows(QWidget* central);
    void buildCategoryList(QWidget* central);
    void buildDetailsGroup(QWidget* central);
    void buildBottomRow(QWidget* central);
    void setFocusOrder();
    void addHoverHelp();
    void sizeColumns();
    int currentRow() const;
    bool RollBox_KeyDown(QKeyEvent* event);
    void clearHelp();
    // A default folder (prefs.defaultOutFolder or prefs.defaultInFolder), or
    // the home folder when none is set.
    QString startFolder(const settings::Key<QString>& key) const;

    std::unique_ptr<model::Project> ownProject_;
    model::Project* project_;
    merxly::project::CategoryListModel* model_ = nullptr;
    ProjectWindowHooks hooks_;
    QPointer<WinAddConfig> addConfig_;
    ui::widgets::AnchoredPlacement* placement_ = nullptr;
    QPushButton* selectFolder_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* templateButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* propertiesButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* saveCategoryButton_ = nullptr;
    QPushButton* publishNew_ = nullptr;
    QPushButton* publishAll_ = nullptr;
    QPushButton* adHocButton_ = nullptr;
    QHash<QObject*, QString> hoverHelp_;
    // The publish warnings each project has shown (see PublishOptions), by
    // its file; those of the project open.
    std::map<QString, QHash<QString, QString>> warningsOfProjects_;
    QString projectFile_;
    QHash<QString, QString>* shownWarnings_ = &warningsOfProjects_[QString()];
    // The control whose help the line shows, if any.
    QObject* helpShownFor_ = nullptr;

    QLabel* canvas1_ = nullptr;
    QLabel* outputfolderText_ = nullptr;
    ui::widgets::FolderPathLabel* outputFolderPath_ = nullptr;
    QCheckBox* htmlBox_ = nullptr;
    QLineEdit* eventNameField_ = nullptr;
    QTableView* rollBox_ = nullptr;
    QLabel* msgText_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QPlainTextEdit* descField_ = nullptr;
    QCheckBox* lockBox_ = nullptr;
    QCheckBox* templateBox_ = nullptr;
    QLineEdit* templateField_ = nullptr;
    QCheckBox* passBox_ = nullptr;
    QLineEdit* passField_ = nullptr;
    QComboBox* fTypePop_ = nullptr;
    QLabel* versionText_ = nullptr;
    QTimer* timer1_ = nullptr;
};

} // namespace merxly::ui::project
